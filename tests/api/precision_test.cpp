// The precision setting of the C++ API: exact by default and to the bit the
// C entry point's; the others reach the core.
#include <gtest/gtest.h>

#include <string>

#include "arcwell/arcwell.hpp"

namespace {

TEST(Precision, ExactByDefaultAndTheOthersConvergeOnTheReference)
{
    EXPECT_EQ(arcwell::Conditions{}.precision, arcwell::Precision::exact);
    const arcwell::Tables tables(std::string(ARCWELL_SHIPPED_DATA));
    const arcwell::Launch drive{167.0, 10.9, 0.0, 2686.0, 0.0};
    arcwell::Simulator simulator(tables);
    arcwell::Conditions c;
    const arcwell::Shot exact = simulator.simulate(drive, c);
    c.precision = arcwell::Precision::fast;
    const arcwell::Shot fast = simulator.simulate(drive, c);
    c.precision = arcwell::Precision::reference;
    const arcwell::Shot reference = arcwell::simulate(drive, c, tables);
    EXPECT_NEAR(fast.summary.carryDist, reference.summary.carryDist, 0.01);
    EXPECT_NEAR(exact.summary.carryDist, reference.summary.carryDist, 0.05);
    EXPECT_NE(fast.summary.totalDist, exact.summary.totalDist);
    EXPECT_NEAR(fast.summary.totalDist, reference.summary.totalDist, 0.01);
    EXPECT_NEAR(exact.summary.totalDist, reference.summary.totalDist, 0.05);
}

}  // namespace
