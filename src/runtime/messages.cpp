#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "runtime/raise.h"

namespace arcwell::runtime {

const char* messageText(Message message)
{
    switch (message) {
    case Message::fileOperationNotImplemented:
        return "Operation is not implemented for requested file identifier.";
    case Message::invalidFileIdentifier:
        return "Invalid file identifier. Use fopen to generate a valid file identifier.";
    case Message::invalidFileIdentifierSlot:
        return "Invalid file identifier.  Use fopen to generate a valid file identifier.";
    case Message::errorCall:
        return "Detected a run-time error from a call to the function ASSERT or ERROR, but unable "
               "to report the details in standalone code. To see the error message, generate and "
               "execute a MEX function.";
    case Message::powerDomain:
        return "Domain error. To compute complex results, make at least one input complex, e.g. "
               "'power(complex(a),b)'.";
    case Message::maxMinZeroLength:
        return "If the working dimension of MAX or MIN is variable in length, it must not have "
               "zero length at runtime.";
    case Message::maxMinAutomaticDimension:
        return "The dimension to operate along was selected automatically, is variable-length, "
               "and has length 1 at run time. This is not supported. Manually select the "
               "dimension to operate along by supplying the DIM argument.";
    case Message::incompatibleSizes:
        return "Arrays have incompatible sizes for this operation.";
    case Message::gridNotMeshgrid:
        return "Grid inputs must be vectors or the output of MESHGRID.";
    case Message::gridTooFewPoints:
        return "Interpolation requires at least two sample points in each dimension.";
    case Message::gridSizeMismatch:
        return "The lengths of X and Y must match the size of Z.";
    case Message::gridNotIncreasing:
        return "Grid values must be strictly increasing.";
    case Message::interpLengthMismatch:
        return "X and Y must be of the same length.";
    case Message::interpTooFewPoints:
        return "A minimum of two data points is required.";
    case Message::interpNaNAbscissa:
        return "NaN is not an appropriate value for X.";
    case Message::interpNotMonotonic:
        return "The data abscissae must be distinct and strictly monotonic.";
    case Message::outOfRangeInputs:
        return "*** Error: Inputs outside bounds of test data *** \n";
    case Message::outOfRangeRow:
        return "*** Error: Check input file - row number 1 *** \n";
    }
    return "";
}

namespace {

// snprintf into a string sized by a first pass, so that every format of the
// table is rendered exactly as the C library renders it.
template <class... Args>
std::string format(const char* pattern, Args... args)
{
    const int length = std::snprintf(nullptr, 0, pattern, args...);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, args...);
    return text;
}

}  // namespace

std::string complexDomainMessage(const char* function)
{
    return format("Domain error. To compute complex results from real x, use '%.*s(complex(x))'.",
                  4, function);
}

std::string outOfRangeNotice()
{
    return std::string(messageText(Message::outOfRangeInputs)) + "\n" +
           messageText(Message::outOfRangeRow);
}

std::string boundsMessage(int index, int low, int high, const char* arrayName)
{
    if (low == 0) {
        ++index;
        ++high;
        low = 1;
    }
    if (arrayName == nullptr || arrayName[0] == '\0') {
        return format("Index exceeds array dimensions. Index value %d exceeds valid range [%d-%d].",
                      index, low, high);
    }
    return format(
        "Index exceeds array dimensions. Index value %d exceeds valid range [%d-%d] for array '%s'.",
        index, low, high, arrayName);
}

std::string plainReport(const std::string& reportText)
{
    // the texts of the numeric library: the table's, and the beginnings of
    // those formatted with arguments
    const auto isLibraryText = [](const std::string& line) {
        for (int m = 0; m <= static_cast<int>(Message::outOfRangeRow); ++m) {
            std::string text = messageText(static_cast<Message>(m));
            text = text.substr(0, text.find('\n'));
            if (!text.empty() && line.rfind(text, 0) == 0) {
                return true;
            }
        }
        for (const char* start : {"Domain error.", "Index exceeds array dimensions.",
                                  "Exiting to prevent memory corruption.",
                                  "For code generation,", "The loop variable of class"}) {
            if (line.rfind(start, 0) == 0) {
                return true;
            }
        }
        return line.find(" is not greater than or equal to zero.") != std::string::npos;
    };
    std::vector<std::string> kept;
    std::string place;
    std::size_t start = 0;
    while (start < reportText.size()) {
        std::size_t end = reportText.find('\n', start);
        if (end == std::string::npos) {
            end = reportText.size();
        }
        const std::string line = reportText.substr(start, end - start);
        start = end + 1;
        // "Error in <routine> (line <n>)", the last line
        if (line.rfind("Error in ", 0) == 0 && line.back() == ')') {
            const std::size_t open = line.rfind(" (line ");
            if (open != std::string::npos) {
                place = "in " + line.substr(9, open - 9) + ", line " +
                        line.substr(open + 7, line.size() - open - 8);
                continue;
            }
        }
        if (!line.empty() && !isLibraryText(line)) {
            kept.push_back(line);
        }
    }
    std::string words;
    for (const std::string& line : kept) {
        words += (words.empty() ? "" : "; ") + line;
    }
    if (words.empty()) {
        words = "a step of the computation failed";
    }
    return place.empty() ? words : words + " (" + place + ")";
}

void raise(Message message, Location where)
{
    throw Report("", messageText(message), where.routine, where.line);
}

void raiseOwnError(std::string text)
{
    throw Report(std::move(text), messageText(Message::errorCall), "error", 24);
}

void raiseBoundsError(int index, int low, int high, const BoundsSite& site)
{
    throw Report("", boundsMessage(index, low, high, site.arrayName), site.routine, site.line);
}

void raiseSqrtDomainError()
{
    throw Report("", complexDomainMessage("sqrt"), "sqrt", 13);
}

void raiseAcosDomainError()
{
    throw Report("", complexDomainMessage("acos"), "acos", 14);
}

void raisePowerDomainError()
{
    raise(Message::powerDomain, {"fltpower", 82});
}

void raiseNegativeValue(double value, Location where)
{
    throw Report("",
                 format("Value %g is not greater than or equal to zero.\n"
                        "Exiting to prevent memory corruption.",
                        value),
                 where.routine, where.line);
}

void raiseTooManyOpenFiles(int maxFiles, Location where)
{
    throw Report("", format("For code generation, maximum number of open files is %d.", maxFiles),
                 where.routine, where.line);
}

void raiseLoopOverflow(Location where)
{
    throw Report("",
                 format("The loop variable of class %.*s might overflow on the last iteration of "
                        "the for loop. This could lead to an infinite loop.",
                        5, "int32"),
                 where.routine, where.line);
}

void raiseStepLimit(const char* integration, std::size_t steps, Location where)
{
    throw Report("",
                 format("The %s did not end within its limit of %zu steps.", integration, steps),
                 where.routine, where.line);
}

void raiseTimeLimit(const char* integration, double seconds, Location where)
{
    throw Report("",
                 format("The %s did not end within its limit of %g s of simulated time.",
                        integration, seconds),
                 where.routine, where.line);
}

void raiseNonFiniteResult(const std::string& quantity, Location where)
{
    throw Report("", "The shot ended with a value that is not finite: " + quantity + ".",
                 where.routine, where.line);
}

}  // namespace arcwell::runtime
