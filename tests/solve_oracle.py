#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The figure left as '?' against exact arithmetic, on random loans: the
price or the down payment (the largest principal in cents whose rounded
payment is at most the one given, the totals what the schedule pays at the
payment given), the rate (the exact root, rounded half away from zero to
thousandths of a percent) and the term (the schedule's walk at the
payment), each report checked line by line.

Usage: solve_oracle.py PROGRAM [COUNT [SEED]]
"""
import subprocess
import sys
from fractions import Fraction

from loan_oracle import cents_text, payment_per_unit, report, round_half_away, run_oracle, typed
from schedule_oracle import walk

LABELS = ("Total Principal       : $", "Down Payment          : $", "Annual Interest Rate  : ",
          "Number of Payments    : ", "Monthly Payment       : $", "Total Interest Paid   : $",
          "Total Cost of Loan    : $", "Total Purchase Price  : $")


def cents(text):
    return round_half_away(typed(text) * 100)


def largest_principal(rate, payments, payment):
    """The largest principal in cents whose rounded payment is at most payment."""
    unit = payment_per_unit(rate, payments)
    low, high = 0, 1
    while round_half_away(high * unit) <= payment:
        low, high = high, high * 2
    while high - low > 1:
        middle = (low + high) // 2
        (low, high) = (middle, high) if round_half_away(middle * unit) <= payment else (low, middle)
    return low


def rate_thousandths(principal, payments, payment):
    """The rate at which the exact payment is payment, in thousandths of a
    percent, half away from zero."""
    def above(half):  # the exact payment at the half point (2 half + 1) / 2000 % less payment
        return principal * payment_per_unit(Fraction(2 * half + 1, 2000) / 1200, payments) - payment
    low, high = -1200 * 1000, 1
    while above(high) < 0:
        high *= 2
    while high - low > 1:
        middle = (low + high) // 2
        (low, high) = (middle, high) if above(middle) < 0 else (low, middle)
    return high + 1 if above(high) == 0 and 2 * high + 1 > 0 else high


def thousandths_of_root(above, per_year):
    """The root, in thousandths of a percent a year, half away from zero,
    of a present value less the amount that falls as the rate rises;
    above(half) is it at the half point (2 half + 1) / 2000 %."""
    low, high = -100 * per_year * 1000 + 1, 1
    while above(high) > 0:
        high *= 2
    while high - low > 1:
        middle = (low + high) // 2
        (low, high) = (middle, high) if above(middle) > 0 else (low, middle)
    return high + 1 if above(high) == 0 and 2 * high + 1 > 0 else high


def apr_thousandths(rows, per_year, amount):
    """Payments a year times the rate i at which the schedule's payments are
    worth the amount, in thousandths of a percent, half away from zero."""
    def above(half):  # the present value at the half point (2 half + 1) / 2000 %, less the amount
        i = Fraction(2 * half + 1, 2000) / (100 * per_year)
        v = 1 / (1 + i)
        payment, last, count = rows[0][1], rows[-1][1], len(rows)
        return payment * (1 - v ** (count - 1)) / i + last * v ** count - amount
    return thousandths_of_root(above, per_year)


def thousandths_text(k):
    return f"{'-' if k < 0 else ''}{abs(k) // 1000}.{abs(k) % 1000:03d}"


def expected_lines(values, final=None):
    lines = [label + value + ("%" if i == 2 else "") for i, (label, value)
             in enumerate(zip(LABELS, values))]
    if final is not None:
        lines.insert(5, "Final Payment         : $" + final)
    return lines


def check_fees(program, replies):
    """The APR line of a loan with fees, against the exact root: of the
    monthly payments, or of half of one every two weeks (accelerated)."""
    answers = [r for r in replies if not r.startswith("--")]
    options = [r for r in replies if r.startswith("--")]
    fee_text = options[0].split("=")[1]
    run = subprocess.run([program, *options], input=" ".join(answers) + "\n",
                         capture_output=True, text=True, check=False)
    values = report(*answers)
    principal, payment = cents(values[0]), cents(values[4])
    fees = (round_half_away(principal * typed(fee_text[:-1]) / 100) if fee_text.endswith("%")
            else cents(fee_text))
    if fees >= principal:
        return None if run.returncode == 1 and "are not less than the principal" in run.stderr \
            else f"fees not refused: {run.stderr}"
    per_year, count = 12, int(values[3])
    if "--frequency=accelerated-biweekly" in options:
        per_year, count = 26, -(-count * 26 // 12)
        payment = round_half_away(Fraction(payment, 2))
    rows = walk(principal, payment, typed(answers[2]) / (100 * per_year), count, 0, {})
    apr = apr_thousandths(rows, per_year, principal - fees)
    line = f"Annual Percentage Rate: {thousandths_text(apr)}%"
    if run.returncode != 0 or line not in run.stdout.splitlines():
        return f"exit {run.returncode} {run.stderr.strip()}: no line {line!r}"
    return None


def random_case(rng):
    price = round(10 ** rng.uniform(3, 6), 2)
    down = round(price * rng.random() * 0.3, 2)
    rate = rng.choice((round(rng.uniform(0.5, 15), 3), 0.0, round(rng.uniform(-3, 0), 2)))
    years = rng.randint(1, 40)
    exact = (price - down) * float(payment_per_unit(typed(repr(rate)) / 1200, 12 * years))
    payment = round(exact * rng.choice((1, 1.2, 0.9, rng.uniform(0.5, 2))), 2)
    replies = [f"{price:.2f}", f"{down:.2f}", repr(rate), str(years)]
    if rng.random() < 0.3:
        fees = round((price - down) * rng.choice((0.01, 0.02, 0.05, rng.random())), 2)
        option = rng.choice((f"--fees={fees:.2f}", f"--fees={rng.choice((1, 2, 2.5, 3))}%"))
        if rng.random() < 0.3:
            return (*replies, option, "--frequency=accelerated-biweekly")
        return (*replies, option)
    replies[rng.randrange(4)] = "?"
    return (*replies, f"{max(payment, 0.01):.2f}")


def check(program, replies):
    if any(r.startswith("--fees=") for r in replies):
        return check_fees(program, replies)
    run = subprocess.run([program], input=" ".join(replies) + "\n", capture_output=True,
                         text=True, check=False)
    price, down, rate, years, payment = replies
    given = cents(payment)
    if years == "?":
        principal = cents(price) - cents(down)
        monthly = typed(rate) / 1200
        if principal > 0 and given <= round_half_away(principal * monthly):
            said = (f"monthly_payment: a payment of {cents_text(given)} does not cover the first "
                    f"month's interest of {cents_text(round_half_away(principal * monthly))}\n")
            return None if run.returncode == 1 and run.stderr == said else f"not refused: {run.stderr}"
        rows = walk(principal, given, monthly, 10**9, 0, {})
        paid = sum(r[1] for r in rows)
        values = [cents_text(principal), cents_text(cents(down)),
                  report(price, down, rate, "1")[2], str(len(rows)), cents_text(given),
                  cents_text(paid - principal), cents_text(paid), cents_text(paid + cents(down))]
        expected = expected_lines(values, cents_text(rows[-1][1]))
    elif rate == "?":
        principal = cents(price) - cents(down)
        k = rate_thousandths(principal, 12 * int(years), given)
        text = f"{'-' if k < 0 else ''}{abs(k) // 1000}.{abs(k) % 1000:03d}"
        values = report(cents_text(cents(price)), cents_text(cents(down)), text, years)
        values[2] = text
        expected = expected_lines(values)
    else:
        principal = largest_principal(typed(rate) / 1200, 12 * int(years), given)
        if price == "?":
            price, down = cents_text(principal + cents(down)), cents_text(cents(down))
        else:
            if principal > cents(price):
                return None if run.returncode == 1 and "more than the purchase price" in run.stderr \
                    else f"not refused: {run.stderr}"
            price, down = cents_text(cents(price)), cents_text(cents(price) - principal)
        rows = walk(principal, given, typed(rate) / 1200, 12 * int(years), 0, {})
        paid = sum(r[1] for r in rows)
        values = report(price, down, rate, years)
        values[4:] = [cents_text(given), cents_text(paid - principal), cents_text(paid),
                      cents_text(paid + cents(down))]
        expected = expected_lines(values, cents_text(rows[-1][1]) if rows[-1][1] != given
                                  else None)
    if run.returncode != 0 or run.stderr:
        return f"exit {run.returncode}: {run.stderr.strip()}"
    got = [line for line in run.stdout.splitlines() if line.startswith(tuple(LABELS))
           or line.startswith("Final Payment")]
    return None if got == expected else f"report\n{got}\nexpected\n{expected}"


FIXED = (
    ("?", "80000", "6.5", "30", "2000"), ("400000", "?", "6.5", "30", "2000"),
    ("400000", "80000", "?", "30", "2000"), ("400000", "80000", "6.5", "?", "2000"),
    ("30000", "0", "?", "5", "450"), ("12000", "0", "?", "5", "200"),
    ("12000", "0", "?", "5", "190"), ("1200", "0", "6", "?", "1000"),
    # a payment of exactly the first month's interest never pays the loan off
    ("400000", "80000", "6.5", "?", "1733.33"),
    # the largest principal at a payment on a half cent
    ("?", "0", "0", "1", "0.01"), ("?", "0", "12", "1", "71.08"),
    ("50000", "?", "0", "1", "1000"), ("1000", "?", "0", "1", "1000"),
    # the APR of a 30-year mortgage with two points, with none, with fees of it all
    ("350000", "70000", "6.5", "30", "--fees=5600"), ("350000", "70000", "6.5", "30", "--fees=0"),
    ("350000", "70000", "6.5", "30", "--fees=280000"), ("12000", "0", "0", "1", "--fees=120"),
    # two points, and the payments accelerated biweekly payments make
    ("350000", "70000", "6.5", "30", "--fees=2%"),
    ("350000", "70000", "6.5", "30", "--fees=5600", "--frequency=accelerated-biweekly"),
)

if __name__ == "__main__":
    sys.exit(run_oracle(check, random_case, 300, FIXED))
