#!/usr/bin/env python3
"""Records the second solver's maps on a fixed set of jobs and step budgets.

    bench/deep_maps.py KIT_DIR OUT_DIR [--bench PATH] [--tuning KEY=VALUE ...]

Under a step budget the second solver's maps depend on the job alone, so a
change to the search that should not change what it finds (a tidy-up, a
sturdier sum) can be proved by recording the maps before and after it:

    bench/deep_maps.py ../shared/bench /tmp/maps_before
    ... change the code ...
    bench/deep_maps.py ../shared/bench /tmp/maps_after
    diff -r /tmp/maps_before/maps /tmp/maps_after/maps && echo same maps

The jobs (written to OUT_DIR/jobs): the sample job of bench/jobs; class
instances of KIT_DIR/gen_classes.py (the ten classes, 40 and 100 pieces), each
with texture and no turning (O) and without texture, all turning (R); some of
them again with a kerf, trims, a technological size and a minimum remainder;
two furniture jobs (300 pieces in a textured decor, 1200 plain). Each is
solved by the second solver alone with 3 and with 4 stages at 300 and 3000
steps (the furniture jobs at 30 and 300), through `kerfmate_bench --table
--maps-dir`; the result files, as kerfmate-cli solve writes them, go to
OUT_DIR/maps/<stages>st_<steps>it/ and the table lines to OUT_DIR/table.jsonl
(their times differ from run to run; the maps do not).

KIT_DIR holds gen_classes.py. --bench names a kerfmate_bench already built
(default: build it in Release in build/bench, as run_bench.sh does).
"""
import argparse
import glob
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (stages, steps) for the class jobs and for the furniture jobs.
RUNS = [(3, 300), (3, 3000), (4, 300), (4, 3000)]
FURNITURE_RUNS = [(3, 30), (3, 300), (4, 30), (4, 300)]


def gen(kit, *args):
    subprocess.run([sys.executable, os.path.join(kit, "gen_classes.py"), *args], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def with_cutting_rules(path, out_path):
    """The job again with a kerf, trims, a technological size and a minimum
    remainder scaled to its sheet."""
    with open(path, encoding="utf-8") as f:
        job = json.load(f)
    side = max(job["material"]["width"], job["material"]["height"])
    job["material"].update({"saw_width": 1, "cut_left": 1, "cut_right": 1, "cut_up": 1,
                            "cut_down": 1})
    job["options"].update({"kerf_from_material": 1, "tech_size": max(1, side // 20),
                           "min_remainder": max(1, side // 10)})
    for sheet in job["sheets"]:
        sheet.update({"width": job["material"]["width"], "height": job["material"]["height"]})
    with open(out_path, "w", encoding="utf-8") as f:
        json.dump(job, f, ensure_ascii=False)


def write_jobs(kit, jobs):
    classes = os.path.join(jobs, "src")
    os.makedirs(classes, exist_ok=True)
    gen(kit, "classes", "--n", "40", "--count", "2", "-o", os.path.join(classes, "n40.json"))
    gen(kit, "classes", "--n", "100", "--count", "1", "-o", os.path.join(classes, "n100.json"))
    for name in ("n40", "n100"):
        gen(kit, "jobs", os.path.join(classes, name + ".json"), "--variant", "O,R", "--group",
            "--out-dir", os.path.join(jobs, "classes"))
    for path in sorted(glob.glob(os.path.join(jobs, "classes", "*_n040_i01_R*.json"))):
        base = os.path.basename(path)
        with_cutting_rules(path, os.path.join(jobs, "classes", base.replace("_R", "_Rk")))
    shutil.copy(os.path.join(ROOT, "bench", "jobs", "sample.json"), os.path.join(jobs, "classes"))

    furniture = os.path.join(jobs, "furniture")
    for args, name in ((["--distinct", "40", "--pieces", "300", "--grain"], "f300_grain"),
                       (["--distinct", "80", "--pieces", "1200"], "f1200")):
        src = os.path.join(classes, name + ".json")
        gen(kit, "furniture", *args, "--seed", "3", "-o", src)
        gen(kit, "jobs", src, "--variant", "asis", "--group", "--out-dir", furniture)


def build_bench():
    build = os.path.join(ROOT, "build", "bench")
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release", "-DKERFMATE_BUILD_TESTS=OFF",
                    "-DKERFMATE_BUILD_BENCH=ON"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j2", "--target", "kerfmate_bench"], check=True)
    return os.path.join(build, "bench", "kerfmate_bench")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("kit")
    parser.add_argument("out")
    parser.add_argument("--bench")
    parser.add_argument("--tuning", action="append", default=[])
    a = parser.parse_args()
    if not os.path.isfile(os.path.join(a.kit, "gen_classes.py")):
        sys.exit("%s holds no gen_classes.py" % a.kit)
    bench = a.bench or build_bench()
    jobs = os.path.join(a.out, "jobs")
    shutil.rmtree(a.out, ignore_errors=True)
    write_jobs(a.kit, jobs)
    tuning = ["--tuning=" + t for t in a.tuning]
    count = 0
    with open(os.path.join(a.out, "table.jsonl"), "w", encoding="utf-8") as table:
        for folder, runs in (("classes", RUNS), ("furniture", FURNITURE_RUNS)):
            files = sorted(glob.glob(os.path.join(jobs, folder, "*.json")))
            for stages, steps in runs:
                maps = os.path.join(a.out, "maps", "%dst_%dit" % (stages, steps))
                run = subprocess.run(
                    [bench, "--table", "--solver=deep", "--iterations=%d" % steps,
                     "--stages=%d" % stages, "--maps-dir=" + maps, *tuning, *files],
                    check=True, stdout=subprocess.PIPE, text=True)
                table.write(run.stdout)
                for line in run.stdout.splitlines():
                    if not json.loads(line)["valid"]:
                        print("not a valid cutting: " + line, file=sys.stderr)
                count += len(files)
    print("%d results in %s" % (count, os.path.join(a.out, "maps")))


if __name__ == "__main__":
    main()
