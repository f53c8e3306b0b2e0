// Arcwell for C# hosts (Unity, Mono, .NET): the embedding C interface of
// libarcwell_embed (include/arcwell/embed.h) through P/Invoke, one file to
// drop into a project beside the native library.
//
//   using (var tables = Arcwell.Tables.Open("/usr/share/arcwell"))   // null: the installed data
//   {
//       var launch = Arcwell.Launch.Create();
//       launch.BallSpeed = 167.0; launch.LaunchAngle = 10.9; launch.BackSpin = 2686.0;
//       var air = Arcwell.Conditions.Create();
//       air.WindSpeed = 10.0; air.WindFrom = 180.0; air.SurfaceName = "firm-fairway";
//       Arcwell.Result shot = tables.Simulate(launch, air);
//       Console.WriteLine("carry {0:F1} yd", shot.Carry);
//   }
//
// The structs are the C records field for field: create them with Create(),
// which lets the library set the size and the defaults, then set fields. A
// later library whose records have grown reads these up to their size and
// gives what it added its defaults. A
// failed call throws an ArcwellException carrying the status and the
// library's message (OutOfRangeException, InvalidInputException,
// DataException for the three a host handles differently). Tables are shared
// by any number of threads; each thread's calls are independent.
//
// Written for C# 7 (Mono's mcs, Unity): no unsafe code, no newer syntax.
using System;
using System.Runtime.InteropServices;

namespace Arcwell
{
    public enum Status
    {
        Ok = 0,
        OutOfRange = 1,     // an input outside its limits: the shot is not simulated
        InvalidInput = 2,   // a rule broken: an unknown surface, a bad units or form code
        DataError = 3,      // the data files cannot be found, opened or read
        Failed = 4,         // a check inside the simulation failed
        NoMemory = 5,
        PathTooSmall = 6,   // the result is complete; the path needs more room
    }

    public enum Units { Imperial = 0, Metric = 1 }

    public enum Precision { Exact = 0, Fast = 1, Reference = 2 }

    public enum SpinForm
    {
        BackAndSideSpin = 0,   // BackSpin and SideSpin
        TotalSpinAndAxis = 1,  // TotalSpin and SpinAxis
    }

    public enum PressureForm
    {
        StandardAtmosphere = 0,  // from the altitude; Pressure is not read
        StationPressure = 1,     // Pressure is the local barometer reading
        SeaLevelPressure = 2,    // Pressure is the altimeter setting
    }

    public enum Phase { Flight = 0, Hop = 1, Roll = 2 }

    // Units of every field follow Conditions.Units: imperial mph, yd, ft,
    // deg F, inHg; metric m/s, m, m, deg C, hPa. Spin is rpm and angles are
    // degrees in both. Offline values and side spin are right positive.
    [StructLayout(LayoutKind.Sequential)]
    public struct Launch
    {
        public uint Size;
        public SpinForm SpinForm;
        public double BallSpeed;
        public double LaunchAngle; // deg above the horizontal
        public double Direction;   // deg, right positive
        public double BackSpin;    // rpm
        public double SideSpin;    // rpm, positive curves right
        public double TotalSpin;   // rpm
        public double SpinAxis;    // deg, positive tilted right

        public static Launch Create()
        {
            var launch = new Launch();
            Native.aw_launch_init_sized(ref launch, Native.SizeOf<Launch>());
            return launch;
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct Conditions
    {
        public uint Size;
        public Units Units;
        public Precision Precision; // Fast by default; Exact is the C entry's arithmetic
        public PressureForm PressureForm;
        public double Temperature; // NaN (Create's) for the default of Units: 59 F, 15 C
        public double Pressure;    // as PressureForm says; NaN (Create's) for none
        public double Humidity;    // % relative
        public double Altitude;
        public double Latitude;    // deg
        public double WindSpeed;   // at 33 ft (10 m)
        public double WindFrom;    // deg: 0 into the golfer's face, 90 from the right, 180 behind
        public int SurfaceId;      // used when SurfaceName is null
        private int reserved0;
        [MarshalAs(UnmanagedType.LPUTF8Str)]
        public string SurfaceName; // "firm-fairway", or null for SurfaceId

        public static Conditions Create()
        {
            var conditions = new Conditions();
            Native.aw_conditions_init_sized(ref conditions, Native.SizeOf<Conditions>());
            return conditions;
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct Result
    {
        public uint Size;
        public int Hops;
        public double Carry;            // downrange to the first landing
        public double Total;            // downrange to rest
        public double CarryOffline;
        public double TotalOffline;
        public double ApexHeight;
        public double ApexDistance;     // downrange of the apex
        public double LandingAngle;     // deg below the horizontal
        public double LandingSpeed;
        public double LandingSpin;      // rpm
        public double HangTime;         // s
        public double Roll;
        public double Run;              // Total - Carry
        public double StationPressure;  // the pressure the air was computed from
        public double AirDensity;       // kg/m^3
        public int SurfaceId;
        public PressureForm PressureSource;
        public Units Units;
        public Precision Precision; // the precision that made it
        // The 37 summary values of the C interface, named in SummaryNames
        // (AW_SUMMARY_NAMES).
        [MarshalAs(UnmanagedType.ByValArray, SizeConst = 37)]
        public double[] Summary;

        public static readonly string[] SummaryNames = {
            "k1", "launchSpd", "launchAng", "launchSpin", "totalDist", "carryDist", "apexHt",
            "landAng", "carryOff", "totalOff", "landIdx", "endIdx", "landSpd", "landSpin",
            "landTime", "nHops", "hop1Dist", "bounceDist", "rollSpd", "rollSpin",
            "rollSpinNoSlip", "slideX", "rollDist", "apexX", "apexAng", "apexAngRatio",
            "runDist", "z085", "y085", "x085", "apexRatio085", "elevFromLandY",
            "elevFromLandX", "k34", "grndId", "k36", "totalEst",
        };

        public static Result Create()
        {
            var result = new Result();
            result.Summary = new double[SummaryNames.Length];
            Native.aw_result_init_sized(ref result, Native.SizeOf<Result>());
            return result;
        }
    }

    // The path of a shot, launch to rest, one element per sample, in the
    // result's units: X downrange, Y offline (right positive), Z height.
    public sealed class ShotPath
    {
        // Samples that hold every shot's path in practice (AW_PATH_CAPACITY).
        public const int Capacity = 4096;

        public double[] T;      // s since launch
        public double[] X;
        public double[] Y;
        public double[] Z;
        public double[] Speed;  // over ground
        public double[] Spin;   // rpm
        public Phase[] Phase;
        public int[] Hop;       // 0 for the launch flight and the roll, n for hop n

        public int Count { get { return T.Length; } }
    }

    public struct Surface
    {
        public int Id;
        public string Name;
    }

    public class ArcwellException : Exception
    {
        public readonly Status Status;

        public ArcwellException(Status status, string message) : base(message)
        {
            Status = status;
        }

        // The exception for a status and the calling thread's last message.
        internal static ArcwellException Of(Status status)
        {
            string message = Marshal.PtrToStringUTF8(Native.aw_last_message());
            switch (status) {
            case Status.OutOfRange: return new OutOfRangeException(message);
            case Status.InvalidInput: return new InvalidInputException(message);
            case Status.DataError: return new DataException(message);
            default: return new ArcwellException(status, message);
            }
        }
    }

    public class OutOfRangeException : ArcwellException
    {
        public OutOfRangeException(string message) : base(Status.OutOfRange, message) {}
    }

    public class InvalidInputException : ArcwellException
    {
        public InvalidInputException(string message) : base(Status.InvalidInput, message) {}
    }

    public class DataException : ArcwellException
    {
        public DataException(string message) : base(Status.DataError, message) {}
    }

    // The native tables, closed when the handle is released (Dispose, or the
    // finalizer of a handle never disposed).
    public sealed class TablesHandle : SafeHandle
    {
        public TablesHandle() : base(IntPtr.Zero, true) {}

        public override bool IsInvalid { get { return handle == IntPtr.Zero; } }

        protected override bool ReleaseHandle()
        {
            Native.aw_tables_close(handle);
            return true;
        }
    }

    // Both data files, read once; shots on the same tables may run on many
    // threads at once. No shot may be running when the tables are disposed.
    public sealed class Tables : IDisposable
    {
        private readonly TablesHandle handle;

        private Tables(TablesHandle handle)
        {
            this.handle = handle;
        }

        // aero.bin, grnd.bin and surfaces.csv in `directory`; null for the
        // installed data (the ARCWELL_DATA environment variable, then the
        // library's install prefix). Throws DataException.
        public static Tables Open(string directory)
        {
            TablesHandle opened;
            Status status = Native.aw_tables_open(directory, out opened);
            if (status != Status.Ok) {
                opened.Dispose();
                throw ArcwellException.Of(status);
            }
            return new Tables(opened);
        }

        public static string Version
        {
            get { return Marshal.PtrToStringUTF8(Native.aw_version()); }
        }

        public TablesHandle Handle { get { return handle; } }

        public Surface[] Surfaces
        {
            get {
                var surfaces = new Surface[Native.aw_surface_count(handle)];
                for (int k = 0; k < surfaces.Length; ++k) {
                    IntPtr name;
                    Check(Native.aw_surface(handle, k, out surfaces[k].Id, out name));
                    surfaces[k].Name = Marshal.PtrToStringUTF8(name);
                }
                return surfaces;
            }
        }

        public Result Simulate(Launch launch, Conditions conditions)
        {
            Result result = Result.Create();
            Check(Native.aw_simulate(handle, ref launch, ref conditions, ref result, IntPtr.Zero));
            return result;
        }

        // The shot and its path. The path's length is known only after the
        // shot, so a path longer than the first guess runs the shot again
        // into arrays of the length the library reported.
        public Result Simulate(Launch launch, Conditions conditions, out ShotPath path)
        {
            int capacity = 512;  // most paths have 250 to 420 samples
            while (true) {
                Result result = Result.Create();
                var samples = new ShotPath {
                    T = new double[capacity], X = new double[capacity], Y = new double[capacity],
                    Z = new double[capacity], Speed = new double[capacity],
                    Spin = new double[capacity], Hop = new int[capacity],
                };
                var phases = new int[capacity];
                uint count;
                Status status = SimulateInto(launch, conditions, ref result, samples, phases,
                                             out count);
                if (status == Status.PathTooSmall && count > capacity) {
                    capacity = (int)count;
                    continue;
                }
                Check(status);
                path = Trimmed(samples, phases, (int)count);
                return result;
            }
        }

        public void Dispose()
        {
            handle.Dispose();
        }

        private Status SimulateInto(Launch launch, Conditions conditions, ref Result result,
                                    ShotPath samples, int[] phases, out uint count)
        {
            object[] arrays = { samples.T, samples.X, samples.Y, samples.Z, samples.Speed,
                                samples.Spin, phases, samples.Hop };
            var pins = new GCHandle[arrays.Length];
            try {
                for (int k = 0; k < arrays.Length; ++k) {
                    pins[k] = GCHandle.Alloc(arrays[k], GCHandleType.Pinned);
                }
                var native = new Native.Path();
                Native.aw_path_init_sized(ref native, Native.SizeOf<Native.Path>());
                native.Capacity = (uint)samples.T.Length;
                native.T = pins[0].AddrOfPinnedObject();
                native.X = pins[1].AddrOfPinnedObject();
                native.Y = pins[2].AddrOfPinnedObject();
                native.Z = pins[3].AddrOfPinnedObject();
                native.Speed = pins[4].AddrOfPinnedObject();
                native.Spin = pins[5].AddrOfPinnedObject();
                native.Phase = pins[6].AddrOfPinnedObject();
                native.Hop = pins[7].AddrOfPinnedObject();
                Status status = Native.aw_simulate(handle, ref launch, ref conditions, ref result,
                                                   ref native);
                count = native.Count;
                return status;
            } finally {
                foreach (GCHandle pin in pins) {
                    if (pin.IsAllocated) {
                        pin.Free();
                    }
                }
            }
        }

        private static ShotPath Trimmed(ShotPath samples, int[] phases, int count)
        {
            var path = new ShotPath {
                T = new double[count], X = new double[count], Y = new double[count],
                Z = new double[count], Speed = new double[count], Spin = new double[count],
                Phase = new Phase[count], Hop = new int[count],
            };
            Array.Copy(samples.T, path.T, count);
            Array.Copy(samples.X, path.X, count);
            Array.Copy(samples.Y, path.Y, count);
            Array.Copy(samples.Z, path.Z, count);
            Array.Copy(samples.Speed, path.Speed, count);
            Array.Copy(samples.Spin, path.Spin, count);
            Array.Copy(samples.Hop, path.Hop, count);
            for (int k = 0; k < count; ++k) {
                path.Phase[k] = (Phase)phases[k];
            }
            return path;
        }

        private static void Check(Status status)
        {
            if (status != Status.Ok) {
                throw ArcwellException.Of(status);
            }
        }
    }

    // The C calls as libarcwell_embed exports them. "arcwell_embed" is found
    // as libarcwell_embed.so (Linux, Android), libarcwell_embed.dylib (macOS)
    // or arcwell_embed.dll (Windows) in the host's native library folders.
    public static class Native
    {
        private const string Library = "arcwell_embed";

        [StructLayout(LayoutKind.Sequential)]
        public struct Path
        {
            public uint Size;
            public uint Capacity;  // elements in each array
            public uint Count;     // out: samples of the path
            private int reserved0;
            public IntPtr T, X, Y, Z, Speed, Spin;  // double[Capacity] each, or zero
            public IntPtr Phase, Hop;               // int[Capacity] each, or zero
        }

        [DllImport(Library)] public static extern IntPtr aw_version();
        [DllImport(Library)] public static extern IntPtr aw_last_message();
        // The inits take the size of the record as declared here: the library
        // sets the defaults and the size field as far as that size reaches,
        // reads the record no further, and gives the fields a later version
        // adds past it their defaults.
        [DllImport(Library)] public static extern void aw_launch_init_sized(ref Launch launch, uint size);
        [DllImport(Library)]
        public static extern void aw_conditions_init_sized(ref Conditions conditions, uint size);
        [DllImport(Library)] public static extern void aw_result_init_sized(ref Result result, uint size);
        [DllImport(Library)] public static extern void aw_path_init_sized(ref Path path, uint size);
        [DllImport(Library)]
        public static extern Status aw_tables_open(
            [MarshalAs(UnmanagedType.LPUTF8Str)] string directory, out TablesHandle tables);
        [DllImport(Library)] public static extern void aw_tables_close(IntPtr tables);
        [DllImport(Library)] public static extern int aw_surface_count(TablesHandle tables);
        [DllImport(Library)]
        public static extern Status aw_surface(TablesHandle tables, int index, out int id,
                                               out IntPtr name);
        [DllImport(Library)]
        public static extern Status aw_simulate(TablesHandle tables, [In] ref Launch launch,
            [In] ref Conditions conditions, ref Result result, IntPtr path);
        [DllImport(Library)]
        public static extern Status aw_simulate(TablesHandle tables, [In] ref Launch launch,
            [In] ref Conditions conditions, ref Result result, ref Path path);

        internal static uint SizeOf<T>() where T : struct
        {
            return (uint)Marshal.SizeOf(typeof(T));
        }
    }
}
