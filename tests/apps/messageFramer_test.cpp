#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connect/messageFramer.h"

namespace {

using arcwell::app::Frame;
using arcwell::app::MessageFramer;

struct Cut {
    Frame::Kind kind;
    std::string text;
    bool operator==(const Cut&) const = default;
};

// The frames of `pieces` fed one after the other, then the end of the stream.
std::vector<Cut> framesOf(const std::vector<std::string>& pieces, std::size_t limit = 64)
{
    MessageFramer framer(limit);
    std::vector<Cut> cuts;
    const auto emit = [&](Frame&& frame) { cuts.push_back({frame.kind, frame.text}); };
    for (const std::string& piece : pieces) {
        framer.feed(piece, emit);
    }
    framer.finish(emit);
    return cuts;
}

constexpr auto object = Frame::Kind::object;
constexpr auto garbage = Frame::Kind::garbage;

TEST(MessageFramer, ObjectsHoweverTheBytesArrive)
{
    const std::string a = R"({"A":1,"B":{"C":2}})";
    const std::string b = R"({"D":"x"})";
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::vector<Cut> frames;
    };
    const Case cases[] = {
        {"one, no line end", {a}, {{object, a}}},
        {"two in one read", {a + b}, {{object, a}, {object, b}}},
        {"two with line ends and blanks", {a + "\r\n  " + b + "\n"}, {{object, a}, {object, b}}},
        {"one in three reads", {a.substr(0, 3), a.substr(3, 9), a.substr(12)}, {{object, a}}},
        {"byte by byte", {}, {{object, a}}},
        {"braces and quotes inside strings",
         {R"({"M":"} { \" \\"})"},
         {{object, R"({"M":"} { \" \\"})"}}},
        {"garbage before an object", {"hello " + a}, {{garbage, "hello"}, {object, a}}},
        {"garbage lines", {"x\n\ny z\r\n"}, {{garbage, "x"}, {garbage, "y z"}}},
        {"stray closing brace", {"}\n" + a}, {{garbage, "}"}, {object, a}}},
        {"cut short at the end", {R"({"A":)"}, {{Frame::Kind::truncated, R"({"A":)"}}},
        {"open string at the end", {R"({"A":"})"}, {{Frame::Kind::truncated, R"({"A":"})"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pieces = c.pieces;
        if (pieces.empty()) {
            for (const char ch : a) {
                pieces.emplace_back(1, ch);
            }
        }
        EXPECT_EQ(framesOf(pieces), c.frames) << c.name;
    }
}

TEST(MessageFramer, LongObjectIsReportedOnceAndTheStreamStaysInStep)
{
    const std::string longObject = R"({"A":")" + std::string(200, '{') + R"("})";
    const std::string next = R"({"B":2})";
    const auto frames = framesOf({longObject.substr(0, 50), longObject.substr(50) + next});
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], (Cut{Frame::Kind::oversized, ""}));
    EXPECT_EQ(frames[1], (Cut{object, next}));

    // nested far deeper than the limit allows bytes: never more than the limit held
    MessageFramer framer(16);
    std::size_t count = 0;
    framer.feed(std::string(100000, '{'), [&](Frame&&) { ++count; });
    EXPECT_EQ(count, 0u);
    framer.feed(std::string(100000, '}'), [&](Frame&& frame) {
        ++count;
        EXPECT_EQ(frame.kind, Frame::Kind::oversized);
    });
    EXPECT_EQ(count, 1u);
    EXPECT_FALSE(framer.pending());
}

}  // namespace
