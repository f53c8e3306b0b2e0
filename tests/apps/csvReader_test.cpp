#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/csvReader.h"
#include "io/exitStatus.h"

namespace {

using arcwell::app::parseCsv;

struct Expected {
    std::size_t line;
    std::vector<std::string> fields;
    std::string error;  // a part of the message, empty for a good record
};

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<std::string> header;
    std::vector<Expected> records;
};

class CsvRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvRead, RecordsFieldsLinesAndErrors)
{
    const ReadCase& c = GetParam();
    const auto table = parseCsv(c.text, "in.csv");
    EXPECT_EQ(table.header, c.header);
    ASSERT_EQ(table.records.size(), c.records.size());
    for (std::size_t k = 0; k < c.records.size(); ++k) {
        const auto& got = table.records[k];
        const auto& want = c.records[k];
        EXPECT_EQ(got.line, want.line) << "record " << k;
        if (want.error.empty()) {
            EXPECT_EQ(got.error, "") << "record " << k;
            EXPECT_EQ(got.fields, want.fields) << "record " << k;
        } else {
            EXPECT_NE(got.error.find(want.error), std::string::npos)
                << "record " << k << ": " << got.error;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRead,
    ::testing::Values(
        ReadCase{
            "plain_lf", "a,b\n1,2\n3,4\n", {"a", "b"}, {{2, {"1", "2"}, ""}, {3, {"3", "4"}, ""}}},
        ReadCase{"crlf_and_no_final_line_end",
                 "a,b\r\n1,2\r\n3,4",
                 {"a", "b"},
                 {{2, {"1", "2"}, ""}, {3, {"3", "4"}, ""}}},
        ReadCase{"byte_order_mark_and_blank_names_trimmed",
                 "\xEF\xBB\xBF a ,b\n1,2\n",
                 {"a", "b"},
                 {{2, {"1", "2"}, ""}}},
        // blank lines are skipped, but still counted for the line numbers
        ReadCase{"blank_lines",
                 "\na,b\n\n1,2\n\r\n3,4\n\n",
                 {"a", "b"},
                 {{4, {"1", "2"}, ""}, {6, {"3", "4"}, ""}}},
        ReadCase{"empty_fields_kept",
                 "a,b,c\n,,\n1,,3\n",
                 {"a", "b", "c"},
                 {{2, {"", "", ""}, ""}, {3, {"1", "", "3"}, ""}}},
        ReadCase{
            "quoted_comma_quote_and_line_end",
            "a,b\n\"x,y\",\"say \"\"hi\"\"\"\n\"two\nlines\",2\n4,5\n",
            {"a", "b"},
            {{2, {"x,y", "say \"hi\""}, ""}, {3, {"two\nlines", "2"}, ""}, {5, {"4", "5"}, ""}}},
        ReadCase{"field_count_differs",
                 "a,b\n1\n1,2,3\n4,5\n",
                 {"a", "b"},
                 {{2, {}, "1 fields where the header has 2"},
                  {3, {}, "3 fields where the header has 2"},
                  {4, {"4", "5"}, ""}}},
        // a malformed record costs its own line only
        ReadCase{"stray_quotes",
                 "a,b\n1\"2,3\n\"1\"x,3\n4,5\n",
                 {"a", "b"},
                 {{2, {}, "a quote inside a field"},
                  {3, {}, "text after the closing quote"},
                  {4, {"4", "5"}, ""}}},
        ReadCase{"unclosed_quote_takes_the_rest",
                 "a,b\n1,2\n\"3,4\n5,6\n",
                 {"a", "b"},
                 {{2, {"1", "2"}, ""}, {3, {}, "not closed before the end of the file"}}},
        ReadCase{"header_only", "a,b\n", {"a", "b"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvHeader, FailsAsAWholeNamingTheLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "in.csv: no header row"},
        {"\n\r\n", "in.csv: no header row"},
        {"\na,,b\n", "in.csv:2: header: column 2 has no name"},
        {"a,b,a\n", "in.csv:1: header: column a appears twice"},
        {"a,\"b\n", "in.csv:1: header: a quoted field is not closed"},
    };
    for (const Case& c : cases) {
        try {
            parseCsv(c.text, "in.csv");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const arcwell::app::InputError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

}  // namespace
