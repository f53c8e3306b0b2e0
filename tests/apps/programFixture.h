// The fixture of the tests that run the program as its users do: a real
// process on data files the test writes, its exit status and both streams.
// Expected values come from the C++ API on the same data files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "arcwell/arcwell.hpp"
#include "testing/bitEq.h"
#include "testing/syntheticTables.h"
#include "testing/programOutput.h"

namespace arcwell::testing {

// Both data files in a scratch directory: the synthetic aero table, the firm
// fairway as id 5 and a softer surface as id 3.
class Program : public ::testing::Test {
protected:
    ScratchDirectory dir;
    std::filesystem::path data;

    void SetUp() override
    {
        using namespace arcwell::testing;
        data = dir.path() / "data";
        std::filesystem::create_directory(data);
        auto soft = firmFairway();
        soft.c2 = 4e7;
        soft.stimp = 2.0;
        dir.write("data/grnd.bin",
                  groundFile(8, {groundFileRow(5, firmFairway()), groundFileRow(3, soft)}));
        dir.write("data/aero.bin", aeroFileOf(syntheticAeroTable()));
    }

    // `stdoutTo` replaces the captured standard output: a file of the
    // scratch directory, or unwritableStdout.
    Outcome run(const std::vector<std::string>& args, const std::string& stdoutTo = "") const
    {
        std::string command = quoted(ARCWELL_PROGRAM);
        for (const std::string& arg : args) {
            command += " " + quoted(arg);
        }
        const auto out = dir.path() / "stdout";
        const auto err = dir.path() / "stderr";
        command += stdoutRedirection(dir, stdoutTo.empty() ? out.string() : stdoutTo) + " 2>" +
                   quoted(err.string());
        std::filesystem::remove(out);
        const int raw = std::system(command.c_str());
        Outcome result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = slurp(out);
        result.err = slurp(err);
        return result;
    }

    // `shot` with these flags and the test data.
    Outcome shot(std::vector<std::string> args, const std::string& stdoutTo = "") const
    {
        args.insert(args.begin(), "shot");
        args.push_back("--data");
        args.push_back(data.string());
        return run(args, stdoutTo);
    }

    arcwell::Shot expected(const arcwell::Launch& launch,
                           const arcwell::Conditions& conditions = {}) const
    {
        return arcwell::simulate(launch, conditions, arcwell::Tables(data));
    }

    arcwell::Result expected(const arcwell::ShotInput& input) const
    {
        return arcwell::simulate(input, arcwell::Tables(data));
    }
};

inline std::string fixed(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

inline arcwell::ShotInput launched(double speed, double launch, double back, double side = 0.0)
{
    arcwell::ShotInput in;
    in.ballSpeed = speed;
    in.launch = launch;
    in.backSpin = back;
    in.sideSpin = side;
    return in;
}

// Cells of one CSV row, quotes removed; enough for the program's own output.
inline std::vector<std::string> cellsOf(const std::string& line)
{
    std::vector<std::string> cells(1);
    bool inQuotes = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (c == '"') {
            if (inQuotes && k + 1 < line.size() && line[k + 1] == '"') {
                cells.back() += '"';
                ++k;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (c == ',' && !inQuotes) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace arcwell::testing
