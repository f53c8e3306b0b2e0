#include "io/viewRows.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "io/exitStatus.h"
#include "io/receivedText.h"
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
    std::vector<ViewRow> rows;
    for (const CsvShot& shot : shotsOf(inputs, source)) {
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

std::string textOf(const nlohmann::json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// A key in any of the spellings shot objects use.
std::string plain(const std::string& key)
{
    std::string name;
    for (const char c : key) {
        if (c != '_' && c != '-') {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return name;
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
    view.line = line;
    const std::string at = "line " + std::to_string(line);
    try {
        if (const auto deep = jsonTooDeep(jsonText)) {
            throw InputError(at + ": the JSON is " + *deep);
        }
        nlohmann::json object = nlohmann::json::parse(jsonText);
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
        nlohmann::json inputs = result ? object["inputs"] : object;
        inputs.erase("club");
        // `arcwell shot --json` gives a spin given as total spin and axis in
        // both forms: the back and side spin derived from it were simulated.
        bool backSpin = false;
        for (const auto& [key, value] : inputs.items()) {
            backSpin = backSpin || (plain(key) == "backspin" && !value.is_null());
        }
        if (backSpin && result) {
            for (auto it = inputs.begin(); it != inputs.end();) {
                const std::string key = plain(it.key());
                it = key == "totalspin" || key == "spinaxis" ? inputs.erase(it) : std::next(it);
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
