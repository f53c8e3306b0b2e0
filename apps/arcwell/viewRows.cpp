#include "viewRows.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "exitStatus.h"
#include "numberText.h"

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

std::string kebab(std::string name)
{
    for (char& c : name) {
        c = c == '_' ? '-' : c;
    }
    return name;
}

std::vector<ViewRow> csvRows(const std::string& text, const std::string& source)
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
    std::vector<CsvShot> shots = shotsOf(inputs, source);
    std::vector<ViewRow> rows;
    rows.reserve(shots.size());
    for (CsvShot& shot : shots) {
        std::string club = noteOf(shot, "club");
        rows.push_back({std::move(shot), std::move(club)});
    }
    return rows;
}

std::string textOf(const nlohmann::json& value)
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
    return false;
}

ViewRow viewRowOf(const std::string& jsonText, std::size_t line)
{
    ViewRow view;
    view.row.line = line;
    const std::string at = "line " + std::to_string(line) + ": ";
    try {
        const nlohmann::json object = nlohmann::json::parse(jsonText);
        if (!object.is_object()) {
            throw InputError("not a JSON object");
        }
        if (object.contains("name")) {
            view.row.name = textOf(object["name"]);
        }
        if (object.contains("club")) {
            view.club = textOf(object["club"]);
        }
        // A result names its inputs apart, in both spin forms when the
        // spin was given as total spin and axis: the back and side spin
        // derived from them are what was simulated.
        const bool result = object.contains("inputs") && object["inputs"].is_object();
        const nlohmann::json& inputs = result ? object["inputs"] : object;
        ShotInput input;
        for (const auto& [key, value] : inputs.items()) {
            const std::string name = kebab(key);
            if (name == "name" || name == "club") {
                continue;
            }
            const FieldInfo* field = findField(name);
            if (field == nullptr) {
                if (result || isNoteColumn(name)) {
                    continue;
                }
                throw InputError("unknown input '" + key + "'");
            }
            if (result && (field->field == Field::totalSpin || field->field == Field::spinAxis)) {
                continue;
            }
            if (value.is_number()) {
                input[field->field] = value.get<double>();
            } else if (value.is_string()) {
                input[field->field] = parseNumber(value.get<std::string>(), name);
            } else if (!value.is_null()) {
                throw InputError(name + ": not a number");
            }
        }
        view.row.shot = resolveShot(input, "");
    } catch (const nlohmann::json::exception& error) {
        view.row.error = at + "malformed JSON: " + error.what();
    } catch (const InputError& error) {
        view.row.error = at + error.what();
    }
    return view;
}

std::vector<ViewRow> readViewRows(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw InputError("cannot read " + file.string());
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    if (!isJsonLines(file, text)) {
        return csvRows(text, file.string());
    }
    std::vector<ViewRow> rows;
    // one JSON document (`arcwell shot --json` writes one over many lines),
    // or an array of them, is taken too
    const nlohmann::json whole = nlohmann::json::parse(text, nullptr, false);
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
