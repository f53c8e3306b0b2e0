#include "tables/FileTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/raise.h"

namespace arcwell::tables {
namespace {

using runtime::Message;

constexpr runtime::Location negativeIdentifier{"cast_and_validate_fid", 293};
constexpr runtime::Location identifierNotInt8{"cast_and_validate_fid", 297};
constexpr runtime::Location emptySlot{"getfilestar", 147};
constexpr runtime::Location standardStreamRead{"fread", 72};
constexpr runtime::Location standardStreamClose{"conditionalAssert", 168};
constexpr runtime::Location tableFull{"cfopen", 111};

// Identifiers below this are the standard streams; slot s holds identifier s + 2.
constexpr int firstFileIdentifier = 3;

// Identifiers travel as doubles and must be exactly a signed 8-bit value. The
// truncation to int32 is only defined inside the int32 range; a value outside
// it (or NaN) could never survive the round trip through 8 bits, so it is
// refused before the cast instead of being cast.
int castAndValidateFid(double fid)
{
    if (fid < 0.0) {
        runtime::raise(Message::invalidFileIdentifier, negativeIdentifier);
    }
    if (!(fid < 2147483648.0)) {
        runtime::raise(Message::invalidFileIdentifier, identifierNotInt8);
    }
    const auto truncated = static_cast<std::int32_t>(fid);
    const auto narrowed = static_cast<std::int8_t>(static_cast<std::uint8_t>(truncated & 0xFF));
    if (static_cast<double>(narrowed) != fid) {
        runtime::raise(Message::invalidFileIdentifier, identifierNotInt8);
    }
    return narrowed;
}

bool isStandardStream(double fid) { return fid == 0.0 || fid == 1.0 || fid == 2.0; }

std::size_t elementSize(ElementKind kind)
{
    switch (kind) {
    case ElementKind::byte:
        return 1;
    case ElementKind::int32:
        return 4;
    case ElementKind::float64:
        return 8;
    }
    return 1;
}

// The files are little-endian whatever the host is, so values are assembled
// from their bytes rather than copied.
double decodeInt32(const unsigned char* bytes)
{
    const std::uint32_t raw = static_cast<std::uint32_t>(bytes[0]) |
                              (static_cast<std::uint32_t>(bytes[1]) << 8) |
                              (static_cast<std::uint32_t>(bytes[2]) << 16) |
                              (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<double>(static_cast<std::int32_t>(raw));
}

double decodeFloat64(const unsigned char* bytes)
{
    std::uint64_t raw = 0;
    for (int b = 7; b >= 0; --b) {
        raw = (raw << 8) | bytes[b];
    }
    // memcpy rather than std::bit_cast, which the WebAssembly build's
    // standard library (Emscripten 3.1.6) does not have
    double value = 0.0;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

}  // namespace

FileTable::~FileTable() { cfcloseAll(); }

void FileTable::clear() { slots_.fill(nullptr); }

signed char FileTable::cfopen(const std::string& name)
{
    const auto free = std::find(slots_.begin(), slots_.end(), nullptr);
    if (free == slots_.end()) {
        runtime::raiseTooManyOpenFiles(slotCount, tableFull);
    }
    std::FILE* handle = std::fopen(name.c_str(), "rb");
    if (handle == nullptr) {
        return -1;
    }
    *free = handle;
    return static_cast<signed char>(free - slots_.begin() + firstFileIdentifier);
}

std::FILE* FileTable::getFileStar(double fid)
{
    const int id = castAndValidateFid(fid);
    if (id < firstFileIdentifier) {
        return nullptr;  // standard streams are never read or closed through the table
    }
    // 23 to 127 pass validation but name no slot: they are refused like an empty slot.
    const int slot = id - firstFileIdentifier;
    std::FILE* handle = slot < slotCount ? slots_[static_cast<std::size_t>(slot)] : nullptr;
    if (handle == nullptr) {
        runtime::raise(Message::invalidFileIdentifierSlot, emptySlot);
    }
    return handle;
}

int FileTable::cfread(double fid, int count, ElementKind kind, double* buffer)
{
    if (isStandardStream(fid)) {
        runtime::raise(Message::fileOperationNotImplemented, standardStreamRead);
    }
    std::FILE* handle = getFileStar(fid);
    if (handle == nullptr) {
        return 0;
    }
    const std::size_t size = elementSize(kind);
    // Requests go through a fixed block so that a large count costs no
    // allocation; a request that delivers nothing ends the read, as one
    // request for everything missing would.
    unsigned char block[512];
    const std::size_t blockElements = sizeof block / size;
    int got = 0;
    while (got < count) {
        const std::size_t wanted =
            std::min(static_cast<std::size_t>(count - got), blockElements);
        const std::size_t delivered = std::fread(block, size, wanted, handle);
        if (delivered == 0) {
            break;
        }
        for (std::size_t e = 0; e < delivered; ++e) {
            if (kind == ElementKind::int32) {
                buffer[got + static_cast<int>(e)] = decodeInt32(block + 4 * e);
            } else if (kind == ElementKind::float64) {
                buffer[got + static_cast<int>(e)] = decodeFloat64(block + 8 * e);
            }
        }
        got += static_cast<int>(delivered);
    }
    if (kind != ElementKind::byte && got < count) {
        std::fill(buffer + got, buffer + count, 0.0);
    }
    return got;
}

long long FileTable::bytesLeft(double fid)
{
    std::FILE* handle = getFileStar(fid);
    if (handle == nullptr) {
        return -1;
    }
    const long here = std::ftell(handle);
    if (here < 0 || std::fseek(handle, 0, SEEK_END) != 0) {
        return -1;
    }
    const long end = std::ftell(handle);
    if (std::fseek(handle, here, SEEK_SET) != 0 || end < here) {
        return -1;
    }
    return static_cast<long long>(end) - here;
}

int FileTable::cfclose(double fid)
{
    const int id = castAndValidateFid(fid);
    if (id < firstFileIdentifier) {
        runtime::raise(Message::invalidFileIdentifier, standardStreamClose);
    }
    const int slot = id - firstFileIdentifier;
    if (slot >= slotCount || slots_[static_cast<std::size_t>(slot)] == nullptr) {
        runtime::raise(Message::invalidFileIdentifierSlot, emptySlot);
    }
    // fclose releases the stream even when it reports a failure, so the slot
    // is emptied either way: keeping it would hand a freed stream to the next
    // close. The failure is still returned.
    std::FILE*& handle = slots_[static_cast<std::size_t>(slot)];
    const int status = std::fclose(handle);
    handle = nullptr;
    return status == 0 ? 0 : -1;
}

void FileTable::cfcloseAll()
{
    // Failures are ignored; the stream is gone either way (see cfclose).
    for (std::FILE*& handle : slots_) {
        if (handle != nullptr) {
            std::fclose(handle);
            handle = nullptr;
        }
    }
}

void checkNonNegative(double value, runtime::Location where)
{
    if (value < 0.0) {
        runtime::raiseNegativeValue(value, where);
    }
}

}  // namespace arcwell::tables
