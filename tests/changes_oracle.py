#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Loans whose rate or payment changes (--rate-change, --arm with --caps,
--index and --margin, --interest-only, --balloon) against exact
arithmetic: the report's payments, balloon and totals, and every CSV row
with its rate, on fixed and random loans.

The rules, worked here apart from the program: the first regular payment
is the annuity payment of the principal over the term at the rate reply,
rounded half away from zero; interest-only payments pay each period's
interest, rounded as the schedule rounds it. At each rate step, and with
the first payment after the interest-only ones, the regular payment becomes
the annuity payment of the balance over the payments left, that one
included, at the rate then. An adjustable rate adjusts with the payments
that begin each period after the fixed ones: toward index + margin by at
most the first cap (the first time) or each cap, within the initial rate
+- the lifetime cap (straight to it without caps), or without an index up
by the caps to the initial rate + the lifetime cap. A balloon ends the
schedule: that payment pays the balance and its interest. The report's
totals are the schedule's.

Usage: changes_oracle.py PROGRAM [COUNT [SEED]]
"""
import csv
import io
import re
import subprocess
import sys
from fractions import Fraction

from calendar_oracle import payment_dates
from loan_oracle import cents_text, payment_per_unit, round_half_away, run_oracle, typed
from solve_oracle import thousandths_of_root

PER_YEAR = {"monthly": 12, "semimonthly": 24, "biweekly": 26, "weekly": 52}


def rate_text(rate):
    """A rate in percent as the program shows it: its decimals, two to six."""
    places = 0
    while (rate * 10**places).denominator != 1 and places < 7:
        places += 1
    places = min(max(places, 2), 6)
    scaled = round_half_away(rate * 10**places)
    sign = "-" if scaled < 0 else ""
    return f"{sign}{abs(scaled) // 10**places}.{abs(scaled) % 10**places:0{places}d}"


def months(text):
    return int(text[:-1]) if text.endswith("m") else round(Fraction(text) * 12)


def payments_in(text, per_year):
    return months(text) * per_year // 12


def adjustments(initial, arm, caps, index, last, per_year):
    """(payment, rate) of each adjustment that changes the rate."""
    fixed, every = (payments_in(t, per_year) for t in arm.split("/"))
    first, each, life = (typed(c) for c in caps.split("/")) if caps else (0, 0, 0)
    steps, rate, k = [], initial, 0
    while fixed + 1 + k * every <= last:
        cap = first if k == 0 else each
        if index is None:
            new = min(rate + cap, initial + life)
        elif caps is None:
            new = index
        else:
            new = min(max(index, rate - cap), rate + cap)
            new = min(max(new, initial - life), initial + life)
        if new != rate:
            steps.append((fixed + 1 + k * every, new))
        elif k > 0:
            break
        rate = new
        k += 1
    return steps


def schedule(principal, rate, per_year, payments, steps, interest_only, due, extras):
    """Rows (payment, rate, payment, extra, interest, principal, balance)."""
    period = lambda annual: annual / (100 * per_year)
    regular = round_half_away(principal * payment_per_unit(period(rate), payments))
    first = None
    changes = []  # (payment, amount, rate) of each later regular payment
    balance, rows = principal, []
    step_at = dict(steps)
    for m in range(1, payments + 1):
        changed = m in step_at or (interest_only and m == interest_only + 1)
        rate = step_at.get(m, rate)
        interest = round_half_away(balance * period(rate))
        if changed and m > interest_only:
            regular = round_half_away(balance * payment_per_unit(period(rate), payments - m + 1))
        payment = interest if m <= interest_only else regular
        if first is None:
            first = payment
        elif changed and payment != (changes[-1][1] if changes else first):
            changes.append((m, payment, rate))
        extra = extras.get(m, 0)
        owed = balance + interest
        if owed <= payment + extra or m == payments or m == due:
            shown = min(max(owed - payment, 0), extra)
            rows.append((m, rate, owed - shown, shown, interest, balance, 0))
            return rows, first, changes
        balance -= payment + extra - interest
        rows.append((m, rate, payment, extra, interest, payment + extra - interest, balance))
    return rows, first, changes


def run(program, arguments):
    return subprocess.run([program] + arguments, capture_output=True, text=True, check=False)


def check(program, case):
    price, down, rate, years, frequency, *options = case
    per_year = PER_YEAR[frequency]
    principal = round_half_away((typed(price) - typed(down)) * 100)
    payments = per_year * int(years)
    values = dict(o[2:].split("=", 1) for o in options if "=" in o)
    due = payments_in(values["balloon"], per_year) if "balloon" in values else 0
    last = due or payments
    steps = [(int(w), typed(r.rstrip("%"))) for o in options if o.startswith("--rate-change=")
             for r, w in [o.split("=", 1)[1].split("@")]]
    if "arm" in values:
        index = (typed(values["index"]) + typed(values.get("margin", "0"))
                 if "index" in values else None)
        steps += adjustments(typed(rate), values["arm"], values.get("caps"), index, last, per_year)
    steps.sort()
    interest_only = payments_in(values["interest-only"], per_year) if "interest-only" in values \
        else 0
    extras = {}
    for o in options:
        if o.startswith("--extra="):
            amount, at = o.split("=", 1)[1].split("@")
            extras[int(at)] = extras.get(int(at), 0) + round_half_away(typed(amount) * 100)
    rows, first, changes = schedule(principal, typed(rate), per_year, payments, steps,
                                    interest_only, due, extras)
    common = [price, down, rate, years, f"--frequency={frequency}"] + options
    report = run(program, common)
    if report.returncode != 0:
        return f"exit {report.returncode}: {report.stderr}"
    interest = sum(r[4] for r in rows)
    label = {"monthly": "Monthly", "semimonthly": "Semimonthly", "biweekly": "Biweekly",
             "weekly": "Weekly"}[frequency]
    expected = [f"Number of Payments    : {len(rows)}",
                f"{label + ' Payment':<22}: ${cents_text(first)}"]
    expected += [f"{'From Payment ' + str(m):<22}: ${cents_text(a)} at {rate_text(r)}%"
                 for m, a, r in changes]
    if due and len(rows) == due:
        expected.append(f"Balloon Payment       : ${cents_text(rows[-1][2])}, payment {due}")
    expected += [f"Total Interest Paid   : ${cents_text(interest)}",
                 f"Total Cost of Loan    : ${cents_text(principal + interest)}",
                 f"Total Purchase Price  : "
                 f"${cents_text(principal + interest + round_half_away(typed(down) * 100))}"]
    shown = re.compile(rf"^(Number|{label} Payment +:|From|Balloon|Total I|Total C|Total Pu)")
    got = [line for line in report.stdout.splitlines() if shown.match(line)]
    if got != expected:
        return f"report\n{got}\nexpected\n{expected}"
    out = run(program, common + ["--csv"]).stdout
    table = list(csv.reader(io.StringIO(out)))
    with_rate = bool(steps)
    for (m, r, paid, extra, intr, part, balance), row in zip(rows, table[1:]):
        want = [str(m)] + ([rate_text(r)] if with_rate else []) + [cents_text(paid)]
        want += [cents_text(extra)] if extras else []
        want += [cents_text(intr), cents_text(part), cents_text(balance)]
        if row != want:
            return f"CSV row {row}, expected {want}"
    if len(table) - 1 != len(rows):
        return f"CSV has {len(table) - 1} rows, expected {len(rows)}"
    return None


def random_case(rng):
    frequency = rng.choice(list(PER_YEAR))
    per_year = PER_YEAR[frequency]
    years = rng.choice([5, 10, 15, 30])
    payments = years * per_year
    price = str(rng.randrange(10000000, 90000000) / 100)
    down = str(rng.randrange(0, 3000000) / 100)
    rate = str(rng.choice([3.25, 4.5, 6.125, 6.5, 7.875]))
    options = []
    kind = rng.choice(["steps", "arm", "index", "interest-only", "balloon", "mixed"])
    if kind in ("steps", "mixed"):
        for when in sorted(rng.sample(range(2, payments + 1), rng.randint(1, 3))):
            options.append(f"--rate-change={rng.choice(['2.5', '5', '7.125', '8.75%'])}@{when}")
    if kind in ("arm", "index"):
        fixed = rng.choice([f for f in (1, 3, 5) if f < years])
        options.append(f"--arm={fixed}/{rng.choice(['1', '6m'] if per_year != 52 else ['1'])}")
        options.append(f"--caps={rng.choice(['2/2/5', '5/1/5', '1/1/3', '2/1.5/6'])}")
        if kind == "index":
            options += [f"--index={rng.choice(['3.1', '4.25', '5'])}",
                        f"--margin={rng.choice(['2.75', '2.25', '-1'])}"]
    if kind in ("interest-only", "mixed"):
        options.append(f"--interest-only={rng.randint(1, years - 1)}")
    last = payments
    if kind == "balloon":
        balloon = rng.randint(1, years - 1)
        options.append(f"--balloon={balloon}")
        last = balloon * per_year
    if rng.random() < 0.3:
        options.append(f"--extra={rng.choice(['500', '10000', '1234.56'])}@"
                       f"{rng.randint(1, last)}")
    return (price, down, rate, str(years), frequency, *options)


FIXED = (
    # a stepped rate, down and up
    ("400000", "80000", "6.5", "30", "monthly", *["--rate-change=5.25@13", "--rate-change=7@61"]),
    # the worst case of a 5/1 ARM: first cap, then each, then the lifetime's
    ("400000", "80000", "6.5", "30", "monthly", *["--arm=5/1", "--caps=2/2/5"]),
    ("400000", "80000", "6.5", "30", "monthly", *["--arm=7/1", "--caps=5/1/5"]),
    ("300000", "0", "4.125", "30", "semimonthly", *["--arm=3/6m", "--caps=1/1/3"]),
    # an index within the caps, and beyond them
    ("400000", "80000", "6.5", "30", "monthly", *["--arm=5/1", "--caps=2/2/5", "--index=4.1", "--margin=2.75"]),
    ("400000", "80000", "3", "30", "monthly", *["--arm=5/1", "--caps=2/2/5", "--index=6.5", "--margin=2.75"]),
    ("400000", "80000", "6.5", "30", "biweekly", *["--arm=5/1", "--index=3.1", "--margin=2.25"]),
    # interest-only years, then amortizing, with an extra and a step
    ("500000", "100000", "6.5", "30", "monthly", *["--interest-only=10"]),
    ("500000", "100000", "6.5", "30", "weekly", *["--interest-only=66m", "--extra=20000@100", "--rate-change=5@300"]),
    # a 7-year balloon on a 30-year amortization
    ("400000", "80000", "6.5", "30", "monthly", *["--balloon=7"]),
    ("400000", "80000", "6.5", "30", "biweekly", *["--balloon=7", "--extra=5000@26"]),
)


def check_dated(program):
    """A rate change on a date stands for the first payment on or after it."""
    out = run(program, ["400000", "80000", "6.5", "30", "--start=2027-01-15", "--csv",
                        "--rate-change=7@2028-01-16"]).stdout
    rows = list(csv.reader(io.StringIO(out)))
    dates = payment_dates(__import__("datetime").date(2027, 1, 15), "monthly", 14)
    changed = next(r for r in rows[1:] if r[2] == "7.00")
    if changed[1] != dates[13].isoformat() or rows[13][2] != "6.50":
        return f"the change came with {changed[:3]}"
    return None


def apr_thousandths(rows, per_year, amount):
    """Payments a year times the rate i at which the payments of the rows
    are worth the amount, in thousandths of a percent, halves away from
    zero: the present value, exact at each half point, falls as i rises."""
    def above(half):
        v = 1 / (1 + Fraction(2 * half + 1, 2000) / (100 * per_year))
        value, discount = -amount, Fraction(1)
        for row in rows:
            discount *= v
            value += row[2] * discount
        return value
    return thousandths_of_root(above, per_year)


def check_fees(program, case, fees):
    """The APR with fees, over the schedule's own payments."""
    price, down, rate, years, frequency, *options = case
    per_year = PER_YEAR[frequency]
    principal = round_half_away((typed(price) - typed(down)) * 100)
    values = dict(o[2:].split("=", 1) for o in options)
    payments = per_year * int(years)
    steps = [(int(w), typed(r)) for o in options if o.startswith("--rate-change=")
             for r, w in [o.split("=", 1)[1].split("@")]]
    rows, _, _ = schedule(principal, typed(rate), per_year, payments, steps,
                          payments_in(values.get("interest-only", "0m"), per_year),
                          payments_in(values.get("balloon", "0m"), per_year), {})
    k = apr_thousandths(rows, per_year, principal - fees)
    expected = f"Annual Percentage Rate: {'-' if k < 0 else ''}{abs(k) // 1000}.{abs(k) % 1000:03d}%"
    out = run(program, [price, down, rate, years, f"--frequency={frequency}",
                        f"--fees={cents_text(fees)}"] + options).stdout
    return None if expected + "\n" in out else f"no line {expected!r}"


FEES = (
    (("350000", "70000", "6.5", "10", "monthly", "--balloon=7"), 560000),
    (("350000", "70000", "6.5", "10", "monthly", "--interest-only=2", "--rate-change=8@61"),
     300000),
    (("100000", "0", "5", "5", "weekly", "--rate-change=2.5@100"), 150075),
)


def main():
    faults = [f"dated: {check_dated(sys.argv[1])}"] if check_dated(sys.argv[1]) else []
    faults += [f"fees {case}: {fault}" for case, fees in FEES
               for fault in [check_fees(sys.argv[1], case, fees)] if fault]
    print("\n".join(faults))
    return run_oracle(check, random_case, 150, FIXED) or (1 if faults else 0)


if __name__ == "__main__":
    sys.exit(main())
