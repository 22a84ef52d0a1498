#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Schedules on the calendar against exact arithmetic and Python's datetime:
every frequency, dates across month ends and leap years, calendar years in
--yearly, extras by date, accelerated biweekly payments against the monthly
schedule, in text and CSV, every row and date to the cent and the day.

The rules, worked here apart from the program: n = years x payments a year
and the rate per payment is rate / (100 x payments a year); monthly
payments fall on the first's day or the month's last; semimonthly ones on
the first's day and the day 15 from it in the same month (the later one on
the month's last day when shorter); biweekly and weekly every 14 and 7
days. Accelerated biweekly: half the monthly payment, half a cent away
from zero, at the biweekly rate, the report the monthly loan's.

Usage: calendar_oracle.py PROGRAM [COUNT [SEED]]
"""
import calendar
import csv
import datetime
import io
import subprocess
import sys
from fractions import Fraction

from loan_oracle import cents_text, report, round_half_away, run_oracle, typed
from schedule_oracle import (after_report, first_difference, last_payment_note, to_cents, totals,
                             walk)

PER_YEAR = {"monthly": 12, "semimonthly": 24, "biweekly": 26, "weekly": 52,
            "accelerated-biweekly": 26}
LABEL = {"monthly": "Monthly", "semimonthly": "Semimonthly", "biweekly": "Biweekly",
         "weekly": "Weekly", "accelerated-biweekly": "Monthly"}


def month_day(year, month, day):
    return datetime.date(year, month, min(day, calendar.monthrange(year, month)[1]))


def payment_dates(first, frequency, count):
    if frequency == "monthly":
        return [month_day(first.year + (first.month - 1 + k) // 12, (first.month - 1 + k) % 12 + 1,
                          first.day) for k in range(count)]
    if frequency == "semimonthly":
        pair = (first.day, first.day + 15) if first.day <= 15 else (first.day - 15, first.day)
        dates, year, month = [], first.year, first.month
        while len(dates) < count:
            dates += [d for d in (month_day(year, month, day) for day in pair) if d >= first]
            year, month = (year + 1, 1) if month == 12 else (year, month + 1)
        return dates[:count]
    step = 7 if frequency == "weekly" else 14
    return [first + datetime.timedelta(days=step * k) for k in range(count)]


def table_text(header, rows, total):
    cells = [header] + rows + [total]
    widths = [max(len(row[c]) for row in cells if c < len(row)) for c in range(len(header))]
    return "\n".join("  ".join(cell.rjust(widths[c]) for c, cell in enumerate(row))
                     for row in cells)


def random_case(rng):
    frequency = rng.choice(list(PER_YEAR))
    year = rng.choice((rng.randint(1899, 2101), 2000, 2100, 1900, 2024, 9990))
    month = rng.randint(1, 12)
    day = rng.choice((rng.randint(1, calendar.monthrange(year, month)[1]),
                      calendar.monthrange(year, month)[1], 15, 16, 1))
    start = datetime.date(year, month, day)
    price = round(10 ** rng.uniform(2, 7), 2)
    down = round(price * rng.random() * 0.4, 2)
    rate = rng.choice((round(rng.uniform(0, 20), 3), 0.0, round(rng.uniform(-5, 0), 2)))
    years = rng.choice((rng.randint(1, 3), rng.randint(1, 40) if year < 9000 else 9))
    options = [f"--frequency={frequency}", f"--start={start.isoformat()}"]
    options += rng.choice(([], ["--yearly"], ["--csv"], ["--csv", "--yearly"]))
    if rng.random() < 0.4:
        when = datetime.date.fromordinal(min(start.toordinal() + rng.randint(-40, 380 * years),
                                             datetime.date.max.toordinal()))
        until = datetime.date.fromordinal(min(when.toordinal() + rng.randint(0, 3000)
                                              // rng.choice((1, 300)),
                                              datetime.date.max.toordinal()))
        span = rng.choice(("", "..", f"..{until.isoformat()}"))
        every = rng.choice(("", "", "/2", "/12"))
        options.append(f"--extra={rng.randint(1, 500000) / 100:.2f}@{when.isoformat()}{span}"
                       f"{every}")
    if rng.random() < 0.2:
        options.append(f"--extra={rng.randint(1, 10000) / 100:.2f}")
    return (f"{price:.2f}", f"{down:.2f}", repr(rate), str(years), *options)


def check(program, replies):
    """None when the program is right, else what is wrong."""
    answers, options = list(replies[:4]), list(replies[4:])
    value = lambda name: next((o.split("=", 1)[1] for o in options
                               if o.startswith(f"--{name}=")), None)
    frequency = value("frequency") or "monthly"
    start = datetime.date.fromisoformat(value("start"))
    yearly, as_csv = "--yearly" in options, "--csv" in options
    accelerated = frequency == "accelerated-biweekly"
    per_year = PER_YEAR[frequency]
    values = report(*answers, per_year=12 if accelerated else per_year)
    principal = to_cents(values[0])
    payment = to_cents(values[4])
    payments = int(values[3])
    if accelerated:
        payment, payments = round_half_away(Fraction(payment, 2)), payments * 26 // 12
    rate = typed(answers[2]) / (100 * per_year)
    dates = payment_dates(start, frequency, payments)
    every, lumps, spans, refusal = 0, {}, [], None
    extras = [o.split("=", 1)[1] for o in options if o.startswith("--extra=")]
    for extra in extras:
        amount, _, when = extra.partition("@")
        cents = round_half_away(Fraction(amount) * 100)
        if not when:
            every += cents
            continue
        span, _, step = when.partition("/")
        first_day, dots, last_day = span.partition("..")
        first_date = datetime.date.fromisoformat(first_day)
        # A first date stands for the first payment on or after it, a last
        # date for the last on or before it; a single date before the first
        # payment names none.
        first = next((k + 1 for k, d in enumerate(dates) if d >= first_date), None)
        if not dots and not step and first_date < start:
            refusal = "comes before the first payment, on"
            break
        if first is None:
            refusal = "comes after the last payment, on"
            break
        # A first date alone is one payment; with /K, every K-th to the end.
        last = (payments if step else first) if not dots else payments if not last_day else max(
            (k + 1 for k, d in enumerate(dates) if d <= datetime.date.fromisoformat(last_day)),
            default=0)
        if last < first:
            refusal = "falls on no payment"
            break
        if first == last:
            lumps[first] = lumps.get(first, 0) + cents
        else:
            spans.append((cents, first, last, int(step or 1)))
    run = subprocess.run([program] + options, input="\n".join(answers) + "\n",
                         capture_output=True, text=True, check=False)
    if refusal:
        refused = run.returncode == 1 and refusal in run.stderr
        return None if refused else f"extra not refused ({refusal}): exit {run.returncode}"
    if run.returncode != 0 or run.stderr:
        return f"exit {run.returncode}: {run.stderr.strip()}"
    rows = walk(principal, payment, rate, payments, every, lumps, spans)
    kept = lambda r: r if extras else r[:2] + r[3:]
    if yearly:
        table, by_year = [], {}
        for row in rows:
            by_year.setdefault(dates[row[0] - 1].year, []).append(row)
        for year, span in by_year.items():
            table.append([str(year)] + [cents_text(sum(r[c] for r in span))
                                        for c in (1, 2, 3, 4)][:4] + [cents_text(span[-1][5])])
        table = [t if extras else t[:2] + t[3:] for t in table]
    else:
        table = [[str(r[0]), dates[r[0] - 1].isoformat()] + [cents_text(a) for a in kept(r)[1:]]
                 for r in rows]
    first = "Year" if yearly else "Month" if frequency == "monthly" else "Period"
    header = [first] + ([] if yearly else ["Date"]) + ["Payment"] + (["Extra"] if extras else [])
    header += ["Interest", "Principal", "Balance"]
    if as_csv:
        got = list(csv.reader(io.StringIO(run.stdout, newline="")))
        expected = [header] + table
        return None if got == expected else f"CSV differs at row {first_difference(got, expected)}"
    label = f"{LABEL[frequency]} Payment".ljust(22) + ": $" + values[4]
    if label not in run.stdout:
        return f"no line {label!r}"
    if accelerated and "Biweekly Payment      : $" + cents_text(payment) not in run.stdout:
        return "no half payment line"
    sums = totals(rows)
    total = ["Total"] + ([] if yearly else [""]) + [cents_text(a) for a in kept((0,) + sums)[1:]]
    note = []
    last = rows[-1][0]
    if last < payments or extras or accelerated:
        note.append(f"The loan is paid off on {dates[last - 1].isoformat()}, "
                    f"with payment {last} of {payments}.")
    else:
        note.append(f"The last payment is on {dates[last - 1].isoformat()}.")
    note += last_payment_note(rows, payment)
    without = walk(principal, payment, rate, payments, 0, {}) if extras else rows
    if extras:
        saved = totals(without)[2] - sums[2]
        note.append(f"The extra payments save {cents_text(saved)} in interest." if saved >= 0
                    else f"The extra payments cost {cents_text(-saved)} more in interest.")
    if accelerated:
        monthly = walk(principal, to_cents(values[4]), typed(answers[2]) / 1200, int(values[3]),
                       0, {})
        saved = totals(monthly)[2] - totals(without)[2]
        words = f"saves {cents_text(saved)}" if saved >= 0 else f"costs {cents_text(-saved)} more"
        note += [f"Half the monthly payment every two weeks {words} in interest",
                 "against monthly payments."]
    name = "monthly" if accelerated else frequency
    if extras or cents_text(sums[0]) != values[6] or cents_text(sums[2]) != values[5]:
        said = f"The report's totals are {values[3]} payments of the exact {name} payment"
        note += ([said + ", without", "extras; the schedule's are the whole cents paid."] if extras
                 else [said + ";", "the schedule's are the whole cents paid."])
    title = "Payment Schedule by Year" if yearly else "Payment Schedule"
    expected = ("\n\n" + title + "\n" + "-" * len(title) + "\n\n"
                + table_text(header, table, total) + "\n\n" + "\n".join(note)
                + "\n\nEnd Program\n")
    return after_report(run.stdout, expected)


FIXED = (
    # month ends and leap days, each frequency
    ("200000", "0", "6", "2", "--start=2027-01-31"),
    ("200000", "0", "6", "2", "--start=2027-01-31", "--yearly"),
    ("200000", "0", "6", "1", "--start=2028-02-29", "--csv"),
    ("120000", "0", "5", "2", "--frequency=semimonthly", "--start=2027-01-31"),
    ("120000", "0", "5", "1", "--frequency=semimonthly", "--start=2027-01-16", "--csv"),
    ("120000", "0", "5", "1", "--frequency=semimonthly", "--start=2100-02-15", "--csv"),
    ("120000", "0", "5", "1", "--frequency=semimonthly", "--start=2000-02-14", "--csv"),
    ("300000", "60000", "6.5", "30", "--frequency=biweekly", "--start=2027-01-15", "--yearly"),
    ("300000", "60000", "6.5", "30", "--frequency=weekly", "--start=1999-12-31", "--csv",
     "--yearly"),
    ("300000", "60000", "6.5", "30", "--frequency=weekly", "--start=1899-12-31", "--yearly"),
    # accelerated biweekly against the monthly schedule, with extras by date
    ("300000", "60000", "6.5", "30", "--frequency=accelerated-biweekly", "--start=2027-01-15"),
    ("300000", "60000", "6.5", "30", "--frequency=accelerated-biweekly", "--start=2027-01-15",
     "--yearly", "--extra=5000@2030-06-01"),
    ("350000", "70000", "6.5", "30", "--start=2027-03-01", "--extra=10000@2028-06-15",
     "--extra=200", "--yearly"),
    ("350000", "70000", "6.5", "30", "--start=2027-03-01", "--extra=10000@2028-06-15",
     "--extra=10000@2028-06-02", "--csv"),
    ("350000", "70000", "6.5", "30", "--start=2027-03-01", "--extra=10000@2057-02-02"),
    ("350000", "70000", "6.5", "30", "--start=2027-03-01", "--extra=10000@2057-02-01"),
)

if __name__ == "__main__":
    sys.exit(run_oracle(check, random_case, 400, FIXED))
