#include "runtime/renderReport.h"

#include <cstdio>
#include <cstdlib>

namespace arcwell::runtime {

void renderReportAndAbort(const Report& report)
{
    if (!report.standardOutput().empty()) {
        std::printf("%s\n", report.standardOutput().c_str());
        std::fflush(stdout);
    }
    // One formatted write per piece: a host that reads the stream as it comes
    // sees the message, its newline and the location line as separate writes.
    std::fprintf(stderr, "%s", report.message().c_str());
    std::fprintf(stderr, "\n");
    std::fprintf(stderr, "Error in %s (line %d)", report.routine().c_str(), report.line());
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    std::abort();
}

void abortWithoutReport(const char* what)
{
    std::fprintf(stderr, "Arcwell: internal failure: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace arcwell::runtime
