// An input read a few thousand records at a time, so that a batch of a
// million rows holds only the rows in flight: each piece is whole records
// (a CSV record's quoted line ends kept inside it; a JSON Lines record is
// one line), with the line its first record starts on.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <utility>

namespace arcwell::app {

class RecordChunks {
public:
    enum class Kind { csv, lines };

    // `alreadyRead`: the input's first bytes, read from `in` before.
    RecordChunks(std::istream& in, Kind kind, std::string alreadyRead = {})
        : in_(in), kind_(kind), pending_(std::move(alreadyRead))
    {
    }

    // The next piece of at most `records` records (blank lines count as
    // records here), false at the end of the input. Throws InputError when
    // the input cannot be read.
    bool next(std::size_t records, std::string& text, std::size_t& firstLine);

    // The records of the rest of `in` (blank lines included), read through
    // once: what a progress bar counts to.
    static std::size_t countRecords(std::istream& in, Kind kind);

private:
    std::istream& in_;
    Kind kind_;
    std::string pending_;       // read, not yet handed out
    std::size_t scanned_ = 0;   // bytes of pending_ already scanned for record ends
    std::size_t ends_ = 0;      // record ends found in pending_[0, scanned_)
    std::size_t lastEnd_ = 0;   // just past the last record end in pending_ (0: none)
    std::size_t lineEnds_ = 0;  // line ends within pending_[0, lastEnd_)
    std::size_t lineEndsScanned_ = 0;  // line ends within pending_[0, scanned_)
    bool quoted_ = false;       // the scan is inside a quoted CSV field
    bool atEnd_ = false;
    std::size_t line_ = 1;      // where pending_ starts
};

}  // namespace arcwell::app
