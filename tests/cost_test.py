#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every report in a fraction of a second and a little memory, however long
the term, however large or small the rate and the principal: the slowest
loans known, also with the APR of a fee, and the costliest options known,
each run under a CPU limit, its CPU time and peak memory measured; the
first CSV rows of a loan whose interest changes every month, read at once;
and input without end, refused at once.

Usage: cost_test.py PROGRAM [SANITIZED]   (SANITIZED: 1 relaxes the limits
for a build under AddressSanitizer, which is slower and larger)
"""
import os
import resource
import subprocess
import sys
import time

PROGRAM = sys.argv[1]
SANITIZED = len(sys.argv) > 2 and sys.argv[2] in ("1", "ON", "TRUE")
CPU_SECONDS = 0.25 * (20 if SANITIZED else 1)
MEMORY_KB = 64 * 1024
FAILURES = []

SLOW = (
    # a one-cent loan over a term whose growth has a billion bits
    ("0.01", "0.005", "1200", "89478485"),
    ("1.2345678901234567e15", "2.2250738585072017e-308", "1.2345678901234567e100", "270000"),
    # a half cent possible: powers of a million bits, summed unreduced
    ("1.7976931348623157e308", "0", "1.2345678901234567e-300", "90"),
    ("300000", "0", "100", "178956970"),
    # P r on a half cent: the tiny share decides which way
    ("0.01", "0", "600", "178956970"),
    ("0.03", "0", "200", "178956970"),
    ("999999999999999.99", "0", "0.000000000001", "178956970"),
    ("1e15", "0", "1e-300", "178956970"),
    ("1.7976931348623157e308", "0", "1e300", "1"),
    ("1e308", "0", "1e-308", "178956970"),
    ("100000", "0", "-1199.999", "178956970"),
    ("100000", "0", "-1e-10", "178956970"),
    ("900", "100", "1e-15", "178956970"),
    ("1e20", "1", "12", "178956970"),
    # interest that changes every month: its final payment, which the APR
    # needs, lies beyond the budget of steps
    ("40000000000000000", "0", "0.000000894", "178956970"),
    ("1e15", "100", "0.000000894", "178956970"),
    # a term worked out from a payment: refused within its budget of steps
    ("40034204873709", ".0044656", "-.002", "?", "602"),
    ("40034204873709180", ".0044656", "-.002", "?", "602"),
)


# Interest that changes with nearly every one of two billion months.
VAST = ("30000000000000000", "0", "0.0000006", "178956970")
RATE_STEPS = ("400000", "0", "6.5", "178956970")
ALL_AT_ONCE = "--extra=30000000000000000@1"


def spans(count, every):
    """Spans from each of the first payments to the end, every so often."""
    return [f"--extra=0.01@{first}..2147483647/{every}" for first in range(1, count + 1)]


def dense_spans():
    """Half the combs of every EVERY up to 100: the most a month can meet."""
    return [f"--extra=0.01@{first}../{every}" for every in range(2, 101)
            for first in range(1, min(every, 50) + 1)]


SLOW_OPTIONS = (
    # the note's interest saved, and a calendar the dates would pass
    ([ALL_AT_ONCE], VAST),
    ([ALL_AT_ONCE, "--frequency=accelerated-biweekly"], VAST),
    (["--csv", "--start=2027-01-01"], VAST),
    (["-s", "--start=2027-01-01"], VAST),
    ([ALL_AT_ONCE, "--csv", "--start=2027-01-01"], VAST),
    (["--frequency=accelerated-biweekly", "--start=2027-01-01", "--csv"], VAST),
    # many extras over a long term: their cost, not their product with it
    (["--yearly", *spans(10000, 2)], ("30000000000000000", "0", "0.0000006", "10000")),
    (["--yearly", *spans(40000, 2)], ("30000000000000000", "0", "0.0000006", "1000")),
    (["--yearly", *dense_spans()], ("30000000000000000", "0", "0.0000006", "10000")),
    (["--yearly", *[f"--extra=0.01@1../{every}" for every in range(2, 10002)]],
     ("30000000000000000", "0", "0.0000006", "10000")),
    # a report of accelerated payments needs no schedule's cents
    (["--frequency=accelerated-biweekly"], ("1e20", "0", "5", "30")),
    # when mortgage insurance ends, walked within the budget; and the price
    # a budget buys, over a vast term
    (["--pmi=1%"], VAST),
    (["--pmi=1%", "--tax=1%", "--frequency=weekly"], VAST),
    (["--pmi=1%", "--tax=1%"], ("?", "0", "0.0000006", "178956970", "1e15")),
    (["--pmi=99999%", "--tax=0.0000001%"], ("?", "1%", "99", "1", "1e15")),
    # rates that change with every payment, as many times as they may, or
    # more; their APR; interest-only payments for a vast term
    (["--arm=1m/1m", "--caps=0.001/0.001/100", "--summary"], RATE_STEPS),
    (["--arm=1m/1m", "--caps=0.001/0.001/100", "--fees=100"], RATE_STEPS),
    (["--arm=1m/1m", "--caps=0.001/0.001/100", "--tax=1%", "--pmi=1%"], RATE_STEPS),
    (["--arm=1m/1m", "--caps=0.0000001/0.0000001/1000"], VAST),
    (["--arm=1m/1m", "--caps=0.1/0.1/400", "--fees=100"], RATE_STEPS),
    (["--interest-only=178956960", "--summary"], VAST),
    (["--balloon=178956969"], VAST),
)


def limit_cpu():
    resource.setrlimit(resource.RLIMIT_CPU, (5, 5))


def measured(arguments, replies):
    """Exit status, CPU seconds and peak memory in KiB of one run."""
    child = subprocess.Popen([PROGRAM, *arguments], stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             preexec_fn=limit_cpu)
    child.stdin.write(("\n".join(replies) + "\n").encode())
    child.stdin.close()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = status
    return os.waitstatus_to_exitcode(status), usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def bounded(arguments, replies):
    """A run within the CPU and memory limits, ending as a run should."""
    status, cpu, memory = measured(arguments, replies)
    name = " ".join(arguments[:3] + [f"and {len(arguments) - 3} more"] * (len(arguments) > 3) +
                    list(replies))
    if status not in (0, 1):
        FAILURES.append(f"{name}: exit {status}")
    if cpu > CPU_SECONDS:
        FAILURES.append(f"{name}: {cpu:.2f} s of CPU time, more than {CPU_SECONDS} s")
    if not SANITIZED and memory > MEMORY_KB:
        FAILURES.append(f"{name}: {memory} KiB at most, more than {MEMORY_KB} KiB")


for replies in SLOW:
    for arguments in ([], ["--frequency=weekly"], ["--fees=0.01"],
                      ["--frequency=accelerated-biweekly", "--fees=5000"]):
        bounded(arguments, replies)

for arguments, replies in SLOW_OPTIONS:
    bounded(arguments, replies)


def endless(chunk):
    """Exit status, CPU seconds and what was said of input that never ends."""
    child = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, preexec_fn=limit_cpu)
    # Reaped here alone, so that its usage is not lost to Popen.poll.
    ended = 0
    try:
        while not ended:
            child.stdin.write(chunk)
            ended, status, usage = os.wait4(child.pid, os.WNOHANG)
    except BrokenPipeError:
        pass
    said = child.stderr.read().decode()
    if not ended:
        _, status, usage = os.wait4(child.pid, 0)
    child.returncode = status
    return os.waitstatus_to_exitcode(status), usage.ru_utime + usage.ru_stime, said


# Input without end: NULs, one endless word, endless blanks.
for chunk, said in ((bytes(65536), "the purchase price is not a number: '???"),
                    (b"1" * 65536, "the purchase price is not a number: '111"),
                    (b" \n" * 32768, "no reply in the first 1048576 bytes of input")):
    status, cpu, text = endless(chunk)
    if status != 1 or said not in text or cpu > CPU_SECONDS:
        FAILURES.append(f"endless {chunk[:4]!r}: exit {status} after {cpu:.2f} s: {text!r}")

# CSV streams: the first rows come before the rest of the walk.
for extra in ([], ["--extra=0.01"], ["--yearly"]):
    start = time.monotonic()
    child = subprocess.Popen([PROGRAM, "--csv", *extra], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             preexec_fn=limit_cpu)
    child.stdin.write(b"40000000000000000 0 0.000000894 178956970\n")
    child.stdin.close()
    lines = [child.stdout.readline() for _ in range(3)]
    child.stdout.close()
    child.wait()
    seconds = time.monotonic() - start
    if not lines[2] or seconds > (10 if SANITIZED else 1):
        FAILURES.append(f"--csv {' '.join(extra)}: three lines {lines!r} after {seconds:.2f} s")

if FAILURES:
    print("\n".join(FAILURES))
    sys.exit(1)
print(f"{4 * len(SLOW) + len(SLOW_OPTIONS) + 6} passed, 0 failed")
