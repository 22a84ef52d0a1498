#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The loan in exact arithmetic, written apart from the program, and the
runner that checks the program against it on random loans.

A reply stands for the shortest decimal that reads back as its double
(Python's repr). Every amount is the exact value rounded to the cent,
halves away from zero: the principal is price - down; the monthly rate is
rate / 1200 (with other frequencies, rate / (100 x payments a year)); the payment P r g / (g - 1), g = (1 + r)^n (P / n at rate 0);
the totals n times the exact payment, less P or plus the down payment.
"""
import decimal
import random
import sys
from decimal import Decimal
from fractions import Fraction

decimal.getcontext().prec = 200
decimal.getcontext().Emax = 10**9
decimal.getcontext().Emin = -(10**9)

# Terms up to this many months are worked in exact fractions; longer ones in
# 200-digit decimals, where no half cent can occur.
EXACT_MONTHS = 600


def typed(text):
    """The decimal a reply stands for."""
    return Fraction(Decimal(repr(float(text))))


def round_half_away(value):
    """A Fraction or Decimal to the nearest integer, halves away from zero."""
    value = Fraction(value)
    magnitude = (abs(value.numerator) * 2 + value.denominator) // (2 * value.denominator)
    return magnitude if value >= 0 else -magnitude


def cents_text(cents):
    sign = "-" if cents < 0 else ""
    return f"{sign}{abs(cents) // 100}.{abs(cents) % 100:02d}"


def payment_per_unit(rate, payments):
    """r / (1 - (1 + r)^-n) for the monthly rate r, exactly enough."""
    if rate == 0:
        return Fraction(1, payments)
    if payments <= EXACT_MONTHS:
        growth = (1 + rate) ** payments
        return rate * growth / (growth - 1)
    r = Decimal(rate.numerator) / Decimal(rate.denominator)
    shrink = (-payments * (1 + r).ln()).exp()
    return Fraction(r / (1 - shrink))


def rate_text(text):
    """The rate as typed: its decimals, at least two, at most six (rounded
    half away from zero beyond)."""
    decimal = Decimal(repr(float(text))).normalize()
    places = min(max(-decimal.as_tuple().exponent, 2), 6)
    scaled = round_half_away(Fraction(decimal) * 10**places)
    sign = "-" if scaled < 0 else ""
    return f"{sign}{abs(scaled) // 10**places}.{abs(scaled) % 10**places:0{places}d}"


def report(price, down, rate, years, per_year=12):
    """The eight values the report prints, from the reply texts, with
    per_year payments a year at rate / (100 per_year) each."""
    principal = round_half_away((typed(price) - typed(down)) * 100)
    payments = per_year * int(years)
    payment = principal * payment_per_unit(typed(rate) / (100 * per_year), payments)
    return [cents_text(principal), cents_text(round_half_away(typed(down) * 100)),
            rate_text(rate), str(payments),
            cents_text(round_half_away(payment)),
            cents_text(round_half_away(payments * payment - principal)),
            cents_text(round_half_away(payments * payment)),
            cents_text(round_half_away(payments * payment + typed(down) * 100))]


def run_oracle(check_loan, random_loan_replies, default_count, fixed=()):
    """Checks the fixed loans, then random ones: argv is PROGRAM [COUNT [SEED]];
    exit 1 on any fault."""
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else default_count
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261212)
    loans = list(fixed) + [random_loan_replies(rng) for _ in range(count)]
    failures = 0
    for replies in loans:
        fault = check_loan(program, replies)
        if fault is not None:
            failures += 1
            print(f"replies {' '.join(replies)}: {fault}")
    print(f"{len(loans) - failures} passed, {failures} failed")
    return 1 if failures else 0
