#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The payment schedule (-s) against exact arithmetic, every row to the cent.

For random loans, the whole schedule the program writes is compared byte for
byte with one built here in exact rational arithmetic: the payment is the
report's as printed, each month's interest is balance x monthly rate to the
nearest cent (halves away from zero), the last month settles the loan, the
columns are right-justified to their widest entry. A loan whose amounts
leave 64-bit cents must be refused instead.

Usage: schedule_oracle.py PROGRAM [COUNT [SEED]]
"""
import re
import subprocess
import sys
from fractions import Fraction

from payment_oracle import exact_payment, run_oracle

CENTS_LIMIT = 2**63


def cents_text(cents):
    sign = "-" if cents < 0 else ""
    return f"{sign}{abs(cents) // 100}.{abs(cents) % 100:02d}"


def round_half_away(value):
    magnitude = (abs(value.numerator) * 2 + value.denominator) // (2 * value.denominator)
    return magnitude if value >= 0 else -magnitude


def to_cents(printed):
    return int(printed.replace(".", ""))


def expected_schedule(principal, payment, rate, payments):
    """The schedule's text, or None where an amount leaves 64-bit cents."""
    rows = []
    balance = principal
    amounts = [principal, payment]
    for month in range(1, payments + 1):
        interest = round_half_away(balance * rate)
        if month < payments:
            paid, part = payment, payment - interest
        else:
            paid, part = balance + interest, balance
        balance -= part
        rows.append((str(month), paid, interest, part, balance))
        amounts += [interest, part, paid, balance]
    totals = ("Total", sum(r[1] for r in rows), sum(r[2] for r in rows), sum(r[3] for r in rows))
    amounts += totals[1:]
    if any(not -CENTS_LIMIT <= a < CENTS_LIMIT for a in amounts):
        return None
    assert totals[3] == principal and totals[1] - totals[2] == principal and balance == 0
    header = ("Month", "Payment", "Interest", "Principal", "Balance")
    cells = [list(header)] + [[r[0]] + [cents_text(a) for a in r[1:]] for r in rows]
    cells.append([totals[0]] + [cents_text(a) for a in totals[1:]])
    widths = [max(len(row[c]) for row in cells if c < len(row)) for c in range(5)]
    lines = ["  ".join(cell.rjust(widths[c]) for c, cell in enumerate(row)) for row in cells]
    return "\n\nPayment Schedule\n----------------\n\n" + "\n".join(lines) + "\n\nEnd Program\n"


def random_loan(rng):
    price = round(10 ** rng.uniform(0, 9), 2)
    kind = rng.random()
    if kind < 0.05:
        price = round(10 ** rng.uniform(15, 19), 2)  # near and beyond 64-bit cents
    down = round(price * rng.choice((0, rng.random() * 0.5)), 2)
    rate = rng.choice((
        lambda: round(rng.uniform(0, 30), 3),
        lambda: 0.0,
        lambda: round(rng.uniform(-50, 0), 3),
        lambda: 10 ** rng.uniform(-15, -1),
        lambda: 10 ** rng.uniform(3, 6),
    ))()
    years = rng.choice((rng.randint(1, 40), rng.randint(1, 3), rng.randint(41, 300)))
    return f"{price:.2f}", f"{down:.2f}", repr(rate), str(years)


def check(program, replies):
    """None when the program is right, else what is wrong."""
    run = subprocess.run([program, "-s"], input="\n".join(replies) + "\n", capture_output=True,
                         text=True, check=False)
    price, down, rate = (float(x) for x in replies[:3])
    payments = 12 * int(replies[3])
    principal, monthly_rate = price - down, 0.01 * rate / 12
    payment = "%.2f" % float(exact_payment(principal, monthly_rate, payments))
    expected = expected_schedule(to_cents("%.2f" % principal), to_cents(payment),
                                 Fraction(monthly_rate), payments)
    if expected is None:
        if run.returncode == 1 and run.stdout.endswith("(Y): \n") and run.stderr == (
                "monthly_payment: the payment schedule of this loan needs amounts beyond "
                "92233720368547758.07\n"):
            return None
        return f"not refused though an amount leaves 64-bit cents: exit {run.returncode}"
    report = re.search(r"Monthly Payment {7}: \$(\S+).*Total Purchase Price  : \$\S+",
                       run.stdout, re.S)
    if run.returncode != 0 or report is None:
        return f"exit {run.returncode}: {run.stderr.strip()}"
    if report.group(1) != payment:
        return f"the payment is {report.group(1)}, exactly {payment}"
    got = run.stdout[report.end():]
    if got != expected:
        for number, (a, b) in enumerate(zip(got.splitlines(), expected.splitlines())):
            if a != b:
                return f"line {number} of the schedule is\n{a!r}, expected\n{b!r}"
        return "the schedule's length differs"
    return None


if __name__ == "__main__":
    sys.exit(run_oracle(check, random_loan, 300))
