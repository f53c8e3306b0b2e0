// `arcwell surfaces`: the ground table's surfaces by id and name.
#include "programFixture.h"

namespace {

using namespace arcwell::testing;

TEST_F(Program, SurfacesAreListedByIdAndName)
{
    const Outcome r = run({"surfaces", "--data", data.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("id  name          description\n5   firm-fairway", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n3   club-green    "), std::string::npos) << r.out;
}

}  // namespace
