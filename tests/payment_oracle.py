#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The printed monthly payment against exact decimal arithmetic.

For random loans, from ordinary ones to principals of 10^15 and annual rates
from 1e-15 % to 10^6 % of either sign, the program must print what printf
prints for the double nearest the exact annuity payment, computed from the
program's own doubles: principal = price - down, r = 0.01 * rate / 12,
n = 12 * years.

Usage: payment_oracle.py PROGRAM [COUNT [SEED]]
"""
import decimal
import random
import re
import subprocess
import sys
from decimal import Decimal

decimal.getcontext().prec = 90
decimal.getcontext().Emax = 10**9
decimal.getcontext().Emin = -(10**9)


def exact_payment(principal, rate, payments):
    """P * r / (1 - (1 + r)^-n), exactly enough to round to a double."""
    p, r = Decimal(principal), Decimal(rate)
    if r == 0:
        return p / payments
    shrink = (-payments * (1 + r).ln()).exp()
    return p * r / (1 - shrink)


def random_loan(rng):
    kind = rng.random()
    if kind < 0.4:  # ordinary
        price = round(rng.uniform(1000, 10**7), 2)
        rate = round(rng.uniform(0.12, 30), 3)
        years = rng.randint(1, 40)
    else:  # anywhere in the range
        price = round(10 ** rng.uniform(0, 15), 2)
        rate = 10 ** rng.uniform(-15, 6) * rng.choice((1, -1))
        years = int(10 ** rng.uniform(0, 4))
    down = round(price * rng.choice((0, rng.random() * 0.5)), 2)
    if rate <= -1000:
        rate = -rate
    return f"{price:.2f}", f"{down:.2f}", repr(rate), str(years)


def check(program, replies):
    """None when the printed payment is the exact one, else what is wrong."""
    run = subprocess.run([program], input="\n".join(replies) + "\n", capture_output=True,
                         text=True, check=False)
    found = re.search(r"^Monthly Payment {7}: \$(\S+)$", run.stdout, re.M)
    if run.returncode != 0 or found is None:
        return f"exit {run.returncode}: {run.stderr.strip()}"
    price, down, rate = (float(x) for x in replies[:3])
    principal, monthly_rate = price - down, 0.01 * rate / 12
    expected = "%.2f" % float(exact_payment(principal, monthly_rate, 12 * int(replies[3])))
    if found.group(1) != expected:
        return f"printed {found.group(1)}, exactly {expected}"
    return None


def run_oracle(check_loan, random_loan_replies, default_count):
    """Checks random loans: argv is PROGRAM [COUNT [SEED]]; exit 1 on any fault."""
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else default_count
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261212)
    failures = 0
    for _ in range(count):
        replies = random_loan_replies(rng)
        fault = check_loan(program, replies)
        if fault is not None:
            failures += 1
            print(f"replies {' '.join(replies)}: {fault}")
    print(f"{count - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(run_oracle(check, random_loan, 1200))
