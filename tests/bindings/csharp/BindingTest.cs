// The C# binding as a Unity or Mono host uses it, against the program: the
// same shots through Arcwell.cs and libarcwell_embed.so and through
// `arcwell shot --json` give the same doubles, and bad inputs the same
// refusals and messages.
//
// Usage: mono binding_test.exe ARCWELL DATA_DIR   (libarcwell_embed.so on LD_LIBRARY_PATH)
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.Numerics;
using System.Text.RegularExpressions;

static class BindingTest
{
    static string arcwell;
    static string data;
    static int failures;

    static void Expect(bool ok, string what)
    {
        if (!ok) {
            Console.Error.WriteLine("FAILED: " + what);
            ++failures;
        }
    }

    // The program's exit status, standard output and standard error.
    static int Run(string arguments, out string stdout, out string stderr)
    {
        var start = new ProcessStartInfo(arcwell, arguments + " --data \"" + data + "\"") {
            UseShellExecute = false, RedirectStandardOutput = true, RedirectStandardError = true,
        };
        using (Process process = Process.Start(start)) {
            var error = process.StandardError.ReadToEndAsync();
            stdout = process.StandardOutput.ReadToEnd();
            process.WaitForExit();
            stderr = error.Result;
            return process.ExitCode;
        }
    }

    // The numbers of one object of the JSON document, by name: the last
    // object of that name, as the units block that comes first repeats the
    // names with strings for values.
    static Dictionary<string, string> Numbers(string json, string objectName)
    {
        int start = json.LastIndexOf("\"" + objectName + "\": {", StringComparison.Ordinal);
        int end = json.IndexOf('}', start);
        var numbers = new Dictionary<string, string>();
        foreach (Match m in Regex.Matches(json.Substring(start, end - start),
                                          "\"(\\w+)\": (-?[0-9][0-9.eE+-]*)")) {
            numbers[m.Groups[1].Value] = m.Groups[2].Value;
        }
        return numbers;
    }

    // Whether the decimal text reads as exactly this double: its distance
    // from the double is at most half a unit in the last place. Mono's own
    // double.Parse is not correctly rounded (it misses by one unit in the
    // last place now and then), so the comparison is done in integers.
    static bool Names(string text, double value)
    {
        Match m = Regex.Match(text, "^(-?)([0-9]+)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?$");
        if (!m.Success || double.IsNaN(value) || double.IsInfinity(value)) {
            return false;
        }
        BigInteger digits = BigInteger.Parse(m.Groups[2].Value + m.Groups[3].Value);
        int exponent10 = (m.Groups[4].Success ? int.Parse(m.Groups[4].Value) : 0) -
                         m.Groups[3].Value.Length;
        if (value == 0.0) {
            return digits.IsZero;
        }
        if ((m.Groups[1].Value == "-") != (value < 0.0)) {
            return false;
        }
        long bits = BitConverter.DoubleToInt64Bits(Math.Abs(value));
        int biased = (int)(bits >> 52);
        long mantissa = bits & ((1L << 52) - 1);
        if (biased != 0) {
            mantissa |= 1L << 52;
        }
        int exponent2 = (biased != 0 ? biased : 1) - 1075;  // |value| = mantissa * 2^exponent2
        // 2 |digits 10^e10 - mantissa 2^e2| <= 2^e2, every side scaled to integers
        BigInteger text10 = digits, double2 = mantissa, ulp = 1;
        if (exponent10 >= 0) { text10 *= BigInteger.Pow(10, exponent10); }
        else { double2 *= BigInteger.Pow(10, -exponent10); ulp *= BigInteger.Pow(10, -exponent10); }
        if (exponent2 >= 0) { double2 <<= exponent2; ulp <<= exponent2; }
        else { text10 <<= -exponent2; }
        return 2 * BigInteger.Abs(text10 - double2) <= ulp;
    }

    struct Case
    {
        public string Name, Flags;
        public Arcwell.Launch Launch;
        public Arcwell.Conditions Conditions;
    }

    static List<Case> Shots()
    {
        var shots = new List<Case>();

        var drive = new Case { Name = "tour driver", Flags = "--ball-speed 167 --launch 10.9 --back-spin 2686",
                               Launch = Arcwell.Launch.Create(), Conditions = Arcwell.Conditions.Create() };
        drive.Launch.BallSpeed = 167.0; drive.Launch.LaunchAngle = 10.9; drive.Launch.BackSpin = 2686.0;
        shots.Add(drive);

        // The other spin form, a cross wind, another surface by name and the
        // fast precision.
        var iron = new Case {
            Name = "7 iron, spin axis, cross wind, soft fairway, fast",
            Flags = "--ball-speed 120 --launch 16.3 --direction -1.5 --total-spin 7097 --spin-axis 4.5" +
                    " --wind-speed 12 --wind-from 90 --surface soft-fairway --precision fast",
            Launch = Arcwell.Launch.Create(), Conditions = Arcwell.Conditions.Create() };
        iron.Launch.SpinForm = Arcwell.SpinForm.TotalSpinAndAxis;
        iron.Launch.BallSpeed = 120.0; iron.Launch.LaunchAngle = 16.3; iron.Launch.Direction = -1.5;
        iron.Launch.TotalSpin = 7097.0; iron.Launch.SpinAxis = 4.5;
        iron.Conditions.WindSpeed = 12.0; iron.Conditions.WindFrom = 90.0;
        iron.Conditions.SurfaceName = "soft-fairway"; iron.Conditions.Precision = Arcwell.Precision.Fast;
        shots.Add(iron);

        // Metric units, the surface by id, the air from a station pressure.
        var wedge = new Case {
            Name = "metric wedge on the green by id, station pressure, the default temperature",
            Flags = "--units metric --ball-speed 40 --launch 28 --back-spin 9000 --side-spin -300" +
                    " --pressure 950 --humidity 80 --surface 2",
            Launch = Arcwell.Launch.Create(), Conditions = Arcwell.Conditions.Create() };
        wedge.Launch.BallSpeed = 40.0; wedge.Launch.LaunchAngle = 28.0;
        wedge.Launch.BackSpin = 9000.0; wedge.Launch.SideSpin = -300.0;
        wedge.Conditions.Units = Arcwell.Units.Metric;
        wedge.Conditions.PressureForm = Arcwell.PressureForm.StationPressure;
        wedge.Conditions.Pressure = 950.0; wedge.Conditions.Humidity = 80.0;
        wedge.Conditions.SurfaceId = 2;
        shots.Add(wedge);
        return shots;
    }

    static void ShotsEqualTheProgram(Arcwell.Tables tables)
    {
        foreach (Case shot in Shots()) {
            Arcwell.Result result = tables.Simulate(shot.Launch, shot.Conditions);
            string json, stderr;
            int status = Run("shot --json --raw " + shot.Flags, out json, out stderr);
            Expect(status == 0, shot.Name + ": arcwell exited " + status + ": " + stderr);
            if (status != 0) {
                continue;
            }
            var named = new Dictionary<string, double> {
                {"carry", result.Carry}, {"total", result.Total},
                {"carry_offline", result.CarryOffline}, {"total_offline", result.TotalOffline},
                {"apex_height", result.ApexHeight}, {"apex_distance", result.ApexDistance},
                {"landing_angle", result.LandingAngle}, {"landing_speed", result.LandingSpeed},
                {"landing_spin", result.LandingSpin}, {"hang_time", result.HangTime},
                {"hops", result.Hops}, {"roll", result.Roll}, {"run", result.Run},
                {"air_density", result.AirDensity},
            };
            Dictionary<string, string> expected = Numbers(json, "result");
            foreach (KeyValuePair<string, double> field in named) {
                string text;
                Expect(expected.TryGetValue(field.Key, out text) && Names(text, field.Value),
                       string.Format("{0}: {1} is {2:R} through C#, {3} from arcwell", shot.Name,
                                     field.Key, field.Value, text));
            }
            Dictionary<string, string> raw = Numbers(json, "raw");
            int compared = 0;
            for (int k = 0; k < 37; ++k) {
                string text;
                if (raw.TryGetValue(Arcwell.Result.SummaryNames[k], out text)) {
                    ++compared;
                    Expect(Names(text, result.Summary[k]),
                           string.Format("{0}: summary {1} is {2:R} through C#, {3} from arcwell",
                                         shot.Name, Arcwell.Result.SummaryNames[k],
                                         result.Summary[k], text));
                }
            }
            Expect(compared >= 30, shot.Name + ": only " + compared + " summary values compared");
            Expect(Numbers(json, "inputs").ContainsKey("surface_id") &&
                   Names(Numbers(json, "inputs")["surface_id"], result.SurfaceId),
                   shot.Name + ": surface id " + result.SurfaceId);
            Expect(result.Precision == shot.Conditions.Precision && result.Units == shot.Conditions.Units,
                   shot.Name + ": the result's precision and units");

            // The path ends where the shot rests, after endIdx samples.
            Arcwell.ShotPath path;
            Arcwell.Result again = tables.Simulate(shot.Launch, shot.Conditions, out path);
            Expect(again.Total == result.Total, shot.Name + ": the shot with its path");
            Expect(path.Count == (int)result.Summary[11] && path.Count > 2,
                   shot.Name + ": " + path.Count + " path samples, endIdx " + result.Summary[11]);
            Expect(path.Phase[0] == Arcwell.Phase.Flight && path.T[0] == 0.0,
                   shot.Name + ": the path starts in flight at 0 s");
        }
    }

    // A refusal through the binding is the exception of its status, with the
    // program's message for the same flags (the program prefixes "arcwell: ").
    static void BadInputsAreRefusedAsTheProgramRefusesThem(Arcwell.Tables tables)
    {
        var fast = Arcwell.Launch.Create();
        fast.BallSpeed = 250.0; fast.LaunchAngle = 10.9; fast.BackSpin = 2686.0;
        var moon = Arcwell.Conditions.Create();
        moon.SurfaceName = "moon-dust";
        var drive = Arcwell.Launch.Create();
        drive.BallSpeed = 167.0; drive.LaunchAngle = 10.9; drive.BackSpin = 2686.0;

        var cases = new[] {
            new { Name = "ball speed 250 mph", Launch = fast, Conditions = Arcwell.Conditions.Create(),
                  Flags = "--ball-speed 250 --launch 10.9 --back-spin 2686",
                  Status = Arcwell.Status.OutOfRange, Type = typeof(Arcwell.OutOfRangeException) },
            new { Name = "unknown surface", Launch = drive, Conditions = moon,
                  Flags = "--ball-speed 167 --launch 10.9 --back-spin 2686 --surface moon-dust",
                  Status = Arcwell.Status.InvalidInput, Type = typeof(Arcwell.InvalidInputException) },
        };
        foreach (var bad in cases) {
            string stdout, stderr;
            int exit = Run("shot --json " + bad.Flags, out stdout, out stderr);
            Expect(exit == 2 && stdout.Length == 0, bad.Name + ": arcwell exited " + exit);
            try {
                tables.Simulate(bad.Launch, bad.Conditions);
                Expect(false, bad.Name + ": simulated");
            } catch (Arcwell.ArcwellException e) {
                Expect(e.GetType() == bad.Type && e.Status == bad.Status,
                       bad.Name + ": " + e.GetType().Name + " " + e.Status);
                Expect("arcwell: " + e.Message == stderr.TrimEnd('\n'),
                       bad.Name + ": message \"" + e.Message + "\", arcwell's \"" + stderr + "\"");
            }
        }

        // A record the library did not initialise is refused, not read.
        try {
            tables.Simulate(new Arcwell.Launch(), Arcwell.Conditions.Create());
            Expect(false, "an uninitialised launch was simulated");
        } catch (Arcwell.InvalidInputException e) {
            Expect(e.Message.Contains("aw_launch_init"), "uninitialised launch: " + e.Message);
        }
    }

    // The records as the library sizes them; the temperature left to the
    // units (the metric wedge above takes 15 C from it).
    static void RecordsCarryTheirSizes()
    {
        Arcwell.Conditions conditions = Arcwell.Conditions.Create();
        Expect(Arcwell.Launch.Create().Size == Arcwell.Native.SizeOf<Arcwell.Launch>() &&
               conditions.Size == Arcwell.Native.SizeOf<Arcwell.Conditions>() &&
               Arcwell.Result.Create().Size == Arcwell.Native.SizeOf<Arcwell.Result>(),
               "record sizes");
        Expect(double.IsNaN(conditions.Temperature) && conditions.SurfaceId == 5,
               "the conditions' defaults: temperature " + conditions.Temperature);
    }

    static void TablesOpenAndClose()
    {
        try {
            Arcwell.Tables.Open("/nonexistent/arcwell-data").Dispose();
            Expect(false, "tables opened from a directory that does not exist");
        } catch (Arcwell.DataException e) {
            Expect(e.Message.Contains("/nonexistent/arcwell-data"), "missing data: " + e.Message);
        }

        Arcwell.Tables tables = Arcwell.Tables.Open(data);
        Arcwell.Surface[] surfaces = tables.Surfaces;
        Expect(surfaces.Length == 8 && surfaces[4].Id == 5 && surfaces[4].Name == "firm-fairway",
               "the shipped surfaces: " + surfaces.Length);
        tables.Dispose();
        Expect(tables.Handle.IsClosed, "disposed tables are closed");
        try {
            tables.Simulate(Arcwell.Launch.Create(), Arcwell.Conditions.Create());
            Expect(false, "a shot on disposed tables");
        } catch (ObjectDisposedException) {
        }
    }

    static int Main(string[] args)
    {
        arcwell = args[0];
        data = args[1];
        using (Arcwell.Tables tables = Arcwell.Tables.Open(data)) {
            ShotsEqualTheProgram(tables);
            BadInputsAreRefusedAsTheProgramRefusesThem(tables);
        }
        TablesOpenAndClose();
        RecordsCarryTheirSizes();
        Console.WriteLine(failures == 0 ? "all passed" : failures + " failed");
        return failures == 0 ? 0 : 1;
    }
}
