#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The costs of owning (--tax, --insurance, --hoa, --pmi) against exact
arithmetic: the report's cost lines and housing cost, when mortgage
insurance ends, every CSV row's costs (by payment, by year of payments and
by calendar year), and the price or down payment a housing budget buys.

The rules, worked here apart from the program: a yearly cost per payment is
the amount (or price x percent / 100) over the payments a year, the dues
times 12 over them, mortgage insurance principal x percent / 100 over them,
each rounded once, halves away from zero. Mortgage insurance is charged
when the principal is above 78% of the price, with every payment up to the
first after which the schedule without extras leaves at most 78% of the
price, and never after payment ceil(n / 2). The price a budget buys is the
largest in cents whose first payment and its costs come to at most it; the
down payment the smallest.

Usage: housing_oracle.py PROGRAM [COUNT [SEED]]
"""
import csv
import functools
import datetime
import io
import subprocess
import sys
from fractions import Fraction

from calendar_oracle import payment_dates
from loan_oracle import (cents_text, payment_per_unit, round_half_away, run_oracle, typed)
from schedule_oracle import walk

PER_YEAR = {"monthly": 12, "semimonthly": 24, "biweekly": 26, "weekly": 52}
HOUSING_LABEL = {"monthly": "Monthly Housing Cost  : $", "semimonthly": "Semimonthly Housing   : $",
                 "biweekly": "Biweekly Housing Cost : $", "weekly": "Weekly Housing Cost   : $"}


def share(text):
    """A reply or option in percent: its fraction of one."""
    return typed(text[:-1]) / 100


def per_payment(option, price, per_year):
    """A yearly cost (amount or percent of the price) per payment, in cents."""
    if option.endswith("%"):
        return round_half_away(price * 100 * share(option) / per_year)
    return round_half_away(typed(option.replace(",", "").lstrip("$")) * 100 / per_year)


class Loan:
    """A loan with its costs, from the replies and the options."""

    def __init__(self, price, down, rate, years, frequency, costs):
        self.per_year = PER_YEAR[frequency]
        self.price = typed(price)
        down_amount = (round_half_away(self.price * 100 * share(down)) if down.endswith("%")
                       else round_half_away(typed(down) * 100))
        self.down = down_amount
        self.principal = round_half_away(self.price * 100 - (self.down if down.endswith("%")
                                                             else typed(down) * 100))
        self.payments = self.per_year * int(years)
        self.rate = typed(rate) / (100 * self.per_year)
        self.payment = round_half_away(self.principal * payment_per_unit(self.rate, self.payments))
        self.costs = {}
        if "tax" in costs:
            self.costs["Tax"] = per_payment(costs["tax"], self.price, self.per_year)
        if "insurance" in costs:
            self.costs["Insurance"] = per_payment(costs["insurance"], self.price, self.per_year)
        if "hoa" in costs:
            self.costs["HOA"] = round_half_away(typed(costs["hoa"]) * 100 * 12 / self.per_year)
        self.insured_through = 0
        if "pmi" in costs:
            self.costs["PMI"] = round_half_away(self.principal * share(costs["pmi"]) / self.per_year)
            self.insured_through = self.mortgage_insurance_end()

    def mortgage_insurance_end(self):
        limit = self.price * 78  # cents
        if self.principal <= limit:
            return 0
        middle = (self.payments + 1) // 2
        for month, _, _, _, _, balance in walk(self.principal, self.payment, self.rate, middle,
                                               0, {}):
            if balance <= limit:
                return month
        return middle

    def costs_of(self, first, last):
        """Each cost summed over payments first to last."""
        count = last - first + 1
        sums = {name: count * cents for name, cents in self.costs.items()}
        if "PMI" in sums:
            sums["PMI"] = max(min(last, self.insured_through) - first + 1, 0) * self.costs["PMI"]
        return sums


def run(program, arguments, replies=""):
    return subprocess.run([program] + arguments, input=replies, capture_output=True, text=True,
                          check=False)


def report_lines(loan, frequency, start):
    lines = []
    names = (("Tax", "Property Tax          : $"), ("Insurance", "Home Insurance        : $"),
             ("PMI", "Mortgage Insurance    : $"), ("HOA", "HOA Dues              : $"))
    for name, label in names:
        if name in loan.costs:
            cents = loan.costs[name] if name != "PMI" or loan.insured_through else 0
            lines.append(label + cents_text(cents))
    first = loan.costs_of(1, 1)
    lines.append(HOUSING_LABEL[frequency] + cents_text(loan.payment + sum(first.values())))
    if "PMI" in loan.costs:
        if loan.insured_through == 0:
            lines.append("PMI Charged Through   : none, the loan is at most 78% of the price")
        else:
            when = f"payment {loan.insured_through}"
            if start:
                date = payment_dates(start, frequency, loan.insured_through)[-1]
                when += f", {date.isoformat()}"
            lines.append("PMI Charged Through   : " + when)
    return lines


def csv_rows(out):
    return list(csv.reader(io.StringIO(out)))


def check_rows(loan, got, periods, names):
    """The cost columns and Total of each row, against the payments each
    period holds: (label, first, last)."""
    schedule = walk(loan.principal, loan.payment, loan.rate, loan.payments, 0, {})
    if len(got) != len(periods):
        return f"{len(got)} rows, expected {len(periods)}"
    for row, (label, first, last) in zip(got, periods):
        sums = loan.costs_of(first, last)
        paid = sum(r[1] for r in schedule[first - 1:last])
        expected = [cents_text(sums[n]) for n in names] + [cents_text(paid + sum(sums.values()))]
        if row[0] != str(label) or row[-len(expected):] != expected:
            return f"row {row} expected {label} ... {expected}"
    return None


def check(program, case):
    price, down, rate, years, frequency, costs, start = case
    options = [f"--{name}={value}" for name, value in costs.items()]
    options += [f"--frequency={frequency}"] + ([f"--start={start}"] if start else [])
    loan = Loan(price, down, rate, years, frequency, costs)
    begin = datetime.date.fromisoformat(start) if start else None
    result = run(program, [price, down, rate, years] + options)
    if result.returncode != 0:
        return f"exit {result.returncode}: {result.stderr}"
    for line in report_lines(loan, frequency, begin):
        if "\n\n" + line + "\n" not in result.stdout:
            return f"no line {line!r} in\n{result.stdout}"
    names = [n for n in ("Tax", "Insurance", "HOA", "PMI") if n in loan.costs]
    rows = csv_rows(run(program, [price, down, rate, years, "--csv"] + options).stdout)
    if rows[0][-len(names) - 1:] != names + ["Total"]:
        return f"CSV header {rows[0]}"
    fault = check_rows(loan, rows[1:], [(p, p, p) for p in range(1, loan.payments + 1)], names)
    if fault:
        return "CSV " + fault
    yearly = csv_rows(run(program, [price, down, rate, years, "--csv", "--yearly"]
                          + options).stdout)
    if begin:
        dates = payment_dates(begin, frequency, loan.payments)
        years_of = sorted({d.year for d in dates})
        periods = [(y, dates.index(next(d for d in dates if d.year == y)) + 1,
                    max(i + 1 for i, d in enumerate(dates) if d.year == y)) for y in years_of]
    else:
        periods = [(y + 1, y * loan.per_year + 1, min((y + 1) * loan.per_year, loan.payments))
                   for y in range((loan.payments + loan.per_year - 1) // loan.per_year)]
    fault = check_rows(loan, yearly[1:], periods, names)
    return "CSV by year " + fault if fault else None


@functools.lru_cache(maxsize=None)
def per_unit(rate, per_year, payments):
    return payment_per_unit(typed(rate) / (100 * per_year), payments)


def housing(price_cents, down, rate, per_year, payments, costs):
    """The first payment and its costs at a price in cents; down is the
    reply text (an amount or a share)."""
    price = Fraction(price_cents, 100)
    if down.endswith("%"):
        principal = price_cents - round_half_away(price * 100 * share(down))
    else:
        principal = round_half_away(price * 100 - typed(down) * 100)
    payment = round_half_away(principal * per_unit(rate, per_year, payments))
    total = payment
    total += sum(per_payment(costs[n], price, per_year) for n in ("tax", "insurance")
                 if n in costs)
    total += round_half_away(typed(costs.get("hoa", "0")) * 100 * 12 / per_year)
    if "pmi" in costs and principal > price * 78:
        total += round_half_away(principal * share(costs["pmi"]) / per_year)
    return total


def check_budget(program, case):
    """A '?' at the price with a budget: the price found is covered, and
    none of the next 400 cents' is (at 22% down, whether the principal is
    above 78% of the price turns from cent to cent)."""
    down, rate, years, budget, costs = case
    options = [f"--{name}={value}" for name, value in costs.items()]
    result = run(program, ["?", down, rate, years, budget] + options)
    if result.returncode != 0:
        return f"exit {result.returncode}: {result.stderr}"
    line = next(l for l in result.stdout.splitlines() if l.startswith("Purchase Price"))
    price = int(line.split("$")[1].replace(".", ""))
    limit = round_half_away(typed(budget) * 100)
    at = [housing(p, down, rate, 12, 12 * int(years), costs) for p in range(price, price + 401)]
    if not at[0] <= limit < min(at[1:]):
        return f"price {cents_text(price)}: housing {at[:3]}, budget {limit}"
    if f"Monthly Housing Cost  : ${cents_text(at[0])}\n" not in result.stdout:
        return f"no housing cost {cents_text(at[0])}"
    return None


def random_case(rng):
    price = str(rng.randrange(5000000, 200000000) / 100)
    down = rng.choice([f"{rng.choice([3, 5, 10, 12.5, 20, 22, 25])}%",
                       str(round(float(price) * rng.random() * 0.3, 2))])
    rate = str(rng.choice([0, 2.75, 3.5, 6.125, 6.5, 7.25, 9.99]))
    years = str(rng.choice([1, 2, 5, 15, 30]))
    frequency = rng.choice(list(PER_YEAR))
    costs = {}
    for name, values in (("tax", ["1.2%", "0.85%", "4800", "3,150.50", "$7100"]),
                         ("insurance", ["1500", "0.35%", "987.65"]),
                         ("hoa", ["50", "333.33", "0"]),
                         ("pmi", ["0.5%", "0.85%", "1.1%"])):
        if rng.random() < 0.6:
            costs[name] = rng.choice(values)
    costs = costs or {"tax": "1%"}
    start = rng.choice([None, "2027-01-31", "2026-12-15", "2028-02-29"])
    return price, down, rate, years, frequency, costs, start


FIXED = (
    # every cost, 10% and 20% down: insurance ends at 78%
    ("400000", "10%", "6.5", "30", "monthly", {"tax": "4800", "insurance": "1500",
                                                "pmi": "0.5%", "hoa": "50"}, None),
    ("400000", "20%", "6.5", "30", "monthly", {"tax": "1.2%", "pmi": "0.5%"}, "2027-01-01"),
    # 22% down: never charged; 5% down over 5 years: ends at the term's middle
    ("400000", "22%", "6.5", "30", "monthly", {"pmi": "0.5%"}, None),
    ("400000", "5%", "6.5", "5", "biweekly", {"pmi": "0.75%", "hoa": "120"}, None),
    ("250000", "3%", "0", "2", "weekly", {"pmi": "1%", "tax": "0.9%"}, "2027-03-01"),
    # a half cent: 1001 over 12, 0.5% of 1,000.02 over 12
    ("1000.02", "0", "5", "1", "monthly", {"tax": "1001.06", "insurance": "0.6%"}, None),
)

BUDGETS = (
    ("20%", "6.5", "30", "3000", {"tax": "1.2%", "insurance": "1500", "pmi": "0.5%"}),
    ("10%", "6.5", "30", "3000", {"tax": "1.2%", "insurance": "0.35%", "pmi": "0.5%"}),
    ("50000", "7", "15", "2500", {"tax": "4800", "hoa": "250"}),
    ("80000", "6.5", "30", "2999.99", {"tax": "1%", "pmi": "0.5%"}),
    ("20%", "0", "30", "1000", {"tax": "1.25%"}),
    ("3.5%", "6.125", "30", "2200.50", {"pmi": "0.85%", "tax": "1.1%"}),
    ("22%", "6.5", "30", "3000", {"pmi": "0.5%", "tax": "1%"}),
    ("22%", "7", "15", "2499.99", {"pmi": "1%", "insurance": "1200"}),
)


def main():
    faults = 0
    for case in BUDGETS:
        fault = check_budget(sys.argv[1], case)
        if fault:
            faults += 1
            print(f"budget {case}: {fault}")
    return run_oracle(check, random_case, 200, FIXED) or (1 if faults else 0)


if __name__ == "__main__":
    sys.exit(main())
