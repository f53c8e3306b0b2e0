#include "io/recordChunks.h"

#include <array>

#include "io/exitStatus.h"

namespace arcwell::app {

bool RecordChunks::next(std::size_t records, std::string& text, std::size_t& firstLine)
{
    std::array<char, 64 * 1024> block{};
    for (;;) {
        // scan what was read for record ends, up to the piece's count
        for (; scanned_ < pending_.size() && ends_ < records; ++scanned_) {
            const char c = pending_[scanned_];
            if (kind_ == Kind::csv && c == '"') {
                quoted_ = !quoted_;  // "" inside a field toggles twice
            } else if (c == '\n') {
                ++lineEndsScanned_;
                if (!quoted_) {
                    ++ends_;
                    lastEnd_ = scanned_ + 1;
                    lineEnds_ = lineEndsScanned_;
                }
            }
        }
        if (ends_ >= records || atEnd_) {
            break;
        }
        in_.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize got = in_.gcount();
        if (in_.bad()) {
            throw InputError("cannot read the input");
        }
        pending_.append(block.data(), static_cast<std::size_t>(got));
        atEnd_ = got == 0 || in_.eof();
    }
    // at the end, whatever is left is the last record (without its line end)
    const std::size_t cut = ends_ >= records ? lastEnd_ : pending_.size();
    const std::size_t cutLines = ends_ >= records ? lineEnds_ : lineEndsScanned_;
    if (cut == 0) {
        return false;
    }
    text.assign(pending_, 0, cut);
    pending_.erase(0, cut);
    firstLine = line_;
    line_ += cutLines;
    scanned_ -= cut;
    lineEndsScanned_ -= cutLines;
    ends_ = 0;
    lastEnd_ = 0;
    lineEnds_ = 0;
    return true;
}

std::size_t RecordChunks::countRecords(std::istream& in, Kind kind)
{
    RecordChunks chunks(in, kind);
    std::size_t count = 0;
    std::string text;
    std::size_t line = 0;
    constexpr std::size_t piece = 1 << 16;
    while (chunks.next(piece, text, line)) {
        std::size_t ends = 0;
        bool quoted = false;
        for (const char c : text) {
            if (kind == Kind::csv && c == '"') {
                quoted = !quoted;
            } else if (c == '\n' && !quoted) {
                ++ends;
            }
        }
        count += ends + (text.empty() || text.back() == '\n' ? 0 : 1);
    }
    return count;
}

}  // namespace arcwell::app
