// Any bytes as "grnd.bin". The reader accepts every length, so it must return,
// and every column must hold exactly what the bytes say.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzzInput.h"
#include "runtime/Report.h"
#include "tables/ReadGroundTable.h"

using namespace arcwell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzing::writeInput("grnd.bin", data, size);
    tables::FileTable files;
    tables::GroundTable table;
    try {
        table = tables::ReadGroundTable(files, path);
    } catch (const runtime::Report&) {
        fuzzing::require(false);  // no file content is refused
    }
    for (int slot = 1; slot <= tables::FileTable::slotCount; ++slot) {
        fuzzing::require(!files.isOpen(slot));
    }

    // Reads follow one another; a read that comes up short (part of an
    // element included) leaves nothing for the later ones.
    std::size_t position = 0;
    auto expectedCount = [&](std::size_t count, std::size_t elementSize) {
        const std::size_t available = position < size ? (size - position) / elementSize : 0;
        const std::size_t got = std::min(count, available);
        position = got == count ? position + count * elementSize : size;
        return static_cast<int>(got);
    };
    expectedCount(1, 4);
    const std::size_t idStart = position;
    fuzzing::require(table.id.count == expectedCount(8, 4));
    for (int r = 0; r < table.id.count; ++r) {
        fuzzing::require(table.id.values[static_cast<std::size_t>(r)] ==
                         fuzzing::int32At(data, idStart + 4 * static_cast<std::size_t>(r)));
    }
    for (const tables::GroundColumn* column : {&table.c1, &table.c2, &table.c3, &table.len,
                                               &table.mu, &table.stimp, &table.xisofac}) {
        const std::size_t start = position;
        fuzzing::require(column->count == expectedCount(8, 8));
        for (int r = 0; r < column->count; ++r) {
            fuzzing::require(fuzzing::sameBits(
                column->values[static_cast<std::size_t>(r)],
                fuzzing::doubleAt(data, start + 8 * static_cast<std::size_t>(r))));
        }
    }
    return 0;
}
