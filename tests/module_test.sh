#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The exact arithmetic's module, loaded only when sound: from the program's
# own build directory (or where it was installed), a regular file of the
# size the build made, owned by root or the user, neither it nor its
# directory writable by group or others; a damaged one is one line and
# exit 1, never a crash or a hang, and an ordinary loan never loads it.
# Usage: module_test.sh PROBE MODULE  (PROBE is built to look beside itself)
set -uo pipefail
probe=$1 module=$2
here=$(cd "$(dirname "$probe")" && pwd -P)
placed=$here/monthly_payment_exact.so
size=$(stat -c %s "$module")
failures=0
# A loan at rate 0 needs the exact arithmetic; 900 100 12 1 does not.
exact=$'1200\n0\n0\n1\n'
ordinary=$'900\n100\n12\n1\n'

fail() { echo "module_test: $*"; failures=$((failures + 1)); }

# expect NAME REPLIES STATUS STDERR [PROGRAM]
expect() {
    local name=$1 replies=$2 status=$3 error=$4 program=${5:-$probe} err got
    err=$(mktemp)
    timeout 10 "$program" <<<"$replies" >/dev/null 2>"$err"
    got=$?
    [ "$got" = "$status" ] || fail "$name: exit $got, not $status ($(cat "$err"))"
    [ "$(cat "$err")" = "$error" ] || fail "$name: said '$(cat "$err")', not '$error'"
    rm -f "$err"
}

reset() {
    rm -rf "$placed" "$here/installed"
    chmod 755 "$here"
    cp "$module" "$placed"
    chmod 644 "$placed"
}

refusal() { echo "monthly_payment: cannot load the exact arithmetic: $placed: $1"; }

reset
expect "sound module" "$exact" 0 ""

for bytes in 1000 16384; do
    reset
    truncate -s "$bytes" "$placed"
    expect "truncated to $bytes" "$exact" 1 "$(refusal "of $bytes bytes, not the $size it was built with")"
    expect "ordinary loan beside a truncated module" "$ordinary" 0 ""
done

reset
rm "$placed" && mkfifo "$placed"
expect "FIFO" "$exact" 1 "$(refusal "not a regular file")"

reset
rm "$placed" && mkdir "$placed"
expect "directory" "$exact" 1 "$(refusal "not a regular file")"

reset
rm "$placed"
expect "missing" "$exact" 1 "$(refusal "No such file or directory")"

reset
mv "$placed" "$here/real.so" && ln -s "$here/real.so" "$placed"
expect "link" "$exact" 1 "$(refusal "Too many levels of symbolic links")"
rm -f "$here/real.so"

reset
chmod o+w "$placed"
expect "writable by others" "$exact" 1 "$(refusal "writable by others")"

reset
chmod g+w "$placed"
expect "writable by its group" "$exact" 1 "$(refusal "writable by others")"

reset
chmod o+w "$here"
expect "directory writable by others" "$exact" 1 "$(refusal "its directory $here is writable by others")"
chmod 755 "$here"

if [ "$(id -u)" = 0 ]; then
    reset
    chown nobody "$placed"
    expect "owned by another user" "$exact" 1 "$(refusal "owned by another user")"
fi

# A copy of the program elsewhere, a module planted beside it: the copy
# looks only where the program is installed.
reset
elsewhere=$(mktemp -d)
cp "$probe" "$elsewhere/"
cp "$module" "$elsewhere/monthly_payment_exact.so"
expect "copy elsewhere" "$exact" 1 \
    "monthly_payment: cannot load the exact arithmetic: $here/installed/monthly_payment_exact.so: No such file or directory" \
    "$elsewhere/$(basename "$probe")"
mkdir "$here/installed" && cp "$module" "$here/installed/" && chmod 644 "$here/installed/"*
expect "copy elsewhere, installed module" "$exact" 0 "" "$elsewhere/$(basename "$probe")"
rm -rf "$elsewhere"

# Without /proc, where a mount namespace of our own can hide it.
reset
if unshare --mount --propagation private true 2>/dev/null; then
    got=$(unshare --mount --propagation private sh -c \
        'mount -t tmpfs none /proc && exec "$0"' "$probe" <<<"$exact" 2>&1 | grep 'Monthly Payment  ')
    [ "$got" = "Monthly Payment       : \$100.00" ] || fail "without /proc: '$got'"
else
    echo "module_test: no mount namespace here; the run without /proc is skipped"
fi

reset
if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "all module checks passed"
