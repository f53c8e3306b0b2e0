#include "io/viewRows.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "io/exitStatus.h"
#include "io/receivedText.h"
#include "io/jsonLines.h"
#include "io/jsonShot.h"
#include "io/numberText.h"
#include "io/csvShots.h"

namespace arcwell::app {
namespace {

bool isJsonLines(const std::filesystem::path& file, const std::string& text)
{
    const std::string ext = file.extension().string();
    if (ext == ".jsonl" || ext == ".ndjson" || ext == ".json") {
        return true;
    }
    const auto first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return first != std::string::npos && (text[first] == '{' || text[first] == '[');
}

std::vector<ViewRow> csvRows(const std::string& text, const std::string& source,
                             std::span<const ColumnMapping> mapping)
{
    const CsvTable table = parseCsv(text, source);
    CsvTable inputs;
    inputs.headerLine = table.headerLine;
    std::vector<std::size_t> kept;
    for (std::size_t k = 0; k < table.header.size(); ++k) {
        if (!isResultColumn(table.header[k])) {
            kept.push_back(k);
            inputs.header.push_back(table.header[k]);
        }
    }
    for (const CsvRecord& record : table.records) {
        CsvRecord& row = inputs.records.emplace_back();
        row.line = record.line;
        row.error = record.error;
        for (const std::size_t k : kept) {
            row.fields.push_back(k < record.fields.size() ? record.fields[k] : "");
        }
    }
    std::vector<ViewRow> rows;
    for (const CsvShot& shot : shotsOf(inputs, source, {}, mapping)) {
        ViewRow& row = rows.emplace_back();
        row.line = shot.line;
        row.name = shot.name;
        row.club = noteOf(shot, "club");
        row.published = publishedValues(shot);
        row.error = shot.error;
        if (shot.shot) {
            row.input = shot.shot->input;
        }
    }
    return rows;
}

std::string textOf(const nlohmann::ordered_json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

bool isResultColumn(const std::string& name)
{
    if (name == "error") {
        return true;
    }
    for (const auto& field : summaryFields) {
        if (name == field.first) {
            return true;
        }
    }
    // "carry [yd]": the field's name before its unit
    const std::string keyword = name.substr(0, name.find(" ["));
    return findResultField(keyword) != nullptr;
}

ViewRow viewRowOf(const std::string& jsonText, std::size_t line)
{
    ViewRow view;
    view.line = line;
    const std::string at = "line " + std::to_string(line);
    try {
        if (const auto deep = jsonTooDeep(jsonText)) {
            throw InputError(at + ": the JSON is " + *deep);
        }
        nlohmann::ordered_json object = nlohmann::ordered_json::parse(jsonText);
        if (!object.is_object()) {
            throw InputError(at + ": not a JSON object");
        }
        if (object.contains("name")) {
            view.name = textOf(object["name"]);
        } else if (object.contains("shot_number")) {  // a line of `arcwell serve`
            view.name = "shot " + textOf(object["shot_number"]);
        }
        if (object.contains("club")) {
            view.club = textOf(object["club"]);
        }
        if (const auto club = object.find("club_data"); club != object.end() && club->is_object()) {
            for (const auto& [key, value] : club->items()) {
                if (value.is_number()) {
                    view.clubData.emplace_back(key, value.get<double>());
                }
            }
        }
        // published_carry, "published-apex": values to compare with, not inputs
        for (auto it = object.begin(); it != object.end();) {
            const std::string key = it.key();
            const bool published = key.rfind("published_", 0) == 0 || key.rfind("published-", 0) == 0;
            if (published && key.size() > 10 && it->is_number()) {
                view.published.emplace_back(key.substr(10), it->get<double>());
                it = object.erase(it);
            } else {
                ++it;
            }
        }
        const bool result = object.contains("inputs") && object["inputs"].is_object();
        nlohmann::ordered_json inputs = shotOfResult(object);
        inputs.erase("name");
        inputs.erase("club");
        if (result) {
            // beside a result, the keys that are not inputs are carried
            // columns and the like (a batch's date, the server's device)
            for (auto it = inputs.begin(); it != inputs.end();) {
                const InputColumn column = inputColumn(it.key());
                it = column.input != nullptr && !column.alias ? std::next(it) : inputs.erase(it);
            }
        }
        view.input = shotFromJson(inputs.dump(), at, arcwell::ShotInput{});
    } catch (const nlohmann::json::exception& error) {
        view.error = at + ": malformed JSON: " + jsonErrorText(error);
    } catch (const InputError& error) {
        view.error = error.what();
    }
    return view;
}

std::vector<ViewRow> readViewRows(const std::filesystem::path& file,
                                  std::span<const ColumnMapping> mapping)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw InputError("cannot read " + file.string());
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    if (!isJsonLines(file, text)) {
        return csvRows(text, file.string(), mapping);
    }
    std::vector<ViewRow> rows;
    // one JSON document (`arcwell shot --json` writes one over many lines),
    // or an array of them, is taken too
    // (a document too deep to take whole is read line by line, each line
    // refused on its own)
    const nlohmann::json whole = jsonTooDeep(text) ? nlohmann::json(nullptr)
                                                   : nlohmann::json::parse(text, nullptr, false);
    if (whole.is_object()) {
        rows.push_back(viewRowOf(text, 1));
        return rows;
    }
    if (whole.is_array()) {
        for (std::size_t k = 0; k < whole.size(); ++k) {
            rows.push_back(viewRowOf(whole[k].dump(), k + 1));
        }
        return rows;
    }
    std::istringstream lines(text);
    std::size_t number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        rows.push_back(viewRowOf(line, number));
    }
    return rows;
}

}  // namespace arcwell::app
