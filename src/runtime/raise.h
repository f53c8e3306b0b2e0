// Every failed check of the library ends in one of these: each throws a Report
// holding the exact text that the C boundary writes. Message texts live in one
// table (messages.cpp) so that a report's wording is defined in one place.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/Report.h"

namespace arcwell::runtime {

enum class Message {
    fileOperationNotImplemented,  // reading a standard stream
    invalidFileIdentifier,        // one blank after the first full stop
    invalidFileIdentifierSlot,    // two blanks after the first full stop
    errorCall,                    // the fixed report that follows a routine's own message
    powerDomain,
    maxMinZeroLength,
    maxMinAutomaticDimension,
    incompatibleSizes,
    gridNotMeshgrid,
    gridTooFewPoints,
    gridSizeMismatch,
    gridNotIncreasing,
    interpLengthMismatch,
    interpTooFewPoints,
    interpNaNAbscissa,
    interpNotMonotonic,
    outOfRangeInputs,  // the two lines of the out-of-range notice, each ending in a blank
    outOfRangeRow,     // and a newline of its own
};

// The text of a message that takes no arguments.
const char* messageText(Message message);

// The notice of a shot outside the tested range as one text: its two lines
// joined by a newline. The C entry point prints each line followed by
// another newline.
std::string outOfRangeNotice();

[[noreturn]] void raise(Message message, Location where);

// A routine's own error: `text` goes to standard output, then the fixed
// error-call report for routine "error", line 24.
[[noreturn]] void raiseOwnError(std::string text);

// Index outside [low, high] at an array-indexing site.
[[noreturn]] void raiseBoundsError(int index, int low, int high, const BoundsSite& site);

// Arguments outside the real domain, at the fixed locations of each function.
[[noreturn]] void raiseSqrtDomainError();
[[noreturn]] void raiseAcosDomainError();
[[noreturn]] void raisePowerDomainError();

// A size read from a file that is negative.
[[noreturn]] void raiseNegativeValue(double value, Location where);

[[noreturn]] void raiseTooManyOpenFiles(int maxFiles, Location where);

// A counted loop whose last index is the largest int32.
[[noreturn]] void raiseLoopOverflow(Location where);

// An integration that reached its bound on steps without ending (inputs that
// collapse the flight's step, a contact that creeps). `integration` names it
// in the message.
[[noreturn]] void raiseStepLimit(const char* integration, std::size_t steps, Location where);

// An integration that passed its bound on simulated time without ending (a
// contact that creeps on for ever); `integration` names it in the message.
[[noreturn]] void raiseTimeLimit(const char* integration, double seconds, Location where);

// A completed shot holding a value that is not finite where a finite one is
// due; `quantity` names it in the message.
[[noreturn]] void raiseNonFiniteResult(const std::string& quantity, Location where);

// A report's text (Report::what()) as a user is told it: the routine's own
// message and the library's own words ("The bounce integration did not end
// ..."), without the numeric library's texts ("Domain error. To compute
// complex results ...", "Detected a run-time error ...") that name functions
// and remedies of a language the user does not write; the place last, as
// "in <routine>, line <n>". "a step of the computation failed" stands for a
// report of library texts alone.
std::string plainReport(const std::string& reportText);

// The messages of the exported reporters that are formatted with arguments.
std::string complexDomainMessage(const char* function);
// A low bound of 0 marks a 0-based site: index and range are then reported
// counted from 1.
std::string boundsMessage(int index, int low, int high, const char* arrayName);

}  // namespace arcwell::runtime
