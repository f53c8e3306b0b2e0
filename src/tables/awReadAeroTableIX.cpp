#include "tables/awReadAeroTableIX.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "runtime/raise.h"
#include "tables/gridExtremes.h"

namespace arcwell::tables {
namespace {

constexpr const char* routine = "awReadAeroTableIX";
constexpr double tableTag = 103.0;

// A cell is the five values of one grid point: srpStar, re, cl, cd, cm.
constexpr int cellValues = 5;
constexpr long long cellBytes = cellValues * 8;

// The report lines of one table's reads: the extents, the size check and the
// first value of a cell (the k-th value of a cell reports at cellLine + k - 1).
struct TableSites {
    int dimsLine;
    int sizeCheckLine;
    int cellLine;
};
constexpr TableSites tableISites{23, 26, 40};
constexpr TableSites tableXSites{60, 63, 77};

// A read that delivered `got` values fails at its first missing value, which
// is value got + 1 of an array holding got: hosts see that index and range.
[[noreturn]] void raiseMissingValue(int got, const char* arrayName, int firstValueLine)
{
    const runtime::BoundsSite site{firstValueLine + got, 0, arrayName, routine, routine};
    runtime::raiseBoundsError(got + 1, 1, got, site);
}

using Cell = std::array<double, cellValues>;

Cell readCell(FileTable& files, double fid, int cellLine)
{
    Cell cell;
    const int got = files.cfread(fid, cellValues, ElementKind::float64, cell.data());
    if (got < cellValues) {
        raiseMissingValue(got, "tmp", cellLine);
    }
    return cell;
}

void sizeGrids(AeroTable& table, int rows, int cols, bool allocate)
{
    for (Grid* grid : {&table.srpStar, &table.re, &table.cl, &table.cd, &table.cm}) {
        grid->rows = rows;
        grid->cols = cols;
        if (allocate) {
            grid->values.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols),
                                0.0);
        }
    }
}

void storeCell(AeroTable& table, int i, int j, const Cell& cell)
{
    table.srpStar(i, j) = cell[0];
    table.re(i, j) = cell[1];
    table.cl(i, j) = cell[2];
    table.cd(i, j) = cell[3];
    table.cm(i, j) = cell[4];
}

// Cells are stored row after row in the file, the grids are column-major.
// The extents come from the file itself, so before anything is allocated for
// them they are held against the bytes the file still has: a short file with
// large extents is read cell by cell, keeping only what arrived, and still
// fails at its first missing cell with the usual report.
void readCells(FileTable& files, double fid, AeroTable& table, int rows, int cols, int cellLine)
{
    const long long cells = static_cast<long long>(rows) * cols;
    sizeGrids(table, rows, cols, false);
    if (cells == 0) {
        // Up to 2^31 - 1 rows of nothing: no loop over them.
        return;
    }
    const long long left = files.bytesLeft(fid);
    if (left >= 0 && cells <= left / cellBytes) {
        sizeGrids(table, rows, cols, true);
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < cols; ++j) {
                storeCell(table, i, j, readCell(files, fid, cellLine));
            }
        }
        return;
    }
    std::vector<Cell> arrived;
    for (long long n = 0; n < cells; ++n) {
        arrived.push_back(readCell(files, fid, cellLine));
    }
    // Only a stream that could not tell its length (or grew) gets here.
    sizeGrids(table, rows, cols, true);
    for (long long n = 0; n < cells; ++n) {
        storeCell(table, static_cast<int>(n / cols), static_cast<int>(n % cols),
                  arrived[static_cast<std::size_t>(n)]);
    }
}

// The coefficient lookup clamps its queries to these; the order of the four
// is the order in which an empty or single-row grid is reported.
void computeExtremes(AeroTable& table)
{
    std::vector<double> scratch = ColumnMin(table.re);
    table.reMin = VectorMin(scratch);
    scratch = ColumnMax(table.re);
    table.reMax = VectorMax(scratch);
    scratch = ColumnMin(table.srpStar);
    table.srpStarMin = VectorMin(scratch);
    scratch = ColumnMax(table.srpStar);
    table.srpStarMax = VectorMax(scratch);
}

void readTable(FileTable& files, double fid, const std::string& fileName, const TableSites& sites,
               AeroTable& table)
{
    double dims[2];
    const int got = files.cfread(fid, 2, ElementKind::int32, dims);
    if (got < 2) {
        raiseMissingValue(got, "dims", sites.dimsLine);
    }
    checkNonNegative(dims[0], {routine, sites.sizeCheckLine});
    checkNonNegative(dims[1], {routine, sites.sizeCheckLine});
    // Both extents are int32 values, so the casts are exact; their product
    // counts the elements of every grid and must itself be an int32.
    const int rows = static_cast<int>(dims[0]);
    const int cols = static_cast<int>(dims[1]);
    if (static_cast<long long>(rows) * cols > std::numeric_limits<std::int32_t>::max()) {
        runtime::raiseOwnError(std::string(routine) + ": Table too large in file " + fileName);
    }
    table.nRows = dims[0];
    table.nCols = dims[1];
    readCells(files, fid, table, rows, cols, sites.cellLine);
    computeExtremes(table);
}

}  // namespace

AeroTables awReadAeroTableIX(FileTable& files, const std::string& fileName)
{
    const double fid = files.cfopen(fileName);
    if (fid == -1.0) {
        runtime::raiseOwnError(std::string(routine) + ": Cannot open file " + fileName);
    }
    // The lead-in has never carried anything a reader needs.
    files.cfread(fid, 3, ElementKind::byte, nullptr);

    double coef[2];
    const int got = files.cfread(fid, 2, ElementKind::float64, coef);
    if (got < 2) {
        raiseMissingValue(got, "coef", 21);
    }

    AeroTables tables;
    for (AeroTable* table : {&tables.tableI, &tables.tableX}) {
        table->tag = tableTag;
        table->srpA = coef[0];
        table->srpB = coef[1];
    }
    readTable(files, fid, fileName, tableISites, tables.tableI);
    readTable(files, fid, fileName, tableXSites, tables.tableX);
    files.cfclose(fid);  // a failed close of a file only read loses nothing
    return tables;
}

}  // namespace arcwell::tables
