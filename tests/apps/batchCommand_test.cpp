// `arcwell batch` on a file: row order, failed rows and the status they
// make, and output that does not depend on the threads.
#include "programFixture.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace {

using namespace arcwell::testing;

// Runs one file of good and bad rows, then checks the counts, the header layout and each output
// row. The arrays rows and launches are parallel to the input rows, so adding a row means
// extending both and the counts.
TEST_F(Program, BatchKeepsOrderReportsFailedRowsAndGoesOn)
{
    const auto input = dir.write("mixed.csv", "name,ball-speed,launch,back-spin,wind-speed\n"
                                              "\"Driver, new\",167,10.9,2686,\n"
                                              "too fast,250,10.9,2686,\n"
                                              "typo,150,1O.9,2686,\n"
                                              "short,150,10.9\n"
                                              "\n"
                                              "7 iron,120,16.3,7097,10\n");
    const auto output = dir.path() / "out.csv";
    const Outcome r =
        run({"batch", input.string(), "-o", output.string(), "--raw", "--data", data.string()});
    EXPECT_EQ(r.status, 2) << "a malformed row makes the batch's status 2";
    EXPECT_NE(r.err.find("3 of 5 rows failed"), std::string::npos) << r.err;

    const auto lines = linesOf(slurp(output));
    ASSERT_EQ(lines.size(), 6u);
    const auto header = cellsOf(lines[0]);
    const std::size_t named = arcwell::resultFields().size();
    // Columns run in this order: the 5 input columns, the named result fields, the raw summary
    // fields, then precision and error. The offsets 5 and 5 + named below depend on it.
    ASSERT_EQ(header.size(), 5u + named + arcwell::summaryFields.size() + 2);
    EXPECT_EQ(header[5], "carry [yd]");
    EXPECT_EQ(header[5 + named], "k1") << "--raw: the core values under their own names";
    EXPECT_EQ(header[header.size() - 2], "precision");
    EXPECT_EQ(header.back(), "error");

    struct Want {
        const char* name;
        bool simulated;
        const char* error;
    };
    const Want rows[] = {
        {"Driver, new", true, ""},
        {"too fast", false, "line 3: ball speed 250 mph is not below 200 mph"},
        {"typo", false, "line 4: launch: '1O.9' is not a number"},
        {"short", false, "line 5: 3 fields where the header has 5"},
        {"7 iron", true, ""},
    };
    // The failed rows hold empty launches only to keep the indexes aligned; the loop moves on
    // before it would use them.
    const arcwell::Launch launches[] = {
        {167.0, 10.9, 0.0, 2686.0, 0.0}, {}, {}, {}, {120.0, 16.3, 0.0, 7097.0, 0.0}};
    arcwell::Conditions windy;
    windy.windSpeed = 10.0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto cells = cellsOf(lines[i + 1]);
        ASSERT_EQ(cells.size(), header.size()) << lines[i + 1];
        EXPECT_EQ(cells[0], rows[i].name);
        // Searching back from position 0 can match only at the start, so this is a prefix test and
        // the cell may say more after the expected text.
        EXPECT_EQ(cells.back().rfind(rows[i].error, 0), 0u) << cells.back();
        EXPECT_EQ(cells[cells.size() - 2], rows[i].simulated ? "fast" : "") << rows[i].name;
        if (!rows[i].simulated) {
            EXPECT_EQ(cells[5], "") << rows[i].name;
            continue;
        }
        const auto want = expected(launches[i], i == 4 ? windy : arcwell::Conditions{}).summary;
        // The cell's text must parse back to the very same double, so rounding it for display
        // would fail here.
        EXPECT_TRUE(BitEq(std::strtod(cells[5].c_str(), nullptr), want.carryDist)) << cells[5];
        for (std::size_t k = 0; k < arcwell::summaryFields.size(); ++k) {
            // Each summary field pairs a column name with a pointer to member, so one index k
            // picks both the cell and the value it must hold.
            const double value = want.*arcwell::summaryFields[k].second;
            const std::string& cell = cells[5 + named + k];
            // Bits alone are too strict in two cases: a NaN read from text may carry other bits,
            // and a negative zero written as "0" reads back as positive zero.
            EXPECT_TRUE(BitEq(std::strtod(cell.c_str(), nullptr), value) ||
                        (std::isnan(value) && cell == "nan") || (value == 0.0 && cell == "0"))
                << rows[i].name << ": " << arcwell::summaryFields[k].first << " " << cell;
        }
    }
}

// The statuses of `batch --help`, by status: "2 some row is bad input (...)".
std::map<int, std::string> helpStatuses(std::string help)
{
    // The help may wrap in the middle of a clause; joining the lines lets a cause be found as one
    // phrase.
    std::replace(help.begin(), help.end(), '\n', ' ');
    const std::size_t start = help.find("Exit status: ");
    std::map<int, std::string> statuses;
    if (start == std::string::npos) {
        return statuses;
    }
    // 13 is the length of "Exit status: ". The sentence ends at the first full stop after it, so a
    // full stop inside a clause would cut off the rest.
    std::string sentence = help.substr(start + 13, help.find('.', start) - start - 13);
    // clauses start where a comma is followed by a status number
    std::size_t from = 0;
    // k goes one past the last character so that the final clause, which no comma follows, is
    // stored too.
    for (std::size_t k = 0; k <= sentence.size(); ++k) {
        const bool end = k == sentence.size() ||
                         (sentence.compare(k, 2, ", ") == 0 && k + 2 < sentence.size() &&
                          std::isdigit(static_cast<unsigned char>(sentence[k + 2])));
        if (end) {
            const std::string clause = sentence.substr(from, k - from);
            // atoi stops at the first character that is not a digit, so "128+N interrupted" is
            // filed under 128.
            statuses[std::atoi(clause.c_str())] = clause;
            from = k + 2;
        }
    }
    return statuses;
}

// Each case's status is the one the help gives for its cause.
TEST_F(Program, BatchStatusIsTheWorstRowsAndItsHeaderIsChecked)
{
    struct Case {
        const char* name;
        const char* csv;
        int status;
        const char* message;  // on standard error
        const char* cause;    // in the help's clause for the status
    };
    // An empty message is found in any text, so the "all good" case puts no demand on standard
    // error.
    const Case cases[] = {
        {"all good", "ball-speed,launch,back-spin\n150,12,3000\n140,14,4000\n", 0, "",
         "all rows simulated"},
        {"one out of range", "ball-speed,launch,back-spin\n150,12,3000\n150,12,12000\n", 2,
         "1 of 2 rows failed", "a value beyond its limits"},
        {"surface not in the table", "ball-speed,launch,back-spin,surface\n150,12,3000,8\n", 2,
         "1 of 1 rows failed", "bad input"},
        {"misspelt spin column, carried", "ball-speed,launch,bakspin\n150,12,3000\n", 2,
         "in.csv:1: no spin column", "malformed"},
        {"no header", "", 2, "in.csv: no header row", "malformed"},
    };
    const Outcome help = run({"batch", "--help"});
    ASSERT_EQ(help.status, 0);
    const std::map<int, std::string> statuses = helpStatuses(help.out);
    EXPECT_EQ(statuses.size(), 4u) << help.out;
    EXPECT_NE(statuses.count(128), 0u) << "128+N interrupted";
    for (const Case& c : cases) {
        // The name stays in.csv for each case because some expected messages contain it.
        const auto input = dir.write("in.csv", c.csv);
        const Outcome r = run({"batch", input.string(), "--data", data.string()});
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        const auto clause = statuses.find(r.status);
        // This has to be an ASSERT, as the next check dereferences the iterator.
        ASSERT_NE(clause, statuses.end()) << c.name << ": status " << r.status << " not in help";
        EXPECT_NE(clause->second.find(c.cause), std::string::npos)
            << c.name << ": the help says \"" << clause->second << "\"";
    }
}

TEST_F(Program, BatchOutputDoesNotDependOnTheThreads)
{
    std::string csv = "ball-speed,launch,back-spin,side-spin,wind-speed,wind-from\n";
    // The formulas vary every column while keeping the speeds from 60 to 177 mph, under the 200
    // mph limit, so the row added after the loop is the one meant to fail.
    for (int k = 0; k < 40; ++k) {
        csv += std::to_string(60 + 3 * k) + "," + std::to_string(8 + k % 20) + "," +
               std::to_string(2000 + 200 * k) + "," + std::to_string(-400 + 20 * k) + "," +
               std::to_string(k % 15) + "," + std::to_string(23 * k) + "\n";
    }
    csv += "250,10,3000,0,0,0\n";  // a failed row among them
    const auto input = dir.write("many.csv", csv);
    const Outcome one = run({"batch", input.string(), "--jobs", "1", "--data", data.string()});
    const Outcome eight = run({"batch", input.string(), "--jobs", "8", "--data", data.string()});
    // Without --jobs the program picks the number of threads itself.
    const Outcome all = run({"batch", input.string(), "--data", data.string()});
    EXPECT_EQ(one.status, 2);
    // One header, 40 generated rows and the failed one make 42 lines.
    EXPECT_EQ(linesOf(one.out).size(), 42u);
    EXPECT_EQ(one.out, eight.out);
    EXPECT_EQ(one.out, all.out);

    const Outcome zero = run({"batch", input.string(), "--jobs", "0", "--data", data.string()});
    EXPECT_EQ(zero.status, 2);
    EXPECT_NE(zero.err.find("1 or more"), std::string::npos) << zero.err;
    EXPECT_LT(zero.err.size(), 200u) << "no bound of 309 digits: " << zero.err;
}

}  // namespace
