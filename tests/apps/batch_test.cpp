// `arcwell batch` as a pipeline stage and as a long run: standard input and
// output, JSON Lines, columns carried through, and what is left when it is
// interrupted, refused or starved of threads. Real processes, bounded waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "arcwell/model.hpp"
#include "io/csvReader.h"
#include "io/viewRows.h"
#include "testing/syntheticTables.h"
#include "testing/programOutput.h"

namespace {

using arcwell::testing::Outcome;
using arcwell::testing::slurp;
using arcwell::testing::completeLinesOf;

using arcwell::testing::ScratchDirectory;
using nlohmann::json;

class Batch : public ::testing::Test {
protected:
    ScratchDirectory dir;
    std::filesystem::path data;

    void SetUp() override
    {
        using namespace arcwell::testing;
        data = dir.path() / "data";
        std::filesystem::create_directory(data);
        dir.write("data/grnd.bin", groundFile(8, {groundFileRow(5, firmFairway())}));
        dir.write("data/aero.bin", aeroFileOf(syntheticAeroTable()));
    }

    // The program with `args` (and --data), standard input from `input` when
    // given; `environment` is put before the command.
    Outcome run(const std::vector<std::string>& args, const std::string& input = "",
                const std::string& environment = "", const std::string& stdoutTo = "") const
    {
        std::string command = environment + " '" + std::string(ARCWELL_PROGRAM) + "'";
        for (const std::string& arg : args) {
            command += " '" + arg + "'";
        }
        command += " --data '" + data.string() + "'";
        const auto in = dir.write("stdin", input);
        const auto out = dir.path() / "stdout";
        const auto err = dir.path() / "stderr";
        command += " <'" + in.string() + "' >'" + (stdoutTo.empty() ? out.string() : stdoutTo) +
                   "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        Outcome result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = stdoutTo.empty() ? slurp(out) : "";
        result.err = slurp(err);
        return result;
    }
};

std::string shotsCsv(int count)
{
    std::string csv = "club,ball-speed,launch,back-spin,side-spin,date\n";
    for (int k = 0; k < count; ++k) {
        csv += "C" + std::to_string(k % 14) + "," + std::to_string(90 + k % 100) + "," +
               std::to_string(8 + k % 25) + "," + std::to_string(2000 + 37 * (k % 150)) + "," +
               std::to_string(-500 + 10 * (k % 100)) + ",\"2026-01-0" + std::to_string(1 + k % 9) +
               ", range\"\n";
    }
    return csv;
}

TEST_F(Batch, StandardStreamsBothFormatsColumnsCarried)
{
    const std::string csv = shotsCsv(5);
    const Outcome plain = run({"batch", "-"}, csv);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const auto rows = completeLinesOf(plain.out);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].rfind("club,ball-speed,launch,back-spin,side-spin,date,carry [yd],total [yd],",
                            0),
              0u)
        << rows[0];
    EXPECT_EQ(rows[1].rfind("C0,90,8,2000,-500,\"2026-01-01, range\",", 0), 0u) << rows[1];
    EXPECT_EQ(rows[0].find("k1"), std::string::npos) << "the core values only with --raw";

    // JSON Lines out, then its results back in and out again: the same
    // numbers, the carried keys as they were
    const Outcome lines = run({"batch", "-", "--format", "jsonl"}, csv);
    ASSERT_EQ(lines.status, 0) << lines.err;
    const auto objects = completeLinesOf(lines.out);
    ASSERT_EQ(objects.size(), 5u);
    std::string again;
    for (const std::string& line : objects) {
        const json object = json::parse(line);
        EXPECT_EQ(object["club"].get<std::string>().front(), 'C');
        EXPECT_EQ(object["schema_version"], 1);
        EXPECT_EQ(object["units"]["result"]["carry"], "yd");
        again += line + "\n";
    }
    const Outcome round = run({"batch", "-"}, again);
    ASSERT_EQ(round.status, 0) << round.err;
    const auto roundObjects = completeLinesOf(round.out);
    ASSERT_EQ(roundObjects.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        const json before = json::parse(objects[k]);
        const json after = json::parse(roundObjects[k]);
        EXPECT_EQ(after["date"], before["date"]);
        EXPECT_EQ(after["inputs"], before["inputs"]);
        EXPECT_EQ(after["result"], before["result"]) << "numbers keep every bit";
    }

    const Outcome bad = run({"batch", "-"},
                            "{\"ball_speed\":150,\"launch\":12,\"back_spin\":3000}\nnot json\n");
    EXPECT_EQ(bad.status, 2);
    const auto badRows = completeLinesOf(bad.out);
    ASSERT_EQ(badRows.size(), 2u);
    EXPECT_EQ(json::parse(badRows[1])["error"], "line 2: not JSON");
}

TEST_F(Batch, InterruptedRunKeepsExactlyTheFinishedRowsInOrder)
{
    const auto input = dir.write("many.csv", shotsCsv(20000));
    const auto output = dir.write("out.csv", "what was here before\n");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::execl(ARCWELL_PROGRAM, ARCWELL_PROGRAM, "batch", input.c_str(), "-o", output.c_str(),
                "--jobs", "2", "--data", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The signal goes once the temporary file beside the output holds 100
    // finished rows: the batch is running, listening for it, and well into
    // the 20000 rows.
    const auto rowsWritten = [&]() -> std::size_t {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename().string().rfind(".out.csv.", 0) == 0) {
                return completeLinesOf(slurp(entry.path())).size();
            }
        }
        return 0;
    };
    for (int tries = 0; tries < 3000 && rowsWritten() < 100; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << "the run should still have been going";

    const std::string kept = slurp(output);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), '\n') << "never a half line";
    const auto rows = completeLinesOf(kept);
    ASSERT_GE(rows.size(), 1u);
    const std::size_t k = rows.size() - 1;
    ASSERT_LT(k, 20000u);

    // exactly what a complete run of the first k rows writes
    const auto all = completeLinesOf(slurp(input));
    std::string prefix;
    for (std::size_t i = 0; i <= k; ++i) {
        prefix += all[i] + "\n";
    }
    const Outcome complete = run({"batch", "-"}, prefix);
    EXPECT_EQ(complete.out, kept);

    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 6u) << "data, many.csv, out.csv, stdin, stdout, stderr: no temporary left";
}

TEST_F(Batch, OutputThatIsAnInputIsRefusedUntouched)
{
    const std::string csv = shotsCsv(3);
    const auto input = dir.write("in.csv", csv);
    std::filesystem::create_symlink(input, dir.path() / "link.csv");
    for (const auto& output : {input, dir.path() / "link.csv", data / "aero.bin"}) {
        const std::string before = slurp(output);
        const Outcome r = run({"batch", input.string(), "-o", output.string()});
        EXPECT_EQ(r.status, 2) << output;
        EXPECT_NE(r.err.find("is one of the inputs"), std::string::npos) << r.err;
        EXPECT_EQ(slurp(output), before) << output;
    }
}

// Threads that cannot start are the runner's (tests/api/forEachShot_test.cpp).
TEST_F(Batch, AWriteThatFailsIsStatusOne)
{
    const std::string csv = shotsCsv(40);
    const Outcome full = run({"batch", "-"}, csv, "", "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("cannot write standard output"), std::string::npos) << full.err;
}

}  // namespace

// The condition flags hold for every row without that column, and a row's own
// column wins: each row is the single shot with the same inputs, to the bit.
TEST_F(Batch, ConditionFlagsAreTheDefaultsOfEveryRow)
{
    const std::string csv = "ball-speed,launch,back-spin,temperature\n"
                            "150,12,3000,\n"
                            "150,12,3000,40\n";
    const Outcome batch = run({"batch", "-", "--format", "jsonl", "--precision", "fast",
                               "--altitude", "5280", "--temperature", "90", "--wind-speed", "8"},
                              csv);
    ASSERT_EQ(batch.status, 0) << batch.err;
    const auto rows = completeLinesOf(batch.out);
    ASSERT_EQ(rows.size(), 2u);
    const char* temperatures[] = {"90", "40"};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Outcome shot = run({"shot", "--ball-speed", "150", "--launch", "12", "--back-spin",
                                  "3000", "--precision", "fast", "--altitude", "5280",
                                  "--temperature", temperatures[k], "--wind-speed", "8", "--json"});
        ASSERT_EQ(shot.status, 0) << shot.err;
        const json single = json::parse(shot.out)["result"];
        const json row = json::parse(rows[k])["result"];
        EXPECT_EQ(row["total"], single["total"]) << "row " << k;
        EXPECT_EQ(row["carry"], single["carry"]) << "row " << k;
    }
    EXPECT_NE(json::parse(rows[0])["result"]["carry"], json::parse(rows[1])["result"]["carry"]);
}

// A session written by batch, in either format, is read back by view as the
// shots it was: simulated again, every result field has the bits batch wrote.
TEST_F(Batch, ASessionWrittenByBatchReadsBackInViewWithEqualNumbers)
{
    const std::string session =
        "name,Club,Ball Speed (mph),Launch Angle (°),H. Launch Angle (°),Total Spin (RPM),"
        "Spin Axis (°),Back Spin,Side Spin,units,Date\n"
        "D1,Driver,160,11,1.5,2800,-4,2793,-195,,2027-01-02\n"
        "I7,7 iron,118,16.5,-1,6900,3,6890,361,metric,2027-01-02\n"
        "W,Wedge,88,28,0,9200,0,9200,0,,2027-01-02\n";
    const arcwell::Tables tables(data / "aero.bin", data / "grnd.bin");
    const arcwell::Units fileUnits = arcwell::Units::imperial;
    for (const std::string format : {"csv", "jsonl"}) {
        SCOPED_TRACE(format);
        const auto written = dir.path() / ("session." + format);
        const Outcome batch = run({"batch", "-", "-o", written.string()}, session);
        ASSERT_EQ(batch.status, 0) << batch.err;
        const auto rows = arcwell::app::readViewRows(written);
        ASSERT_EQ(rows.size(), 3u);

        // what batch wrote of each row: every field (a CSV in its header's units)
        std::vector<std::vector<std::pair<std::string, double>>> wrote(3);
        if (format == "csv") {
            const auto table = arcwell::app::parseCsv(slurp(written), written.string());
            for (std::size_t r = 0; r < 3; ++r) {
                for (const arcwell::ResultField& field : arcwell::resultFields()) {
                    const std::string column = arcwell::resultColumn(field, fileUnits);
                    const auto at = std::find(table.header.begin(), table.header.end(), column);
                    ASSERT_NE(at, table.header.end()) << column;
                    const auto& cell = table.records[r].fields[at - table.header.begin()];
                    wrote[r].emplace_back(field.keyword, std::strtod(cell.c_str(), nullptr));
                }
            }
        } else {
            const auto lines = completeLinesOf(slurp(written));
            ASSERT_EQ(lines.size(), 3u);
            for (std::size_t r = 0; r < 3; ++r) {
                const json line = json::parse(lines[r]);
                EXPECT_EQ(line["schema_version"], arcwell::resultSchemaVersion);
                EXPECT_EQ(line["Date"], "2027-01-02") << "carried";
                for (const auto& [key, value] : line["result"].items()) {
                    wrote[r].emplace_back(key, value.get<double>());
                }
            }
        }
        for (std::size_t r = 0; r < 3; ++r) {
            ASSERT_TRUE(rows[r].input) << rows[r].error;
            const arcwell::Result again = arcwell::simulate(*rows[r].input, tables);
            ASSERT_EQ(wrote[r].size(), arcwell::resultFields().size());
            for (const auto& [keyword, value] : wrote[r]) {
                const arcwell::ResultField& field = *arcwell::findResultField(keyword);
                const double want = format == "csv" ? arcwell::convertUnits(field.value(again),
                                                                            field.quantity,
                                                                            again.units, fileUnits)
                                                    : field.value(again);
                EXPECT_EQ(value, want == 0.0 ? 0.0 : want) << rows[r].name << " " << keyword;
            }
        }
        EXPECT_EQ(rows[0].name, "D1");
        EXPECT_EQ(rows[1].input->units, arcwell::Units::metric);
    }
}
