#include "io/csvShots.h"

#include "io/exitStatus.h"
#include "io/numberText.h"

namespace arcwell::app {
namespace {

constexpr const char* nameColumn = "name";

struct Column {
    const FieldInfo* field = nullptr;  // nullptr: the name column or one carried through
};

std::vector<Column> columnsOf(const CsvTable& table, const std::string& source)
{
    const std::string at = source + ":" + std::to_string(table.headerLine) + ": ";
    std::vector<Column> columns;
    bool given[fieldCount] = {};
    for (const std::string& name : table.header) {
        const FieldInfo* field = name == nameColumn ? nullptr : findField(name);
        if (field != nullptr) {
            given[static_cast<std::size_t>(field->field)] = true;
        }
        columns.push_back({field});
    }
    const auto has = [&](Field f) { return given[static_cast<std::size_t>(f)]; };
    for (Field needed : {Field::ballSpeed, Field::launch}) {
        if (!has(needed)) {
            throw InputError(at + "no column " + infoOf(needed).name + " (" + infoOf(needed).unit +
                             ")");
        }
    }
    if (!has(Field::backSpin) && !has(Field::totalSpin)) {
        throw InputError(at + "no spin column: back-spin [side-spin] or total-spin [spin-axis]");
    }
    return columns;
}

}  // namespace

bool isNoteColumn(const std::string& name)
{
    return name == "club" || name.rfind("published-", 0) == 0;
}

std::string noteOf(const CsvShot& shot, const std::string& name)
{
    for (const auto& [column, cell] : shot.notes) {
        if (column == name) {
            return cell;
        }
    }
    return "";
}

std::vector<std::pair<std::string, double>> publishedValues(const CsvShot& shot)
{
    const std::string prefix = "published-";
    std::vector<std::pair<std::string, double>> values;
    for (const auto& [column, cell] : shot.notes) {
        if (column.rfind(prefix, 0) != 0) {
            continue;
        }
        try {
            if (const std::optional<double> value = parseNumber(cell, column)) {
                values.emplace_back(column.substr(prefix.size()), *value);
            }
        } catch (const InputError&) {
        }
    }
    return values;
}

std::optional<double> publishedValue(const CsvShot& shot, const std::string& name)
{
    for (const auto& [key, value] : publishedValues(shot)) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::vector<CsvShot> shotsOf(const CsvTable& table, const std::string& source,
                             const ShotInput& defaults)
{
    const std::vector<Column> columns = columnsOf(table, source);
    std::vector<CsvShot> shots;
    shots.reserve(table.records.size());
    for (const CsvRecord& record : table.records) {
        CsvShot& row = shots.emplace_back();
        row.line = record.line;
        const std::string at = "line " + std::to_string(record.line) + ": ";
        for (std::size_t k = 0; k < columns.size() && k < record.fields.size(); ++k) {
            if (table.header[k] == nameColumn) {
                row.name = record.fields[k];
            } else if (columns[k].field == nullptr) {
                row.notes.emplace_back(table.header[k], record.fields[k]);
            }
        }
        if (!record.error.empty()) {
            row.error = at + record.error;
            continue;
        }
        try {
            ShotInput input = defaults;
            for (std::size_t k = 0; k < columns.size(); ++k) {
                if (columns[k].field != nullptr) {
                    setField(input, *columns[k].field, record.fields[k], "", true);
                }
            }
            row.shot = resolveShot(input, "");
        } catch (const InputError& error) {
            row.error = at + error.what();
        }
    }
    return shots;
}

}  // namespace arcwell::app
