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
#include <sys/stat.h>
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
using arcwell::testing::stdoutRedirection;
using arcwell::testing::unwritableStdout;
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
        command += " <'" + in.string() + "'" +
                   stdoutRedirection(dir, stdoutTo.empty() ? out.string() : stdoutTo) + " 2>'" +
                   err.string() + "'";
        const int raw = std::system(command.c_str());
        Outcome result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = stdoutTo.empty() ? slurp(out) : "";
        result.err = slurp(err);
        return result;
    }
};

// Builds a header and count rows that all stay within the limits: ball speed runs from 90 to 189,
// launch from 8 to 32 and back spin from 2000 to 7513 (2000 + 37 * 149). The date is quoted and
// contains a comma, so a reader that splits on bare commas would see seven fields in place of six.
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
    // The signal goes once the file beside the output holds 100 finished
    // rows: the batch is running, listening for it, and well into the 20000
    // rows. The file is unnamed where the system allows, so it is read
    // through the process's open files.
    const auto rowsWritten = [&]() -> std::size_t {
        std::error_code error;
        const auto fds = std::filesystem::path("/proc") / std::to_string(pid) / "fd";
        for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
            const std::string file = std::filesystem::read_symlink(entry.path(), error).string();
            if (file.rfind(dir.path().string() + "/", 0) == 0 &&
                (file.find("/#") != std::string::npos ||
                 file.find("/.out.csv.") != std::string::npos)) {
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
    // The input by its own path, the same file through a symbolic link, and a table the run reads
    // from the data directory.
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
    const Outcome full = run({"batch", "-"}, csv, "", unwritableStdout);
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

namespace {

// Files in the scratch directory other than the test's own: a file left
// beside an output would show here.
std::vector<std::string> strayFiles(const std::filesystem::path& directory)
{
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name[0] == '.') {
            stray.push_back(name);
        }
    }
    return stray;
}

}  // namespace

// Whatever stands at OUT: a plain file is replaced whole (its permissions
// kept), a symbolic link's target replaced with the link kept, a file with
// two names written through both, a FIFO written into for its reader,
// /dev/stdout into the file standard output is, and the commands that write
// files (batch -o, shot --path, view -o, plot -o) all alike. Nothing is left
// beside.
TEST_F(Batch, OutputsAreWrittenIntoWhatStandsAtOut)
{
    const auto input = dir.write("in.csv", shotsCsv(3));
    const Outcome expected = run({"batch", input.string()});
    ASSERT_EQ(expected.status, 0) << expected.err;

    const auto plain = dir.write("plain.csv", "old\n");
    std::filesystem::permissions(plain, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::owner_write |
                                            std::filesystem::perms::group_read);
    const auto target = dir.write("target.csv", "old\n");
    const auto link = dir.path() / "link.csv";
    std::filesystem::create_symlink("target.csv", link);
    const auto first = dir.write("first.csv", "old\n");
    const auto second = dir.path() / "second.csv";
    std::filesystem::create_hard_link(first, second);

    struct Case {
        const char* name;
        std::filesystem::path out;
        std::vector<std::filesystem::path> holding;  // the names that hold the results after
    };
    const Case cases[] = {
        {"missing", dir.path() / "new.csv", {dir.path() / "new.csv"}},
        {"plain", plain, {plain}},
        {"symlink", link, {target, link}},
        {"hardLink", second, {first, second}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run({"batch", input.string(), "-o", c.out.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        for (const auto& name : c.holding) {
            EXPECT_EQ(slurp(name), expected.out) << name;
        }
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::hard_link_count(first), 2u);
    EXPECT_EQ(std::filesystem::status(plain).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);

    // a FIFO stays one, and its reader gets the rows
    const auto fifo = dir.path() / "rows.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string read;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        read.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    const Outcome throughFifo = run({"batch", input.string(), "-o", fifo.string()});
    reader.join();
    EXPECT_EQ(throughFifo.status, 0) << throughFifo.err;
    EXPECT_EQ(read, expected.out);
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);

    // a link to /proc/self/fd/1 (what /dev/stdout is, named here so that a
    // fault replaces nothing outside this directory) names the open file
    // standard output is: written into
    const auto streamed = dir.path() / "streamed.csv";
    const auto stdoutLink = dir.path() / "stdout-link";
    std::filesystem::create_symlink("/proc/self/fd/1", stdoutLink);
    const Outcome viaStdout =
        run({"batch", input.string(), "-o", stdoutLink.string()}, "", "", streamed.string());
    EXPECT_EQ(viaStdout.status, 0) << viaStdout.err;
    EXPECT_EQ(slurp(streamed), expected.out);

    // the other writers through a link alike
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"shot", "--ball-speed", "150", "--launch", "12", "--back-spin", "3000", "--path",
              (dir.path() / "path.json").string()},
             {"view", input.string(), "-o", (dir.path() / "page.html").string()},
             {"plot", "--csv", input.string(), "-o", (dir.path() / "plot.svg").string()}}) {
        const std::string file = args.back();
        const std::string real = file + ".real";
        dir.write(std::filesystem::path(real).filename().string(), "old\n");
        std::filesystem::remove(file);
        std::filesystem::create_symlink(std::filesystem::path(real).filename(), file);
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << args.front() << ": " << r.err;
        EXPECT_TRUE(std::filesystem::is_symlink(file)) << args.front();
        EXPECT_GT(std::filesystem::file_size(real), 100u) << args.front();
    }
    EXPECT_EQ(strayFiles(dir.path()), std::vector<std::string>{});
}

// A write that fails (a full file system: a tiny tmpfs mounted in the
// scratch directory, where that is allowed) is status 1 naming the file and
// the system's reason, and the old content stays, for every writer.
TEST_F(Batch, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    const auto mount = dir.path() / "small";
    std::filesystem::create_directory(mount);
    const std::string mountCommand = "mount -t tmpfs -o size=16k tmpfs '" + mount.string() +
                                     "' 2>/dev/null";
    if (std::system(mountCommand.c_str()) != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    struct Unmount {
        std::string path;
        ~Unmount() { std::system(("umount '" + path + "'").c_str()); }
    } unmount{mount.string()};

    const auto input = dir.write("in.csv", shotsCsv(300));
    const std::string out = (mount / "out.txt").string();
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"batch", input.string(), "-o", out},
             {"shot", "--ball-speed", "150", "--launch", "12", "--back-spin", "3000", "--path",
              out + ".json"},
             {"view", input.string(), "-o", out + ".html"}}) {
        const std::string file = args.back();
        {
            std::ofstream old(file);
            old << "old\n";
        }
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 1) << args.front() << ": " << r.err;
        EXPECT_NE(r.err.find("cannot write " + file + ": No space left on device"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(slurp(file), "old\n") << args.front();
        EXPECT_EQ(strayFiles(mount), std::vector<std::string>{});
    }
}

// A batch longer than the rows it holds at once reads as one: line numbers
// of the input in the error column, a quoted field with line ends across a
// piece's border, JSON Lines alike, each row the same as run on its own.
TEST_F(Batch, ALongBatchIsReadInPiecesAsOne)
{
    std::string csv = "name,ball-speed,launch,back-spin\n";
    std::string jsonl;
    std::vector<std::size_t> lineOfRow;  // 1-based input line of each row
    std::size_t line = 2;
    for (int k = 0; k < 9000; ++k) {
        lineOfRow.push_back(line);
        const bool multiLine = k % 1000 == 999;  // a name over two lines, near each border
        const std::string speed = k == 8500 ? "fast" : std::to_string(100 + k % 90);
        csv += (multiLine ? "\"two\nlines\"" : "r" + std::to_string(k)) + "," + speed + ",12,3000\n";
        line += multiLine ? 2 : 1;
        jsonl += "{\"name\":\"r" + std::to_string(k) + "\",\"ball_speed\":" +
                 (k == 8500 ? "\"fast\"" : speed) + ",\"launch\":12,\"back_spin\":3000}\n";
    }
    const auto csvFile = dir.write("long.csv", csv);
    const auto jsonFile = dir.write("long.jsonl", jsonl);
    const Outcome fromCsv = run({"batch", csvFile.string()});
    EXPECT_EQ(fromCsv.status, 2) << fromCsv.err;
    const Outcome fromJson = run({"batch", jsonFile.string(), "--format", "jsonl"});
    EXPECT_EQ(fromJson.status, 2) << fromJson.err;
    const auto jsonRows = completeLinesOf(fromJson.out);
    ASSERT_EQ(jsonRows.size(), 9000u);
    const json bad = json::parse(jsonRows[8500]);
    EXPECT_EQ(bad["error"].get<std::string>().rfind("line 8501: ", 0), 0u) << bad.dump();
    EXPECT_NE(fromCsv.out.find("line " + std::to_string(lineOfRow[8500]) + ": ball-speed: 'fast'"),
              std::string::npos);

    // the rows about each border, run on their own
    for (const std::size_t k : {4094u, 4095u, 4096u, 4097u, 8191u, 8192u}) {
        const json alone = json::parse(
            run({"batch", "-", "--format", "jsonl"},
                "{\"name\":\"r" + std::to_string(k) + "\",\"ball_speed\":" +
                    std::to_string(100 + k % 90) + ",\"launch\":12,\"back_spin\":3000}\n")
                .out);
        EXPECT_EQ(json::parse(jsonRows[k]), alone) << k;
    }
    // every CSV row once, in order, the multi-line names whole
    EXPECT_EQ(std::count(fromCsv.out.begin(), fromCsv.out.end(), '\n'), 9001 + 9);
    EXPECT_NE(fromCsv.out.find("\"two\nlines\","), std::string::npos);
}

// Where the file beside OUT has a name (a file system without unnamed files),
// a signal that would end the program without running its code (SIGHUP here;
// a batch handles SIGINT and SIGTERM itself) still removes it, and OUT stays.
TEST_F(Batch, ASignalLeavesNoFileBesideOut)
{
    const auto input = dir.write("many.csv", shotsCsv(20000));
    const auto output = dir.write("out.csv", "what was here before\n");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("ARCWELL_TEST_NAMED_TEMPORARY", "1", 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::execl(ARCWELL_PROGRAM, ARCWELL_PROGRAM, "batch", input.c_str(), "-o", output.c_str(),
                "--jobs", "2", "--data", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto besideOut = [&] {
        return !strayFiles(dir.path()).empty();
    };
    for (int tries = 0; tries < 1000 && !besideOut(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(besideOut()) << "the named file beside OUT";
    ::kill(pid, SIGHUP);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
    EXPECT_EQ(strayFiles(dir.path()), std::vector<std::string>{});
    EXPECT_EQ(slurp(output), "what was here before\n");
}

