// The one place that writes a report to the standard streams and stops the
// process, and the guard that every exported entry point runs its body in, so
// that no C++ exception ever reaches a C host.
#pragma once

#include "runtime/Report.h"

namespace arcwell::runtime {

// Standard output part (if any) with "%s\n" and a flush; then message, "\n",
// "Error in %s (line %d)", "\n" on standard error, a flush, and abort.
[[noreturn]] void renderReportAndAbort(const Report& report);

// Last resort for a failure that carries no report (out of memory, a bug).
[[noreturn]] void abortWithoutReport(const char* what);

template <class Body>
void atBoundary(Body&& body) noexcept
{
    try {
        body();
    } catch (const Report& report) {
        renderReportAndAbort(report);
    } catch (const std::exception& failure) {
        abortWithoutReport(failure.what());
    } catch (...) {
        abortWithoutReport("unknown exception");
    }
}

}  // namespace arcwell::runtime
