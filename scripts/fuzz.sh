#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs them one
# after the other, SECONDS in all (default 60) split evenly between them;
# then prints how many inputs each ran. Exits non-zero if any target crashed
# or found a broken invariant.
#
#   scripts/fuzz.sh [SECONDS]
#
# An input that fails is kept as build-fuzz/crashes/<target>/crash-<sha1>
# (timeout-* and oom-* for hangs and memory blow-ups), the target's output in
# build-fuzz/<target>.log. Rerun one input with
#   build-fuzz/fuzz_<target> build-fuzz/crashes/<target>/crash-<sha1>
# Each target grows its work corpus in build-fuzz/corpus/<target>, started
# from a copy of fuzz/corpus/<target> so the repository keeps only the small
# seed set (fuzz/make_corpus.py writes it).
set -euo pipefail

cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [SECONDS]" >&2
    exit 2
fi

scripts/install-deps.sh fuzz

# Its own tree: the program and its tests are built with g++ in build/.
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz

export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8
# LeakSanitizer stays on: the targets start no QGuiApplication, so neither
# fonts nor fontconfig are loaded, and what Qt keeps (locale data, the
# sprites read once) stays reachable; a report would be a leak of our own.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

targets=(ham_calc paint_grid)
# Three texts of five UTF-16 units take at most 60 bytes of UTF-8 and two
# separators, after two bytes of choices; the grid reads twelve bytes.
declare -A max_len=([ham_calc]=64 [paint_grid]=12)

share=$((seconds / ${#targets[@]}))
((share > 0)) || share=1

failed=()
declare -A summary
for target in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$target
    crashes=build-fuzz/crashes/$target
    log=build-fuzz/$target.log
    mkdir -p "$corpus" "$crashes"
    for seed in fuzz/corpus/"$target"/*; do
        [[ -e $corpus/${seed##*/} ]] || cp "$seed" "$corpus"/
    done

    echo "fuzz: $target for ${share} s"
    status=0
    build-fuzz/fuzz_"$target" "$corpus" \
        -max_total_time="$share" -max_len="${max_len[$target]}" -timeout=20 \
        -artifact_prefix="$crashes"/ >"$log" 2>&1 || status=$?

    runs=$(sed -nE 's/^Done ([0-9]+) runs in ([0-9]+) second.*/\1 runs in \2 s/p' "$log" | tail -n 1)
    if ((status != 0)); then
        failed+=("$target")
        summary[$target]="FAILED (exit $status), see $log and $crashes/"
        # What broke and the input kept for it; the stack is in the log.
        echo "fuzz: $target failed:" >&2
        grep -m 1 -A 14 -E 'invariant broken|^paint_grid: |runtime error|ERROR: |out-of-memory|timeout after' "$log" >&2 || true
        grep -E 'Test unit written to' "$log" >&2 || true
    else
        summary[$target]=${runs:-"no run count in $log"}
    fi
done

echo
for target in "${targets[@]}"; do
    echo "fuzz: $target: ${summary[$target]}"
done
((${#failed[@]} == 0)) || exit 1
