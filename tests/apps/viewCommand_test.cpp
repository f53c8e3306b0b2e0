// `arcwell view`: the page written, with the rows that failed listed.
#include "programFixture.h"

namespace {

using namespace arcwell::testing;

// The page itself is checked in a browser (tests/web); here the exit status
// and what the page is given.
TEST_F(Program, ViewWritesThePageWithTheRowsThatFailedListed)
{
    const auto input = dir.write("session.csv", "name,club,ball-speed,launch,back-spin\n"
                                                "A,Driver,167,10.9,2686\n"
                                                "B,Driver,250,10.9,2686\n");
    const auto page = dir.path() / "session.html";
    const Outcome r = run({"view", input.string(), "-o", page.string(), "--data", data.string()});
    EXPECT_EQ(r.status, 2) << "a shot beyond its limits is bad input: left out and reported";
    EXPECT_NE(r.err.find("line 3: "), std::string::npos) << r.err;
    std::ifstream in(page);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(html.rfind("<!doctype html>", 0), 0u);
    EXPECT_NE(html.find(R"("shots":[{"name":"A","club":"Driver","carry":)"), std::string::npos);
    EXPECT_NE(html.find(R"("errors":["line 3: )"), std::string::npos);
    EXPECT_EQ(html.find("@SESSION@"), std::string::npos);

    const Outcome missing =
        run({"view", (dir.path() / "none.csv").string(), "-o", page.string()});
    EXPECT_EQ(missing.status, 2);
}

// --what-if: the page carries the module's scripts and the data files the
// program simulated with (the panel itself is checked in a browser); a page
// without it carries neither.
TEST_F(Program, ViewWithWhatIfCarriesTheModuleAndTheDataFiles)
{
    const auto input = dir.write("session.csv", "ball-speed,launch,back-spin\n167,10.9,2686\n");
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const auto page = dir.path() / "what-if.html";
    const Outcome r =
        run({"view", input.string(), "-o", page.string(), "--what-if", "--data", data.string()});
    if (r.status == 2 && r.err.find("built without the WebAssembly module") != std::string::npos) {
        GTEST_SKIP() << r.err;
    }
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string html = read(page);
    EXPECT_NE(html.find("var createArcwellModule"), std::string::npos);
    EXPECT_EQ(html.find("@WHATIF@"), std::string::npos);
    // the first three bytes of the test's aero.bin, as base64 writes them
    const std::string aero = read(data / "aero.bin");
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto byte = [&aero](int k) { return static_cast<unsigned char>(aero[k]); };
    const std::string first{digits[byte(0) >> 2], digits[(byte(0) & 3) << 4 | byte(1) >> 4],
                            digits[(byte(1) & 15) << 2 | byte(2) >> 6], digits[byte(2) & 63]};
    EXPECT_NE(html.find(R"("whatIf":{"aero":")" + first), std::string::npos);
    EXPECT_EQ(html.find(R"(","surfaces":")") != std::string::npos,
              std::filesystem::exists(data / "surfaces.csv"));

    const auto plain = dir.path() / "plain.html";
    ASSERT_EQ(run({"view", input.string(), "-o", plain.string(), "--data", data.string()}).status, 0);
    const std::string text = read(plain);
    EXPECT_EQ(text.find("createArcwellModule"), std::string::npos);
    EXPECT_EQ(text.find("\"whatIf\""), std::string::npos);
    EXPECT_EQ(text.find("@WHATIF@"), std::string::npos);
}

}  // namespace
