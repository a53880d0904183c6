#!/usr/bin/env bash
# Fuzzes the readers of files that come from outside with libFuzzer, under
# AddressSanitizer and UBSan, one reader after the other.
#
# Usage: scripts/fuzz.sh [READER|all] [MINUTES]
#   READER   order_file (.dsc), goods_file (.ras), detail_table (CSV and pasted
#            tables), report_layout (.fr3), cutting_job (job files); all of them
#            by default
#   MINUTES  how long each reader runs (default 10)
#
# Builds build/fuzz with clang (installing it first when missing), starts from
# the seeds of tests/fuzz/CMakeLists.txt and gives each input 5 s. Work is kept
# outside the repository, in KERFMATE_FUZZ_DIR (default ~/.cache/kerfmate-fuzz):
# READER/corpus grows from run to run, READER/crashes keeps every input that
# crashed, hung or drew a sanitizer report (with the report, run once more, in
# a .txt file beside it), READER/log is libFuzzer's output. A fault does not
# stop the run; at the end the inputs executed and the faults found are
# printed per reader, and the exit status is 1 when any was found.
# Repeat a fault with: build/fuzz/tests/fuzz/READER_fuzzer CRASH_FILE
#
# KERFMATE_FUZZ_SOLVER=simple|deep|best solves every job with that choice
# alone (otherwise the file's, then "deep" and "best").
set -euo pipefail
cd "$(dirname "$0")/.."

all=(order_file goods_file detail_table report_layout cutting_job)
reader=${1:-all}
minutes=${2:-10}
if [[ $reader == all ]]; then
    readers=("${all[@]}")
elif [[ " ${all[*]} " == *" $reader "* ]]; then
    readers=("$reader")
else
    echo "usage: $0 [${all[*]// /|}|all] [MINUTES]" >&2
    exit 2
fi
if ! [[ $minutes =~ ^[0-9]+$ ]] || ((minutes == 0)); then
    echo "$0: MINUTES must be a whole number above 0" >&2
    exit 2
fi

./scripts/install-deps.sh fuzz
build=build/fuzz
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-16 \
    -DKERFMATE_FUZZ=ON -DKERFMATE_BUILD_TESTS=OFF -DKERFMATE_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target "${readers[@]/%/_fuzzer}"

work=${KERFMATE_FUZZ_DIR:-$HOME/.cache/kerfmate-fuzz}
export QT_QPA_PLATFORM=offscreen
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-16/bin/llvm-symbolizer
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
summary=()
faults=0
for r in "${readers[@]}"; do
    dir=$work/$r
    mkdir -p "$dir/corpus" "$dir/crashes"
    before=$(find "$dir/crashes" -type f ! -name '*.txt' | wc -l)
    marker=$(mktemp)
    dict=()
    if [[ -f tests/fuzz/$r.dict ]]; then
        dict=(-dict="tests/fuzz/$r.dict")
    fi
    echo "== $r: $minutes min, work in $dir"
    # Fork mode goes on after a crash, a hang or an out-of-memory input.
    "$build/tests/fuzz/${r}_fuzzer" "$dir/corpus" "$build/tests/fuzz/seeds/$r" \
        -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -timeout=5 -rss_limit_mb=4096 -max_total_time=$((minutes * 60)) \
        -artifact_prefix="$dir/crashes/" "${dict[@]}" >"$dir/log" 2>&1 || true
    inputs=$(grep -oE '^#[0-9]+' "$dir/log" | tail -1 | tr -d '#')
    found=$(($(find "$dir/crashes" -type f ! -name '*.txt' | wc -l) - before))
    faults=$((faults + found))
    summary+=("$(printf '%-14s %12s inputs  %4d faults' "$r" "${inputs:-0}" "$found")")
    # Each new fault run once more on its own, its report kept beside it
    # (CRASH.txt) and its first line listed.
    while IFS= read -r input; do
        timeout 60 "$build/tests/fuzz/${r}_fuzzer" -timeout=5 "$input" >"$input.txt" 2>&1 || true
        what=$(grep -m1 -E 'runtime error|ERROR: AddressSanitizer|LeakSanitizer|fuzz fault|libFuzzer: (timeout|out-of-memory|deadly)' \
            "$input.txt" || echo "(not repeated)")
        summary+=("    $(basename "$input"): ${what:0:200}")
    done < <(find "$dir/crashes" -type f ! -name '*.txt' -newer "$marker")
    rm -f "$marker"
done
echo "== Inputs executed and faults found (${minutes} min per reader)"
printf '%s\n' "${summary[@]}"
if ((faults > 0)); then
    echo "Faults are in $work/READER/crashes, each with its report in a .txt file beside it."
    exit 1
fi
