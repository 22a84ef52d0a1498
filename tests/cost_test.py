#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every report in a fraction of a second and a little memory, however long
the term, however large or small the rate and the principal: the slowest
loans known, also with the APR of a fee, each run under a CPU limit, its
CPU time and peak memory measured; and the first CSV rows of a loan whose
interest changes every month, read at once.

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


for replies in SLOW:
    for arguments in ([], ["--frequency=weekly"], ["--fees=0.01"],
                      ["--frequency=accelerated-biweekly", "--fees=5000"]):
        status, cpu, memory = measured(arguments, replies)
        name = " ".join(arguments + list(replies))
        if status not in (0, 1):
            FAILURES.append(f"{name}: exit {status}")
        if cpu > CPU_SECONDS:
            FAILURES.append(f"{name}: {cpu:.2f} s of CPU time, more than {CPU_SECONDS} s")
        if not SANITIZED and memory > MEMORY_KB:
            FAILURES.append(f"{name}: {memory} KiB at most, more than {MEMORY_KB} KiB")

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
print(f"{2 * len(SLOW) + 3} passed, 0 failed")
