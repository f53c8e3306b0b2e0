#include "pathWriter.h"

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "csvWriter.h"
#include "exitStatus.h"
#include "numberText.h"
#include "units.h"

namespace arcwell::app {

void writePathCsv(std::ostream& out, const Path& path)
{
    std::vector<std::string> row;
    for (std::size_t k = 0; k < pathFields.size(); ++k) {
        row.push_back(std::string(pathFields[k].first) + " [" + pathUnits[k] + "]");
    }
    writeCsvRow(out, row);
    for (std::size_t i = 0; i < path.size(); ++i) {
        row.clear();
        for (const auto& field : pathFields) {
            row.push_back(exactText((path.*field.second)[i]));
        }
        writeCsvRow(out, row);
    }
}

void writePathJson(std::ostream& out, const Path& path)
{
    nlohmann::ordered_json units;
    nlohmann::ordered_json columns;
    for (std::size_t k = 0; k < pathFields.size(); ++k) {
        units[pathFields[k].first] = pathUnits[k];
        columns[pathFields[k].first] = path.*pathFields[k].second;
    }
    nlohmann::ordered_json json;
    json["axes"] = "x downrange, y to the left, z up";
    json["units"] = units;
    json["path"] = columns;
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

void writePathFile(const std::filesystem::path& file, PathFormat format, const Path& path)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw InputError("cannot write " + file.string());
    }
    if (format == PathFormat::csv) {
        writePathCsv(out, path);
    } else {
        writePathJson(out, path);
    }
    out.flush();
    if (!out) {
        throw InputError("cannot write " + file.string());
    }
}

}  // namespace arcwell::app
