#!/usr/bin/env bash
# Builds the solver benchmark in Release, generates the instances with the
# bench kit's gen_classes.py into the build folder and runs, on one core:
#   - the furniture jobs (2000 parts with and without grain, 10000 parts):
#     the built-in solver timed with Google Benchmark, then the sheets and
#     validity of the built-in solver and of the second solver (2 s);
#   - the awkward jobs of bench/awkward_jobs.py (sheets far longer than the
#     machine, a row per piece, slivers, 100000 sheets), time and validity;
#   - the 500 class instances as jobs (variants O and R, grouped): the
#     built-in solver, the second solver with 1 s per instance (4 stages, the
#     default), again with 3 stages and with 50 (the published problem sets
#     no stage limit), as the mean sheets / lower bound per class beside the
#     peers' figures;
#   - the job file reader fuzzed with libFuzzer under AddressSanitizer and
#     UBSan (scripts/fuzz.sh), every job solved with "solver" set to "deep",
#     then to "best", FUZZ_MINUTES each (default 2), every result checked.
# The second solver's budget counts its processor time. Every result of the
# second solver is proved with the full cutting check. The class runs take
# up to about 45 minutes.
# Usage: bench/run_bench.sh KIT_DIR [CPU] [--tuning=KEY=VALUE ...]
#   KIT_DIR  the folder of gen_classes.py and ANCHORS.md
#   CPU      the core to run on (default 0)
#   --tuning the second solver's search tuning for every run of it (the
#            fields of src/optimizer/deep_tuning.h, e.g. --tuning=ruin_mean=4)
# FUZZ_MINUTES=0 leaves the fuzzing out.
set -euo pipefail
if [[ $# -lt 1 || ! -f $1/gen_classes.py ]]; then
    echo "usage: $0 KIT_DIR [CPU]   (KIT_DIR holds gen_classes.py and ANCHORS.md)" >&2
    exit 2
fi
kit=$(cd "$1" && pwd)
cpu=0
if [[ $# -ge 2 && $2 != --* ]]; then
    cpu=$2
    shift
fi
shift
tuning=("$@")
for t in "${tuning[@]}"; do
    if [[ $t != --tuning=* ]]; then
        echo "$0: unknown option $t" >&2
        exit 2
    fi
done
cd "$(dirname "$0")/.."

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKERFMATE_BUILD_TESTS=OFF \
    -DKERFMATE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target kerfmate_bench
bench=$build/bench/kerfmate_bench
work=$build/instances
mkdir -p "$work"
gen() { python3 "$kit/gen_classes.py" "$@"; }
on_core() { taskset -c "$cpu" "$@"; }

furniture=()
for sizes in "200 2000" "200 2000 --grain" "600 10000"; do
    read -r distinct pieces grain <<<"$sizes"
    name=furniture_p${pieces}${grain:+_grain}
    gen furniture --distinct "$distinct" --pieces "$pieces" --seed 1 $grain -o "$work/$name.json"
    rm -rf "${work:?}/$name"
    gen jobs "$work/$name.json" --variant asis --group --out-dir "$work/$name" 2>/dev/null
    furniture+=("$(ls "$work/$name"/*.json)")
done

if [[ ! -d $work/classes ]]; then
    gen classes -o "$work/classes.json"
    gen jobs "$work/classes.json" --variant O,R --group --out-dir "$work/classes"
fi

echo "== Furniture jobs: the built-in solver (time per job)"
on_core "$bench" "${furniture[@]/#/--job=}" --benchmark_min_time=1
echo "== Furniture jobs (sheets of 2800 x 2070; the lower bound L0 is in \"lb\")"
for run in "--solver=simple --label=built-in" "--solver=deep --time-limit=2000 --label=deep-2s"; do
    # shellcheck disable=SC2086
    on_core "$bench" --table $run "${tuning[@]}" "${furniture[@]}"
done

python3 bench/awkward_jobs.py "$work/awkward"
echo "== Awkward jobs (sheets, validity, ms per job)"
on_core "$bench" --table "$work"/awkward/*.json

echo "== Class instances"
classes=("$work"/classes/*.json)
on_core "$bench" --table --solver=simple --label=built-in "${classes[@]}" >"$work/classes_simple.jsonl"
on_core "$bench" --table --solver=deep --time-limit=1000 --label="deep 1 s" "${tuning[@]}" "${classes[@]}" \
    >"$work/classes_deep.jsonl"
on_core "$bench" --table --solver=deep --time-limit=1000 --stages=3 --label="deep 1 s, 3 stages" \
    "${tuning[@]}" "${classes[@]}" >"$work/classes_deep3.jsonl"
# The published problem sets no stage limit; its results use fewer than 20 stages.
on_core "$bench" --table --solver=deep --time-limit=1000 --stages=50 --label="deep 1 s, 50 stages" \
    "${tuning[@]}" "${classes[@]}" >"$work/classes_deep50.jsonl"
python3 bench/class_table.py --anchors "$kit/ANCHORS.md" "$work/classes_simple.jsonl" \
    "$work/classes_deep.jsonl" "$work/classes_deep3.jsonl" "$work/classes_deep50.jsonl"

# A fault found makes the exit status 1, after both runs.
fuzz_minutes=${FUZZ_MINUTES:-2}
fuzz_status=0
if ((fuzz_minutes > 0)); then
    for solver in deep best; do
        echo "== Job files fuzzed with \"solver\": \"$solver\" ($fuzz_minutes min, sanitizers)"
        KERFMATE_FUZZ_SOLVER=$solver scripts/fuzz.sh cutting_job "$fuzz_minutes" || fuzz_status=1
    done
fi
exit $fuzz_status
