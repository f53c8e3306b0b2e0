#!/usr/bin/env python3
"""Peak resident memory of `arcwell batch` and `arcwell view` against the
number of rows: each run in a child process, its peak read from the kernel
(getrusage of the children), inputs and outputs in a temporary directory.

    python3 bench/peakRss.py build/apps/arcwell/arcwell [--data DIR]
        [--batch 10000,100000,1000000] [--view 1000,10000]

Prints one table row per run: command, rows, peak RSS (MB), bytes per row,
and the output's size for view (the page itself)."""
import argparse
import os
import resource
import subprocess
import sys
import tempfile


def shots_csv(path, rows):
    with open(path, "w") as out:
        out.write("club,ball-speed,launch,back-spin,side-spin\n")
        for k in range(rows):
            out.write(f"C{k % 14},{90 + k % 100},{8 + k % 25},{2000 + 37 * (k % 150)},"
                      f"{-500 + 10 * (k % 100)}\n")


def peak_of(command, stdin=None):
    """The child's peak RSS in bytes (ru_maxrss is in kB on Linux): each run
    in a fresh Python child, so that the maximum is this run's alone."""
    probe = ("import resource, subprocess, sys\n"
             "stdin = open(sys.argv[1], 'rb') if sys.argv[1] else None\n"
             "r = subprocess.run(sys.argv[2:], stdin=stdin, stdout=subprocess.DEVNULL)\n"
             "print(r.returncode, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n")
    result = subprocess.run([sys.executable, "-c", probe, stdin or ""] + command,
                            capture_output=True, text=True, check=True)
    status, kb = result.stdout.split()
    return int(status), int(kb) * 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--data", default=None)
    parser.add_argument("--batch", default="10000,100000,1000000")
    parser.add_argument("--view", default="1000,10000")
    args = parser.parse_args()
    data = ["--data", args.data] if args.data else []
    print(f"{'run':<22} {'rows':>9} {'peak RSS MB':>12} {'bytes/row':>10} {'output MB':>10}")
    with tempfile.TemporaryDirectory() as work:
        def report(name, rows, status, peak, output=None):
            size = f"{os.path.getsize(output) / 1e6:10.1f}" if output else f"{'':>10}"
            print(f"{name:<22} {rows:>9} {peak / 1e6:12.1f} {peak / rows:10.0f} {size}"
                  + ("" if status == 0 else f"  (exit {status})"), flush=True)

        for rows in [int(n) for n in args.batch.split(",") if n]:
            source = os.path.join(work, f"shots{rows}.csv")
            shots_csv(source, rows)
            out = os.path.join(work, "out.csv")
            status, peak = peak_of([args.program, "batch", source, "-o", out] + data)
            report("batch FILE -o OUT", rows, status, peak)
            status, peak = peak_of([args.program, "batch", "-", "-o", out] + data, stdin=source)
            report("batch - (stdin)", rows, status, peak)
            os.remove(source)
        for rows in [int(n) for n in args.view.split(",") if n]:
            source = os.path.join(work, f"shots{rows}.csv")
            shots_csv(source, rows)
            page = os.path.join(work, "page.html")
            status, peak = peak_of([args.program, "view", source, "-o", page] + data)
            report("view FILE -o PAGE", rows, status, peak, page)
            os.remove(page)
            os.remove(source)


if __name__ == "__main__":
    main()
