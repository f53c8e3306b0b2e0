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

}  // namespace
