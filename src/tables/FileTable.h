// The table of open data files: 20 slots addressed by small identifiers
// (3 to 22; 0 to 2 are the standard streams, -1 a failed open). Every misuse
// of an identifier is a failed check. The library's process-wide table is one
// instance; loaders that must not share it (the C++ API) make their own.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "runtime/Report.h"

namespace arcwell::tables {

enum class ElementKind { byte, int32, float64 };

class FileTable {
public:
    static constexpr int slotCount = 20;

    FileTable() = default;
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;
    ~FileTable();  // closes what is still open

    // Forgets every slot without closing it.
    void clear();

    // Opens `name` for binary reading: an identifier 3 to 22, or -1.
    signed char cfopen(const std::string& name);
    // The handle of an identifier; null for the standard streams.
    std::FILE* getFileStar(double fid);
    // Reads up to `count` elements of `kind` into buffer[0..count) as doubles;
    // int32 and double elements not delivered are set to 0. Returns the count read.
    // The byte kind only skips: buffer is not touched and may be null.
    int cfread(double fid, int count, ElementKind kind, double* buffer);
    // 0 when closed, -1 when the close failed; the slot is emptied either way,
    // since the stream is released even by a failed close.
    int cfclose(double fid);
    void cfcloseAll();

    // Bytes between the read position of an open identifier and the end of its
    // file, or -1 when it cannot tell (a standard stream, a stream that cannot
    // seek). Lets a reader refuse to allocate for sizes the file cannot hold;
    // the identifier is checked as by getFileStar.
    long long bytesLeft(double fid);

    bool isOpen(int slot) const { return slots_[static_cast<std::size_t>(slot - 1)] != nullptr; }

private:
    std::array<std::FILE*, slotCount> slots_{};
};

// A size read from a file must not be negative.
void checkNonNegative(double value, runtime::Location where);

}  // namespace arcwell::tables
