// A drive with a tail wind through the C# binding, and the same drive at
// altitude on a soft fairway, with where the ball lands and stops.
//
//   mcs -out:example.exe Arcwell.cs example/Example.cs
//   LD_LIBRARY_PATH=<dir of libarcwell_embed.so> mono example.exe <data dir>
using System;

static class Example
{
    static int Main(string[] args)
    {
        try {
            using (Arcwell.Tables tables = Arcwell.Tables.Open(args.Length > 0 ? args[0] : null)) {
                Arcwell.Launch drive = Arcwell.Launch.Create();
                drive.BallSpeed = 167.0;
                drive.LaunchAngle = 10.9;
                drive.BackSpin = 2686.0;

                Arcwell.Conditions air = Arcwell.Conditions.Create();
                air.WindSpeed = 10.0;
                air.WindFrom = 180.0;
                Arcwell.Result shot = tables.Simulate(drive, air);
                Console.WriteLine("tail wind: carry {0:F1} yd, total {1:F1} yd, apex {2:F1} yd",
                                  shot.Carry, shot.Total, shot.ApexHeight);

                air = Arcwell.Conditions.Create();
                air.Altitude = 5280.0;
                air.SurfaceName = "soft-fairway";
                Arcwell.ShotPath path;
                shot = tables.Simulate(drive, air, out path);
                int last = path.Count - 1;
                Console.WriteLine("5280 ft, soft fairway: carry {0:F1} yd, {1} hops, " +
                                  "rest at {2:F1} yd after {3:F2} s ({4} samples)",
                                  shot.Carry, shot.Hops, path.X[last], path.T[last], path.Count);
            }
            return 0;
        } catch (Arcwell.ArcwellException e) {
            Console.Error.WriteLine("arcwell: {0} ({1})", e.Message, e.Status);
            return 1;
        }
    }
}
