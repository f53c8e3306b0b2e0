// Checks on the Report a failed check throws: the core is tested through the
// exception, with the exact message, routine and line, instead of dying.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/Report.h"

namespace arcwell::testing {

// The report that `body` throws, or nothing when it returns normally.
template <class Body>
std::optional<runtime::Report> reportFrom(Body&& body)
{
    try {
        body();
    } catch (const runtime::Report& report) {
        return report;
    }
    return std::nullopt;
}

inline const char* errorCallMessage()
{
    return "Detected a run-time error from a call to the function ASSERT or ERROR, but unable to "
           "report the details in standalone code. To see the error message, generate and execute "
           "a MEX function.";
}

}  // namespace arcwell::testing

namespace arcwell::testing {

// A report with this message and routine, and nothing for standard output:
// the report, for its line to be checked, or nullptr after a failure.
inline const runtime::Report* expectReportOf(const std::optional<runtime::Report>& report,
                                              const std::string& message,
                                              const std::string& routine, const char* statement)
{
    if (!report) {
        ADD_FAILURE() << "expected a report from: " << statement;
        return nullptr;
    }
    EXPECT_EQ(report->standardOutput(), "");
    EXPECT_EQ(report->message(), message);
    EXPECT_EQ(report->routine(), routine);
    return &*report;
}

}  // namespace arcwell::testing

// A report with this message, routine and line, and nothing for standard output.
#define EXPECT_REPORT(statement, expectedMessage, expectedRoutine, expectedLine)              \
    do {                                                                                      \
        const auto report_ = ::arcwell::testing::reportFrom([&] { statement; });              \
        if (const auto* r_ = ::arcwell::testing::expectReportOf(                              \
                report_, (expectedMessage), (expectedRoutine), #statement)) {                 \
            EXPECT_EQ(r_->line(), (expectedLine));                                            \
        }                                                                                     \
    } while (0)

// A report of the library's own checks (the bounds that mend what never
// ends): this message and routine, at a line of that routine's own (not 0).
#define EXPECT_REPORT_IN(statement, expectedMessage, expectedRoutine)                          \
    do {                                                                                      \
        const auto report_ = ::arcwell::testing::reportFrom([&] { statement; });              \
        if (const auto* r_ = ::arcwell::testing::expectReportOf(                              \
                report_, (expectedMessage), (expectedRoutine), #statement)) {                 \
            EXPECT_GT(r_->line(), 0);                                                         \
        }                                                                                     \
    } while (0)

// A routine's own error: its text for standard output, then the fixed error-call report.
#define EXPECT_OWN_ERROR(statement, expectedText)                                             \
    do {                                                                                      \
        const auto report_ = ::arcwell::testing::reportFrom([&] { statement; });              \
        if (!report_) {                                                                       \
            ADD_FAILURE() << "expected a report from: " #statement;                           \
        } else {                                                                              \
            EXPECT_EQ(report_->standardOutput(), (expectedText));                             \
            EXPECT_EQ(report_->message(), ::arcwell::testing::errorCallMessage());            \
            EXPECT_EQ(report_->routine(), "error");                                           \
            EXPECT_EQ(report_->line(), 24);                                                   \
        }                                                                                     \
    } while (0)
