#!/usr/bin/env bash
# Builds the solver benchmark in Release, generates the instances with the
# bench kit's gen_classes.py into the build folder and runs, on one core:
#   - the furniture jobs (2000 parts with and without grain, 10000 parts),
#     timed with Google Benchmark;
#   - the 500 class instances as jobs (variants O and R, grouped), with the
#     mean sheets / lower bound per class beside the peers' figures;
#   - the awkward jobs of bench/awkward_jobs.py (sheets far longer than the
#     machine, a row per piece, slivers, 100000 sheets), time and validity.
# Usage: bench/run_bench.sh KIT_DIR [CPU]
#   KIT_DIR  the folder of gen_classes.py and ANCHORS.md
#   CPU      the core to run on (default 0)
set -euo pipefail
if [[ $# -lt 1 || ! -f $1/gen_classes.py ]]; then
    echo "usage: $0 KIT_DIR [CPU]   (KIT_DIR holds gen_classes.py and ANCHORS.md)" >&2
    exit 2
fi
kit=$(cd "$1" && pwd)
cpu=${2:-0}
cd "$(dirname "$0")/.."

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKERFMATE_BUILD_TESTS=OFF \
    -DKERFMATE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target kerfmate_bench
bench=$build/bench/kerfmate_bench
work=$build/instances
mkdir -p "$work"
gen() { python3 "$kit/gen_classes.py" "$@"; }

furniture=()
for sizes in "200 2000" "200 2000 --grain" "600 10000"; do
    read -r distinct pieces grain <<<"$sizes"
    name=furniture_p${pieces}${grain:+_grain}
    gen furniture --distinct "$distinct" --pieces "$pieces" --seed 1 $grain -o "$work/$name.json"
    rm -rf "$work/$name"
    gen jobs "$work/$name.json" --variant asis --group --out-dir "$work/$name" 2>/dev/null
    furniture+=("--job=$(ls "$work/$name"/*.json)")
done

if [[ ! -d $work/classes ]]; then
    gen classes -o "$work/classes.json"
    gen jobs "$work/classes.json" --variant O,R --group --out-dir "$work/classes"
fi

echo "== Furniture jobs (time per job)"
taskset -c "$cpu" "$bench" "${furniture[@]}" --benchmark_min_time=1
echo "== Furniture jobs (sheets, validity)"
taskset -c "$cpu" "$bench" --table "${furniture[@]#--job=}"

python3 bench/awkward_jobs.py "$work/awkward"
echo "== Awkward jobs (sheets, validity, ms per job)"
taskset -c "$cpu" "$bench" --table "$work"/awkward/*.json

echo "== Class instances"
taskset -c "$cpu" "$bench" --table "$work"/classes/*.json >"$work/classes.jsonl"
python3 bench/class_table.py "$work/classes.jsonl" --anchors "$kit/ANCHORS.md"
