#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""All eight values of the report against exact decimal arithmetic, on
ordinary loans and on loans anywhere in the range: principals up to 10^15,
annual rates from 1e-15 % to 10^6 % of either sign, half cents typed.

Usage: report_oracle.py PROGRAM [COUNT [SEED]]
"""
import re
import subprocess
import sys

from loan_oracle import report, run_oracle

LABELS = ("Total Principal       : $", "Down Payment          : $",
          "Annual Interest Rate  : ", "Number of Payments    : ", "Monthly Payment       : $",
          "Total Interest Paid   : $", "Total Cost of Loan    : $", "Total Purchase Price  : $")

FIXED = (
    ("3989.00", "0", "18", "1"), ("19.50", "0", "20", "1"), ("15", "0", "378", "12"),
    ("15", "0", "378", "18"), ("2119591.80", "0", "0", "10"), ("25", "14.76", "12.107", "34"),
    ("1000000000000", "106182659526.73", "178.4110", "1805"), ("1000000000000", "0", "455", "33"),
    ("100", "2.675", "15.395", "1"), ("100", "1.005", "0.125", "1"), ("100.005", "0", "6.125", "1"),
    ("900", "100", "-0.0000000001", "1"), ("40.95", "0", "-600", "1"), ("1000", "0", "0", "29"),
    ("999999999999999.99", "0.01", "5.5", "30"), ("22.97", "2.39", "-913.05", "1830"),
    ("90915", "10", "104010", "67297"),
)


def random_loan(rng):
    kind = rng.random()
    if kind < 0.5:  # ordinary: cents, rates to three decimals
        price = round(rng.uniform(1000, 10**7), 2)
        rate = round(rng.uniform(0, 30), rng.choice((0, 1, 2, 3)))
        years = rng.randint(1, 40)
    elif kind < 0.6:  # a half cent typed, or a rate on one
        price = round(rng.uniform(1, 10**6), 3)
        rate = round(rng.uniform(0, 30), 3)
        years = rng.randint(1, 40)
    else:  # anywhere in the range
        price = round(10 ** rng.uniform(0, 15), 2)
        rate = 10 ** rng.uniform(-15, 6) * rng.choice((1, -1))
        years = int(10 ** rng.uniform(0, 4))
        if rate <= -1000:
            rate = -rate
    down = round(price * rng.choice((0, rng.random() * 0.5)), rng.choice((2, 3)))
    return repr(price), repr(down), repr(rate), str(years)


def check(program, replies):
    """None when every value is the exact one, else what is wrong."""
    run = subprocess.run([program], input="\n".join(replies) + "\n", capture_output=True,
                         text=True, check=False)
    if run.returncode != 0:
        return f"exit {run.returncode}: {run.stderr.strip()}"
    got = [re.search("^" + re.escape(label) + r"(\S+?)%?$", run.stdout, re.M) for label in LABELS]
    if None in got:
        return "a report line is missing"
    expected = report(*replies)
    for label, found, value in zip(LABELS, got, expected):
        if found.group(1) != value:
            return f"{label.split(':')[0].strip()} is {found.group(1)}, exactly {value}"
    return None


if __name__ == "__main__":
    sys.exit(run_oracle(check, random_loan, 2000, FIXED))
