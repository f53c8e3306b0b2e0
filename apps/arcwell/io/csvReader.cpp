#include "io/csvReader.h"

#include <fstream>
#include <iterator>
#include <set>

#include "io/exitStatus.h"

namespace arcwell::app {
namespace {

// Splits the text into records one at a time, tracking line numbers across
// quoted line ends.
class RecordScanner {
public:
    explicit RecordScanner(std::string_view text) : text_(text)
    {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            pos_ = 3;
        }
    }

    bool done() const { return pos_ >= text_.size(); }

    // The next record; false for a blank line (nothing to return).
    bool next(CsvRecord& record)
    {
        record = CsvRecord{};
        record.line = line_;
        std::string field;
        bool quoted = false;  // the current field started with a quote
        bool any = false;     // anything at all on the record
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n' || (c == '\r' && peek(1) == '\n')) {
                endLine(c == '\r' ? 2 : 1);
                break;
            }
            ++pos_;
            any = true;
            if (c == ',') {
                record.fields.push_back(std::move(field));
                field.clear();
                quoted = false;
            } else if (c == '"' && field.empty() && !quoted) {
                quoted = true;
                if (!readQuoted(field)) {
                    fail(record, "a quoted field is not closed before the end of the file");
                    return true;
                }
                const char after = pos_ < text_.size() ? text_[pos_] : '\n';
                if (after != ',' && after != '\n' && !(after == '\r' && peek(1) == '\n')) {
                    fail(record, "text after the closing quote of a field");
                    skipLine();
                    return true;
                }
            } else if (c == '"') {
                fail(record, "a quote inside a field that does not start with one");
                skipLine();
                return true;
            } else {
                field.push_back(c);
            }
        }
        if (!any) {
            return false;
        }
        record.fields.push_back(std::move(field));
        return true;
    }

private:
    char peek(std::size_t ahead) const
    {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }

    void endLine(std::size_t length)
    {
        pos_ += length;
        ++line_;
    }

    // After the opening quote; leaves pos_ after the closing one.
    bool readQuoted(std::string& field)
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') {
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    field.push_back('"');
                    ++pos_;
                    continue;
                }
                return true;
            }
            if (c == '\n') {
                ++line_;
            }
            field.push_back(c);
        }
        return false;
    }

    void skipLine()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                endLine(1);
                return;
            }
            ++pos_;
        }
    }

    static void fail(CsvRecord& record, const std::string& why) { record.error = why; }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

CsvTable parseCsv(std::string_view text, const std::string& source)
{
    RecordScanner scanner(text);
    CsvTable table;
    CsvRecord record;
    bool haveHeader = false;
    while (!scanner.done()) {
        if (!scanner.next(record)) {
            continue;
        }
        if (haveHeader) {
            if (record.error.empty() && record.fields.size() != table.header.size()) {
                record.error = std::to_string(record.fields.size()) +
                               " fields where the header has " +
                               std::to_string(table.header.size());
            }
            table.records.push_back(std::move(record));
            continue;
        }
        const std::string at = source + ":" + std::to_string(record.line) + ": ";
        if (!record.error.empty()) {
            throw InputError(at + "header: " + record.error);
        }
        std::set<std::string> seen;
        for (const std::string& raw : record.fields) {
            std::string name = trimmed(raw);
            if (name.empty()) {
                throw InputError(at + "header: column " + std::to_string(table.header.size() + 1) +
                                 " has no name");
            }
            if (!seen.insert(name).second) {
                throw InputError(at + "header: column " + name + " appears twice");
            }
            table.header.push_back(std::move(name));
        }
        table.headerLine = record.line;
        haveHeader = true;
    }
    if (!haveHeader) {
        throw InputError(source + ": no header row (the file is empty)");
    }
    return table;
}

CsvTable readCsvFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw InputError("cannot open " + file.string());
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw InputError("cannot read " + file.string());
    }
    return parseCsv(text, file.string());
}

}  // namespace arcwell::app
