// Exported reporters and numeric functions. The reporters build the same Report
// the core throws and hand it to the one renderer, so a host sees one layout.
#include <cstdio>

#include "Arcwell.h"
#include "runtime/nonFiniteMath.h"
#include "runtime/raise.h"
#include "runtime/renderReport.h"

using arcwell::runtime::Message;
using arcwell::runtime::messageText;
using arcwell::runtime::renderReportAndAbort;
using arcwell::runtime::Report;

namespace {

[[noreturn]] void report(Message message, const char* routine, int32_T line)
{
    renderReportAndAbort(Report("", messageText(message), routine, line));
}

}  // namespace

extern "C" {

ARCWELL_API void rtErrorWithMessageID(const char* routine, int32_T line)
{
    report(Message::fileOperationNotImplemented, routine, line);
}

ARCWELL_API void b_rtErrorWithMessageID(const char* routine, int32_T line)
{
    report(Message::invalidFileIdentifier, routine, line);
}

ARCWELL_API void c_rtErrorWithMessageID(const char* routine, int32_T line)
{
    report(Message::invalidFileIdentifierSlot, routine, line);
}

ARCWELL_API void d_rtErrorWithMessageID(const char* routine, int32_T line)
{
    report(Message::errorCall, routine, line);
}

ARCWELL_API void g_rtErrorWithMessageID(const char* routine, int32_T line)
{
    report(Message::powerDomain, routine, line);
}

ARCWELL_API void t_rtErrorWithMessageID(const char* function, const char* routine, int32_T line)
{
    renderReportAndAbort(
        Report("", arcwell::runtime::complexDomainMessage(function), routine, line));
}

ARCWELL_API void rtDynamicBoundsError(int32_T index, int32_T lowBound, int32_T highBound,
                                      const rtBoundsCheckInfo* site)
{
    renderReportAndAbort(
        Report("", arcwell::runtime::boundsMessage(index, lowBound, highBound, site->aName),
               site->fName, site->lineNo));
}

ARCWELL_API void rtReportErrorLocation(const char* routine, int32_T line)
{
    std::fprintf(stderr, "Error in %s (line %d)", routine, line);
    std::fprintf(stderr, "\n");
}

ARCWELL_API boolean_T rtIsNullOrEmptyString(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

ARCWELL_API real_T rt_atan2d_snf(real_T y, real_T x)
{
    return arcwell::runtime::rt_atan2d_snf(y, x);
}

ARCWELL_API real_T rt_powd_snf(real_T base, real_T exponent)
{
    return arcwell::runtime::rt_powd_snf(base, exponent);
}

ARCWELL_API real_T rt_roundd_snf(real_T u)
{
    return arcwell::runtime::rt_roundd_snf(u);
}

}  // extern "C"
