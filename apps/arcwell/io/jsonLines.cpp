#include "io/jsonLines.h"

#include <cctype>

#include <map>
#include <ostream>

#include "io/exitStatus.h"
#include "io/receivedText.h"
#include "io/numberText.h"
#include "io/shotInput.h"

namespace arcwell::app {

std::string columnOfKey(const std::string& key)
{
    std::string kebab = key;
    for (char& c : kebab) {
        if (c == '_') {
            c = '-';
        }
    }
    return findField(kebab) != nullptr ? kebab : key;
}

namespace {

std::string cellOf(const nlohmann::ordered_json& value)
{
    if (value.is_null()) {
        return {};
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number()) {
        return exactText(value.get<double>());
    }
    return value.dump();
}

// A key in any of the spellings shot objects use: "backspin".
std::string plainKey(const std::string& key)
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

nlohmann::ordered_json shotOfResult(const nlohmann::ordered_json& object)
{
    const auto found = object.find("inputs");
    if (found == object.end() || !found->is_object()) {
        return object;
    }
    nlohmann::ordered_json shot = nlohmann::ordered_json::object();
    for (const auto& [key, value] : object.items()) {
        const bool ofTheResult = key == "inputs" || key == "schema_version" || key == "units" ||
                                 key == "result" || key == "raw" || key == "error" ||
                                 key == "precision" || key == "data" || key == "warnings";
        if (!ofTheResult) {
            shot[key] = value;
        }
    }
    if (const auto precision = object.find("precision"); precision != object.end()) {
        shot["precision"] = *precision;  // `arcwell shot --json` gives it beside the inputs
    }
    // A spin given as total spin and axis comes in both forms: the back and
    // side spin derived from it were simulated.
    bool backSpin = false;
    for (const auto& [key, value] : found->items()) {
        backSpin = backSpin || (plainKey(key) == "backspin" && !value.is_null());
    }
    std::string source;
    if (const auto given = found->find("pressure_source"); given != found->end() && given->is_string()) {
        source = given->get<std::string>();
    }
    for (const auto& [key, value] : found->items()) {
        const std::string plain = plainKey(key);
        const bool derived = (backSpin && (plain == "totalspin" || plain == "spinaxis")) ||
                             plain == "pressuresource" || plain == "surfaceid" ||
                             // the station pressure the air was computed from, not given
                             (plain == "pressure" && !source.empty() && source != "station") ||
                             (plain == "sealevelpressure" && source == "standard-atmosphere");
        if (!derived) {
            shot[key] = value;
        }
    }
    return shot;
}

JsonLinesTable parseJsonLines(std::string_view text, const std::string& source)
{
    JsonLinesTable result;
    std::map<std::string, std::size_t> columnIndex;
    std::vector<std::vector<std::pair<std::size_t, std::string>>> cells;

    std::size_t line = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++line;
        const std::string_view content = text.substr(start, end - start);
        start = end + 1;
        if (content.find_first_not_of(" \t\r") == std::string_view::npos) {
            continue;
        }
        CsvRecord& record = result.table.records.emplace_back();
        record.line = line;
        auto& rowCells = cells.emplace_back();
        if (const auto deep = jsonTooDeep(content)) {
            record.error = "the JSON is " + *deep;
            result.objects.emplace_back();
            continue;
        }
        auto object = nlohmann::ordered_json::parse(content.begin(), content.end(), nullptr, false);
        if (object.is_discarded() || !object.is_object()) {
            record.error = object.is_discarded() ? "not JSON" : "a shot is a JSON object";
            result.objects.emplace_back();
            continue;
        }
        object = shotOfResult(object);
        for (const auto& [key, value] : object.items()) {
            const std::string column = columnOfKey(key);
            const auto [found, added] = columnIndex.emplace(column, result.table.header.size());
            if (added) {
                result.table.header.push_back(column);
            }
            rowCells.emplace_back(found->second, cellOf(value));
        }
        result.objects.push_back(std::move(object));
    }
    if (result.table.records.empty()) {
        throw InputError(source + ": no shots (the input is empty)");
    }

    for (std::size_t r = 0; r < cells.size(); ++r) {
        auto& fields = result.table.records[r].fields;
        fields.assign(result.table.header.size(), std::string());
        for (auto& [column, cell] : cells[r]) {
            fields[column] = std::move(cell);
        }
    }
    result.table.headerLine = 1;
    return result;
}

void writeJsonLine(std::ostream& out, const nlohmann::ordered_json& object)
{
    // replace: a carried string that is not UTF-8 must not end the batch
    out << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace arcwell::app
