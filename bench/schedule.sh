#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `monthly_payment -s` against printf writing the same rows: a schedule of
# 1000008 rows (83334 years) to /dev/null, each program run 7 times in turn;
# prints the median times and their ratio.
# Usage: bench/schedule.sh BUILD_DIR   (configured with -DMONTHLY_PAYMENT_BENCHMARKS=ON)
set -euo pipefail
build=$1
replies=$(mktemp)
trap 'rm -f "$replies"' EXIT
printf '250000\n50000\n6.5\n83334\n' >"$replies"

seconds() {
    local start end
    start=$(date +%s%N)
    "$@" <"$replies" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

library=() peer=()
for _ in 1 2 3 4 5 6 7; do
    library+=("$(seconds "$build/monthly_payment" -s)")
    peer+=("$(seconds "$build/bench/printf_schedule")")
done
lib=$(printf '%s\n' "${library[@]}" | median)
ref=$(printf '%s\n' "${peer[@]}" | median)
awk -v a="$lib" -v b="$ref" 'BEGIN {
    printf "schedule of 1000008 rows: monthly_payment -s %d us, printf %d us: ratio %.3f (goal <= 0.35)\n", a, b, a / b }'
