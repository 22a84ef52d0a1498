#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `monthly_payment -s` against printf writing the same rows, to /dev/null,
# each program run 7 times in turn; prints the median times and their
# ratio. Four schedules: 1000008 monthly rows (83334 years), the same
# with 575.00 of costs a payment, and with the rate rising every 12
# payments, and 400036 weekly rows with their dates (7693 years from
# 2027-01-01).
# Usage: bench/schedule.sh BUILD_DIR   (configured with -DMONTHLY_PAYMENT_BENCHMARKS=ON)
set -euo pipefail
build=$1
replies=$(mktemp)
trap 'rm -f "$replies"' EXIT

seconds() {
    local start end
    start=$(date +%s%N)
    "$@" <"$replies" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# compare NAME GOAL YEARS PEER-ARGUMENTS -- PROGRAM-ARGUMENTS
compare() {
    local name=$1 goal=$2 years=$3
    shift 3
    local peer_arguments=()
    while [ "$1" != "--" ]; do
        peer_arguments+=("$1")
        shift
    done
    shift
    printf '250000\n50000\n6.5\n%s\n' "$years" >"$replies"
    local library=() peer=()
    for _ in 1 2 3 4 5 6 7; do
        library+=("$(seconds "$build/monthly_payment" -s "$@")")
        peer+=("$(seconds "$build/bench/printf_schedule" "${peer_arguments[@]}")")
    done
    local lib ref
    lib=$(printf '%s\n' "${library[@]}" | median)
    ref=$(printf '%s\n' "${peer[@]}" | median)
    awk -v n="$name" -v a="$lib" -v b="$ref" -v g="$goal" 'BEGIN {
        printf "%s: monthly_payment %d us, printf %d us: ratio %.3f (goal <= %s)\n", n, a, b, a / b, g }'
}

compare "schedule of 1000008 rows" 0.35 83334 --
compare "schedule of 1000008 rows with costs" 0.35 83334 --costs=57500 -- \
    --tax=4800 --insurance=1500 --hoa=50
compare "schedule of 1000008 rows, the rate rising every 12" 0.35 83334 --rising -- \
    --arm=1/1 --caps=0.0001/0.0001/100
compare "weekly schedule of 400036 dated rows" 0.4 7693 weekly 2027-01-01 -- \
    --frequency=weekly --start=2027-01-01
