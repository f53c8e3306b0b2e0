#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch.h"
#include "testing/syntheticTables.h"

namespace {

using arcwell::python::BatchInputs;
using arcwell::python::runBatch;

const std::size_t fields = arcwell::python::batchValues();
// The summary's carry among a row's values: after the named results.
const std::size_t named = arcwell::resultFields().size();
const std::size_t carryDist = named + 5;

void add(BatchInputs& inputs, const char* name, const std::vector<double>& column)
{
    inputs.numbers.emplace_back(arcwell::findInput(name), column.data());
}

class Batch : public ::testing::Test {
protected:
    arcwell::testing::ScratchDirectory dir;
    std::vector<double> speed, launch, backSpin;
    std::vector<std::string> surface;
    BatchInputs columns;

    void SetUp() override
    {
        using arcwell::testing::groundFileRow;
        dir.write("grnd.bin", arcwell::testing::groundFile(
                                  8, {groundFileRow(5, arcwell::testing::firmFairway())}));
        dir.write("aero.bin",
                  arcwell::testing::aeroFileOf(arcwell::testing::syntheticAeroTable()));
        // More rows than four threads claim at once; row 7 is out of range
        // and row 30 names a surface the table lacks.
        for (int k = 0; k < 90; ++k) {
            speed.push_back(100.0 + k % 7 * 10.0);
            launch.push_back(8.0 + k % 5 * 3.0);
            backSpin.push_back(2000.0 + k % 3 * 1500.0);
            surface.push_back(k % 2 == 0 ? "5" : "firm-fairway");
        }
        speed[7] = 250.0;
        surface[30] = "4";
        add(columns, "ballSpeed", speed);
        add(columns, "launch", launch);
        add(columns, "backSpin", backSpin);
        columns.surfaces = &surface;
    }
};

const auto never = [] { return false; };

TEST_F(Batch, RowsAreTheSingleShotsForAnyNumberOfThreads)
{
    const arcwell::Tables tables(dir.path());
    std::vector<double> one(speed.size() * fields), four(speed.size() * fields);
    const auto errorsOne = runBatch(columns, speed.size(), tables, 1, one.data(), never);
    const auto errorsFour = runBatch(columns, speed.size(), tables, 4, four.data(), never);
    ASSERT_EQ(errorsFour.size(), 2u);
    EXPECT_EQ(errorsFour[0].row, 7u);
    EXPECT_EQ(errorsFour[0].text, "ball speed 250 mph is not below 200 mph");
    EXPECT_EQ(errorsFour[1].row, 30u);
    EXPECT_NE(errorsFour[1].text.find("surface \"4\""), std::string::npos)
        << errorsFour[1].text;
    ASSERT_EQ(errorsOne.size(), 2u);
    for (std::size_t k = 0; k < one.size(); ++k) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(one[k]), std::bit_cast<std::uint64_t>(four[k]))
            << "row " << k / fields;
    }
    for (const std::size_t row : {7u, 30u}) {
        EXPECT_TRUE(std::isnan(four[row * fields + carryDist])) << row;
    }
    for (const std::size_t row : {0u, 31u, 89u}) {
        const auto shot = arcwell::simulate({speed[row], launch[row], 0.0, backSpin[row], 0.0},
                                            {}, tables);  // both at the default precision
        for (std::size_t f = 0; f < arcwell::summaryFields.size(); ++f) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(four[row * fields + named + f]),
                      std::bit_cast<std::uint64_t>(shot.summary.*arcwell::summaryFields[f].second))
                << arcwell::summaryFields[f].first << " of row " << row;
        }
        EXPECT_EQ(four[row * fields], shot.summary.carryDist);  // the named carry
    }
}

TEST_F(Batch, ColumnsThatBreakASpinRuleFailAsAWhole)
{
    const arcwell::Tables tables(dir.path());
    std::vector<double> axis(speed.size(), 10.0);
    EXPECT_NO_THROW(arcwell::python::checkColumns(columns, tables));
    add(columns, "spinAxis", axis);
    EXPECT_THROW(arcwell::python::checkColumns(columns, tables), arcwell::InvalidInput);
    columns.numbers.erase(columns.numbers.begin() + 2);  // an axis without a total spin
    EXPECT_THROW(arcwell::python::checkColumns(columns, tables), arcwell::InvalidInput);
}

TEST_F(Batch, AnInterruptStartsNoFurtherRows)
{
    const arcwell::Tables tables(dir.path());
    // The calling thread asks as the first rows finish; one thread is far
    // from the end of these rows (seconds of work) when that stops it.
    const std::size_t rows = 5000;
    const std::vector<double> many(rows, 150.0), launches(rows, 12.0), spins(rows, 3000.0);
    BatchInputs drives;
    add(drives, "ballSpeed", many);
    add(drives, "launch", launches);
    add(drives, "backSpin", spins);
    const double untouched = -1.0;
    std::vector<double> out(rows * fields, untouched);
    std::atomic<int> polls{0};
    runBatch(drives, rows, tables, 1, out.data(), [&] { return ++polls > 0; });
    EXPECT_GE(polls.load(), 1);
    EXPECT_EQ(out.back(), untouched);
}

}  // namespace
