#include "io/pathWriter.h"

#include "arcwell/model.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "io/csvWriter.h"
#include "io/exitStatus.h"
#include "io/replacingFile.h"
#include "io/numberText.h"
#include "io/shotJson.h"

namespace arcwell::app {
namespace {

struct Column {
    const char* name;
    const char* axis;  // words after the name in a CSV header; "" for none
    Quantity quantity;
    std::vector<double> ResultPath::*values;
};

const std::array<Column, 6> columns{{
    {"t", "", Quantity::time, &ResultPath::t},
    {"x", " downrange", Quantity::distance, &ResultPath::x},
    {"y", " offline right", Quantity::distance, &ResultPath::y},
    {"z", " height", Quantity::distance, &ResultPath::z},
    {"speed", "", Quantity::speed, &ResultPath::speed},
    {"spin", "", Quantity::spin, &ResultPath::spin},
}};

constexpr const char* axes = "x downrange, y offline (right positive), z up";

}  // namespace

void writePathCsv(std::ostream& out, const Result& result)
{
    const ResultPath& path = result.path;
    std::vector<std::string> row;
    for (const Column& c : columns) {
        row.push_back(std::string(c.name) + c.axis + " [" + unitName(c.quantity, result.units) +
                      "]");
    }
    row.emplace_back("phase");
    row.emplace_back("hop");
    writeCsvRow(out, row);
    for (std::size_t i = 0; i < path.size(); ++i) {
        row.clear();
        for (const Column& c : columns) {
            row.push_back(exactText((path.*c.values)[i]));
        }
        row.emplace_back(phaseName(path.phase[i]));
        row.push_back(std::to_string(path.hop[i]));
        writeCsvRow(out, row);
    }
}

void writePathJson(std::ostream& out, const Result& result)
{
    const ResultPath& path = result.path;
    nlohmann::ordered_json units;
    nlohmann::ordered_json values;
    units["system"] = unitsName(result.units);
    for (const Column& c : columns) {
        units[c.name] = unitName(c.quantity, result.units);
        std::vector<double> column = path.*c.values;
        for (double& v : column) {
            v = jsonNumber(v);
        }
        values[c.name] = column;
    }
    std::vector<std::string> phases;
    for (std::size_t i = 0; i < path.size(); ++i) {
        phases.emplace_back(phaseName(path.phase[i]));
    }
    values["phase"] = phases;
    values["hop"] = path.hop;
    nlohmann::ordered_json json;
    json["schema_version"] = resultSchemaVersion;
    json["axes"] = axes;
    json["units"] = units;
    json["path"] = values;
    out << json.dump() << '\n';
}

PathFormat pathFormatOf(const std::filesystem::path& file)
{
    const std::string extension = file.extension().string();
    if (extension == ".csv") {
        return PathFormat::csv;
    }
    if (extension == ".json") {
        return PathFormat::json;
    }
    throw InputError("--path " + file.string() + ": the file must end in .csv or .json");
}

void writePathFile(const std::filesystem::path& file, PathFormat format, const Result& result)
{
    ReplacingFile out(file);
    if (format == PathFormat::csv) {
        writePathCsv(out.stream(), result);
    } else {
        writePathJson(out.stream(), result);
    }
    out.commit();
}

}  // namespace arcwell::app
