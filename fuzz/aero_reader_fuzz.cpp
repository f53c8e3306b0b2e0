// Any bytes as "aero.bin". A report from the reader itself or from the grid
// extremes is an expected outcome; a table it returns must hold exactly what
// the bytes say.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzInput.h"
#include "runtime/Report.h"
#include "tables/awReadAeroTableIX.h"

using namespace arcwell;

namespace {

// Least or greatest of the elements that are numbers; NaN when there are none.
// Equal values may differ in the sign of zero, which == ignores.
bool isExtreme(double value, const tables::Grid& grid, bool least)
{
    double best = std::nan("");
    for (double element : grid.values) {
        if (!std::isnan(element) && (std::isnan(best) || (least ? element < best : element > best))) {
            best = element;
        }
    }
    return std::isnan(best) ? std::isnan(value) : value == best;
}

// Checks one table whose extents start at `offset`; returns where the next starts.
std::size_t checkTable(const tables::AeroTable& table, const std::uint8_t* data, std::size_t size,
                       std::size_t offset)
{
    fuzzing::require(offset + 8 <= size);
    const std::int32_t rows = fuzzing::int32At(data, offset);
    const std::int32_t cols = fuzzing::int32At(data, offset + 4);
    fuzzing::require(table.tag == 103.0);
    fuzzing::require(fuzzing::sameBits(table.srpA, fuzzing::doubleAt(data, 3)));
    fuzzing::require(fuzzing::sameBits(table.srpB, fuzzing::doubleAt(data, 11)));
    fuzzing::require(table.nRows == rows && table.nCols == cols);
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    const std::size_t first = offset + 8;
    fuzzing::require(first + 40 * cells <= size);
    const tables::Grid* grids[] = {&table.srpStar, &table.re, &table.cl, &table.cd, &table.cm};
    for (int k = 0; k < 5; ++k) {
        const tables::Grid& grid = *grids[k];
        fuzzing::require(grid.rows == rows && grid.cols == cols && grid.values.size() == cells);
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < cols; ++j) {
                const std::size_t cell = static_cast<std::size_t>(i) * cols + j;
                fuzzing::require(fuzzing::sameBits(grid(i, j), fuzzing::doubleAt(data, first + 40 * cell + 8 * k)));
            }
        }
    }
    fuzzing::require(isExtreme(table.reMin, table.re, true));
    fuzzing::require(isExtreme(table.reMax, table.re, false));
    fuzzing::require(isExtreme(table.srpStarMin, table.srpStar, true));
    fuzzing::require(isExtreme(table.srpStarMax, table.srpStar, false));
    return first + 40 * cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzing::writeInput("aero.bin", data, size);
    tables::FileTable files;
    tables::AeroTables tables;
    try {
        tables = tables::awReadAeroTableIX(files, path);
    } catch (const runtime::Report& report) {
        // Only the reader's own checks and those of the grid extremes may
        // refuse a file; a report from the file layer would be a misuse.
        fuzzing::require(report.routine() == "awReadAeroTableIX" ||
                         report.routine() == "unaryMinOrMax" || report.routine() == "error");
        return 0;
    }
    fuzzing::require(!files.isOpen(1));
    fuzzing::require(size >= 19);
    checkTable(tables.tableX, data, size, checkTable(tables.tableI, data, size, 19));
    return 0;
}
