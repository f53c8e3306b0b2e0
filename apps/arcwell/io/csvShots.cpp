#include "io/csvShots.h"

#include <algorithm>

#include "io/exitStatus.h"
#include "io/numberText.h"

namespace arcwell::app {
namespace {

constexpr const char* nameColumn = "name";

struct Column {
    const FieldInfo* field = nullptr;  // nullptr: the name column or one carried through
    InputColumn input;                 // the unit its header states
};

std::vector<Column> columnsOf(const CsvTable& table, const std::string& source,
                              std::span<const ColumnMapping> mapping)
{
    const std::string at = source + ":" + std::to_string(table.headerLine) + ": ";
    std::vector<Column> columns;
    bool given[fieldCount] = {};
    for (const std::string& name : table.header) {
        Column column;
        if (name != nameColumn) {
            try {
                column.input = inputColumn(name, mapping);
            } catch (const InvalidInput& error) {
                throw InputError(at + error.what());
            }
        }
        if (column.input.input != nullptr) {
            column.field = findField(column.input.input->flag);
        }
        if (column.field != nullptr) {
            const std::size_t k = static_cast<std::size_t>(column.field->field);
            if (given[k]) {
                throw InputError(at + "two columns are " + column.field->name + " (the second: '" +
                                 name + "')");
            }
            given[k] = true;
        }
        columns.push_back(column);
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

// The row's values of columns whose header states a unit, in the row's units.
void intoRowUnits(ShotInput& input, const std::vector<Column>& columns)
{
    const auto& units = input.texts[static_cast<std::size_t>(Field::units)];
    const Units row = units && *units == "metric" ? Units::metric : Units::imperial;
    for (const Column& column : columns) {
        if (column.field == nullptr || !column.input.units) {
            continue;
        }
        auto& value = input[column.field->field];
        if (value) {
            value = convertUnits(*value * column.input.scale, column.input.input->quantity,
                                 *column.input.units, row);
        }
    }
}

}  // namespace

std::vector<ColumnMapping> columnMappingOf(const std::string& text)
{
    std::vector<ColumnMapping> mapping;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string entry = text.substr(start, end - start);
        start = end + 1;
        if (entry.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        const std::size_t equals = entry.rfind('=');
        if (equals == std::string::npos) {
            throw InputError("--columns: '" + entry + "' is not HEADER=INPUT");
        }
        mapping.push_back({entry.substr(0, equals), entry.substr(equals + 1)});
    }
    return mapping;
}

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
                             const ShotInput& defaults, std::span<const ColumnMapping> mapping)
{
    const std::vector<Column> columns = columnsOf(table, source, mapping);
    // An export gives the spin in both forms; a file in Arcwell's own names
    // gives one, and both there are the user's mistake, said as such.
    const bool export_ = std::any_of(columns.begin(), columns.end(), [](const Column& c) {
        return c.field != nullptr && c.input.alias;
    });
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
            intoRowUnits(input, columns);
            row.shot = resolveShot(input, "");
            if (export_) {
                keepOneSpinForm(row.shot->input);
                row.shot->spinAxisForm = row.shot->input.totalSpin.has_value();
            }
        } catch (const InputError& error) {
            row.error = at + error.what();
        }
    }
    return shots;
}

}  // namespace arcwell::app
