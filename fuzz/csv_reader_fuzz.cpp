// Any bytes as the program's CSV input. A file without a usable header is an
// InputError, an expected outcome; otherwise every record must start after
// the header, on a later line than the one before, and a good record must
// have as many fields as the header.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/csvReader.h"
#include "io/exitStatus.h"
#include "fuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using arcwell::fuzzing::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    arcwell::app::CsvTable table;
    try {
        table = arcwell::app::parseCsv(text, "fuzz.csv");
    } catch (const arcwell::app::InputError&) {
        return 0;
    }
    require(!table.header.empty());
    require(table.headerLine >= 1);
    std::size_t line = table.headerLine;
    for (const arcwell::app::CsvRecord& record : table.records) {
        require(record.line > line);
        line = record.line;
        if (record.error.empty()) {
            require(record.fields.size() == table.header.size());
        }
    }
    return 0;
}
