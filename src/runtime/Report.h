// The report of a failed check, carried by an exception from the check site to
// the C boundary. The core never prints and never aborts: it throws a Report,
// and the exported entry points render it (renderReportAndAbort) exactly as a
// host expects. Tests inspect the fields instead of dying.
#pragma once

#include <stdexcept>
#include <string>

namespace arcwell::runtime {

class Report : public std::exception {
public:
    // standardOutput: the text a routine's own error writes to standard output
    // before the report (empty when there is none). message, routine, line: the
    // report on standard error.
    Report(std::string standardOutput, std::string message, std::string routine, int line);

    const std::string& standardOutput() const noexcept { return standardOutput_; }
    const std::string& message() const noexcept { return message_; }
    const std::string& routine() const noexcept { return routine_; }
    int line() const noexcept { return line_; }

    // Everything the boundary would write, standard output part first, as one text.
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string standardOutput_;
    std::string message_;
    std::string routine_;
    int line_;
    std::string text_;
};

// Where a check that does not index an array sits: printed as its location line.
struct Location {
    const char* routine;
    int line;
};

// A check site that indexes an array (the bounds-check record).
struct BoundsSite {
    int line;
    int column;           // not printed
    const char* arrayName;  // may be empty
    const char* routine;
    const char* sourceUnit;  // not printed
};

}  // namespace arcwell::runtime
