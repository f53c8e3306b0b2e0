// A small, strict CSV reader: comma separated, fields optionally in double
// quotes ("" for a quote inside, commas and line ends allowed within), LF or
// CRLF line ends, blank lines skipped, a leading UTF-8 byte order mark
// ignored. The first record is the header.
//
// A malformed record does not stop the reading: it comes back with its error,
// so that a batch can report it in its row and go on. Only a file without a
// usable header is an error as a whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace arcwell::app {

struct CsvRecord {
    std::size_t line = 0;             // where the record starts, from 1
    std::vector<std::string> fields;  // as read, even when the record is malformed
    std::string error;                // empty for a good record
};

struct CsvTable {
    std::vector<std::string> header;  // column names, blanks around them removed
    std::size_t headerLine = 0;
    std::vector<CsvRecord> records;  // in file order
};

// Throws InputError "<source>:<line>: ..." for an empty text, a malformed
// header, an empty or repeated column name. A record whose field count differs
// from the header's is malformed.
CsvTable parseCsv(std::string_view text, const std::string& source);

// Reads the whole file; a file that cannot be read is an InputError.
CsvTable readCsvFile(const std::filesystem::path& file);

}  // namespace arcwell::app
