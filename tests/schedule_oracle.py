#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The payment schedule in all its forms (-s, --yearly, --csv, --csv
--yearly, with and without --extra) against exact arithmetic, every row to
the cent, on random loans. The CSV is read with Python's csv module.

The rules, worked here apart from the program: the payment is the report's;
each month's interest is balance x rate / 1200 rounded half away from zero;
the month's extra goes wholly to the principal; the month whose balance
plus interest the payment and its extra cover, or month n, pays exactly
that and ends the loan, its Extra only what the payment did not cover.
Text columns are right-justified to their widest entry, two spaces apart;
a note under the Total row explains an early end, what extras saved, and
totals that differ from the report's.

Usage: schedule_oracle.py PROGRAM [COUNT [SEED]]
"""
import csv
import io
import subprocess
import sys
from fractions import Fraction

from loan_oracle import (cents_text, payment_per_unit, report, round_half_away, run_oracle,
                         typed)

CENTS_LIMIT = 2**63
REFUSAL = ("monthly_payment: the payment schedule of this loan needs amounts beyond "
           "92233720368547758.07\n")


def to_cents(text):
    return int(text.replace(".", ""))


def walk(principal, payment, rate, payments, monthly, lumps, spans=(), recast=None):
    """Rows (month, payment, extra, interest, principal part, balance); spans
    are extras (amount, first, last, every). With recast, after a month with
    an extra the payment becomes the annuity payment of the balance over the
    months left, rounded, and recast (a dict) gets the payments in force:
    the last and the lowest."""
    rows, balance = [], principal
    if recast is not None:
        recast.update(last=payment, lowest=payment)
    for month in range(1, payments + 1):
        extra = monthly + lumps.get(month, 0) + sum(
            a for a, first, last, every in spans
            if first <= month <= last and (month - first) % every == 0)
        interest = round_half_away(balance * rate)
        due = balance + interest
        if due <= payment + extra or month == payments:
            shown = min(max(due - payment, 0), extra)
            rows.append((month, due - shown, shown, interest, balance, 0))
            return rows
        part = payment + extra - interest
        balance -= part
        rows.append((month, payment, extra, interest, part, balance))
        if recast is not None and extra > 0:
            payment = round_half_away(balance * payment_per_unit(rate, payments - month))
            recast.update(last=payment, lowest=min(recast["lowest"], payment))
    return rows


def by_year(rows):
    years = []
    for first in range(0, len(rows), 12):
        span = rows[first:first + 12]
        years.append((len(years) + 1,) + tuple(sum(r[c] for r in span) for c in (1, 2, 3, 4))
                     + (span[-1][5],))
    return years


def totals(rows):
    return tuple(sum(r[c] for r in rows) for c in (1, 2, 3, 4))


def last_payment_note(rows, regular):
    """The sentences that name a last payment unlike the others."""
    last = rows[-1]
    lines = []
    if last[1] != regular:
        lines.append(f"The last payment, number {last[0]}, is {cents_text(last[1])}.")
    if regular > 0 and last[1] - regular > regular:
        lines += ["The payment barely covers the interest: rounded to the cent, it leaves most",
                  "of the principal to the last payment."]
    return lines


def note(rows, payments, report_values, without_extras, recast=None):
    lines = []
    if rows[-1][0] < payments or without_extras is not None:
        lines.append(f"The loan is paid off in month {rows[-1][0]} of {payments}.")
    if recast is not None:
        lines.append("Recast after each extra payment, the payment drops to "
                     f"{cents_text(recast['lowest'])}.")
    lines += last_payment_note(rows, recast["last"] if recast else to_cents(report_values[4]))
    if without_extras is not None:
        saved = totals(without_extras)[2] - totals(rows)[2]
        lines.append(f"The extra payments save {cents_text(saved)} in interest." if saved >= 0
                     else f"The extra payments cost {cents_text(-saved)} more in interest.")
    paid, _, interest, _ = totals(rows)
    if (without_extras is not None or cents_text(paid) != report_values[6]
            or cents_text(interest) != report_values[5]):
        report = f"The report's totals are {payments} payments of the exact monthly payment"
        if without_extras is not None:
            lines += [report + ", without", "extras; the schedule's are the whole cents paid."]
        else:
            lines += [report + ";", "the schedule's are the whole cents paid."]
    return lines


def text_table(table, period, extras, sums):
    header = [period, "Payment"] + (["Extra"] if extras else []) + [
        "Interest", "Principal", "Balance"]
    keep = (lambda r: r) if extras else (lambda r: r[:2] + r[3:])
    cells = [header] + [[str(r[0])] + [cents_text(a) for a in keep(r)[1:]] for r in table]
    cells.append(["Total"] + [cents_text(a) for a in keep((0,) + sums)[1:]])
    widths = [max(len(row[c]) for row in cells if c < len(row)) for c in range(len(header))]
    return "\n".join("  ".join(cell.rjust(widths[c]) for c, cell in enumerate(row))
                     for row in cells)


NO_LAST = 2**31 - 1


def when_text(first, last, every):
    if (first, last, every) == (1, NO_LAST, 1):
        return ""
    text = f"@{first}" + ("" if last == first else ".." if last == NO_LAST else f"..{last}")
    return text + (f"/{every}" if every > 1 and last != first else "")


def parse_extra(option):
    """(amount, first, last, every) of --extra=AMOUNT[@FIRST[..[LAST]][/EVERY]]."""
    amount, _, when = option.split("=", 1)[1].partition("@")
    cents = round_half_away(Fraction(amount.lstrip("$")) * 100)
    if not when:
        return cents, 1, NO_LAST, 1
    span, _, every = when.partition("/")
    first, dots, last = span.partition("..")
    # N alone is one payment, N/K every K-th from N to the end
    last = (NO_LAST if not last else int(last)) if dots else NO_LAST if every else int(first)
    return cents, int(first), last, int(every or 1)


def options_of(extras):
    return [f"--extra={cents_text(a)}" + when_text(f, l, e) for a, f, l, e in extras]


def random_loan(rng):
    price = round(10 ** rng.uniform(0, 8), 2)
    if rng.random() < 0.03:
        price = round(10 ** rng.uniform(15, 19), 2)  # near and beyond 64-bit cents
    down = round(price * rng.choice((0, rng.random() * 0.5)), 2)
    rate = rng.choice((
        lambda: round(rng.uniform(0, 30), 3),
        lambda: 0.0,
        lambda: round(rng.uniform(-50, 0), 3),
        lambda: 10 ** rng.uniform(-15, -1),
        lambda: 10 ** rng.uniform(3, 5),
    ))()
    years = rng.choice((rng.randint(1, 40), rng.randint(1, 3), rng.randint(41, 120)))
    extras = []
    if rng.random() < 0.5:
        for _ in range(rng.randint(1, 3)):
            amount = round_half_away(price * 100 * rng.random() * rng.choice((0.001, 0.05, 1.5)))
            first = rng.randint(1, 12 * years + 5)
            extras.append(rng.choice((
                (amount, 1, NO_LAST, 1), (amount, first, first, 1),
                (amount, first, rng.choice((NO_LAST, first + rng.randint(1, 100))),
                 rng.choice((1, 1, 2, 12, 30))))))
    form = rng.choice(([], ["--yearly"], ["--csv"], ["--csv", "--yearly"]))
    form += ["--recast"] if extras and rng.random() < 0.3 else []
    return (f"{price:.2f}", f"{down:.2f}", repr(rate), str(years), *form, *options_of(extras))


def check(program, replies):
    """None when the program is right, else what is wrong."""
    answers, options = list(replies[:4]), list(replies[4:])
    yearly, as_csv = "--yearly" in options, "--csv" in options
    extras = [parse_extra(o) for o in options if o.startswith("--extra=")]
    if any(amount >= CENTS_LIMIT for amount, *_ in extras):
        run = subprocess.run([program] + options, input="", capture_output=True, text=True,
                             check=False)
        refused = run.stderr.startswith("monthly_payment: invalid extra payment: '")
        return None if run.returncode == 1 and refused and not run.stdout else "extra not refused"
    run = subprocess.run([program, "-s"] + options, input="\n".join(answers) + "\n",
                         capture_output=True, text=True, check=False)
    values = report(*answers)
    payments = int(values[3])
    beyond = [first for _, first, _, _ in extras if first > payments]
    if beyond:
        said = (f"monthly_payment: the extra payment at payment {beyond[0]} comes after the "
                f"last of {payments}\n")
        return None if run.returncode == 1 and run.stderr == said else "extra after the term"
    principal, payment = to_cents(values[0]), to_cents(values[4])
    rate = typed(answers[2]) / 1200
    monthly = sum(a for a, *when in extras if when == [1, NO_LAST, 1])
    lumps, spans = {}, []
    for amount, first, last, every in extras:
        if first == last:
            lumps[first] = lumps.get(first, 0) + amount
        elif (first, last, every) != (1, NO_LAST, 1):
            spans.append((amount, first, last, every))
    amounts = [principal, payment, monthly] + list(lumps.values())
    rows = without = None
    if all(-CENTS_LIMIT <= a < CENTS_LIMIT for a in amounts):
        recast = {} if "--recast" in options else None
        rows = walk(principal, payment, rate, payments, monthly, lumps, spans, recast)
        amounts += [a for r in rows for a in r[1:]] + list(totals(rows))
        if extras:
            without = walk(principal, payment, rate, payments, 0, {})
            amounts += [a for r in without for a in r[1:]] + list(totals(without))
    # CSV streams its rows and needs no other schedule: only its own rows and
    # their running sums must fit.
    if (rows is None or not fits(amounts)) and not (as_csv and csv_fits(rows, yearly)):
        refused = run.returncode == 1 and run.stderr == REFUSAL
        if refused and as_csv and rows is not None:
            return csv_prefix(run.stdout, rows, bool(extras), yearly)
        if refused:
            return None
        return f"not refused though an amount leaves 64-bit cents: exit {run.returncode}"
    if run.returncode != 0 or run.stderr:
        return f"exit {run.returncode}: {run.stderr.strip()}"
    assert totals(rows)[3] == principal and rows[-1][5] == 0
    table = by_year(rows) if yearly else rows
    if as_csv:
        got = list(csv.reader(io.StringIO(run.stdout, newline="")))
        keep = (lambda r: r) if extras else (lambda r: r[:2] + r[3:])
        expected = [[("Year" if yearly else "Month"), "Payment"] + (["Extra"] if extras else [])
                    + ["Interest", "Principal", "Balance"]]
        expected += [[str(r[0])] + [cents_text(a) for a in keep(r)[1:]] for r in table]
        if not run.stdout.endswith("\n") or "\r" in run.stdout:
            return "CSV lines must end in LF"
        return None if got == expected else f"CSV differs at row {first_difference(got, expected)}"
    title = "Payment Schedule by Year" if yearly else "Payment Schedule"
    lines = note(rows, payments, values, without, recast)
    expected = ("\n\n" + title + "\n" + "-" * len(title) + "\n\n"
                + text_table(table, "Year" if yearly else "Month", bool(extras), totals(rows))
                + ("\n\n" + "\n".join(lines) if lines else "") + "\n\nEnd Program\n")
    return after_report(run.stdout, expected)


def after_report(out, expected):
    """None when what follows the report's last line is expected, else the
    first line that differs."""
    got = out[out.index("Total Purchase Price"):]
    got = got[got.index("\n"):]
    if got == expected:
        return None
    got_lines, expected_lines = got.splitlines(), expected.splitlines()
    number = first_difference(got_lines, expected_lines)
    shown = lambda lines: repr(lines[number]) if number < len(lines) else "nothing"
    return f"line {number} is\n{shown(got_lines)}, expected\n{shown(expected_lines)}"


def fits(amounts):
    return all(-CENTS_LIMIT <= a < CENTS_LIMIT for a in amounts)


def csv_table(rows, yearly):
    """The rows CSV streams before a refusal: each, its months and the running
    sums within 64-bit cents; and whether all of them are."""
    table, sums = [], [0, 0, 0, 0]
    for first in range(0, len(rows), 12 if yearly else 1):
        span = rows[first:first + 12] if yearly else rows[first:first + 1]
        if not all(fits(r[1:]) for r in span):
            return table, False
        row = by_year(span)[0] if yearly else span[0]
        sums = [s + a for s, a in zip(sums, row[1:5])]
        if not fits(row[1:]) or not fits(sums):
            return table, False
        table.append((len(table) + 1,) + row[1:] if yearly else row)
    return table, True


def csv_fits(rows, yearly):
    return rows is not None and csv_table(rows, yearly)[1]


def csv_prefix(out, rows, extras_column, yearly):
    """None when the CSV holds just the rows before the refusal."""
    table, whole = csv_table(rows, yearly)
    if whole:
        return "CSV refused though its rows and sums fit"
    keep = (lambda r: r) if extras_column else (lambda r: r[:2] + r[3:])
    expected = [[str(r[0])] + [cents_text(a) for a in keep(r)[1:]] for r in table]
    got = list(csv.reader(io.StringIO(out, newline="")))[1:]
    return None if got == expected else f"CSV before the refusal differs at row {len(got)}"


def first_difference(a, b):
    return next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))


FIXED = (
    ("900", "100", "12", "1"), ("25", "14.76", "12.107", "34"), ("15", "0", "378", "12"),
    ("3989", "0", "18", "1", "--csv"), ("350000", "70000", "6.5", "30", "--yearly"),
    ("350000", "70000", "6.5", "30", "--extra=200", "--extra=10000@13"),
    ("350000", "70000", "6.5", "30", "--extra=200", "--extra=10000@13", "--yearly"),
    ("350000", "70000", "6.5", "30", "--extra=200", "--extra=10000@13", "--csv"),
    ("350000", "70000", "6.5", "30", "--extra=200", "--extra=10000@13", "--csv", "--yearly"),
    ("350000", "70000", "6.5", "30", "--extra=500000@1"), ("1200", "0", "0", "1", "--extra=50"),
    ("1200", "0", "-6", "1", "--extra=$10.5"),
    # extras as people plan them: from a payment on, every year, within bounds
    ("350000", "70000", "6.5", "30", "--extra=200@13..", "--extra=5000@12/12"),
    ("350000", "70000", "6.5", "30", "--extra=100@1..60", "--extra=50@6..30/6", "--yearly"),
    ("350000", "70000", "6.5", "30", "--extra=200@13..", "--extra=5000@12/12", "--csv"),
    # a recast after one lump sum, and after monthly extras, in all forms
    ("350000", "70000", "6.5", "30", "--extra=10000@13", "--recast"),
    ("350000", "70000", "6.5", "30", "--extra=10000@13", "--recast", "--yearly"),
    ("350000", "70000", "6.5", "30", "--extra=200", "--recast"),
    ("350000", "70000", "6.5", "30", "--extra=200", "--recast", "--csv"),
    ("350000", "70000", "6.5", "30", "--extra=200", "--recast", "--csv", "--yearly"),
    # a payment that barely covers the interest: the balloon named
    ("100000", "0", "36", "40"), ("100000", "0", "36", "40", "--yearly"),
)

if __name__ == "__main__":
    sys.exit(run_oracle(check, random_loan, 1000, FIXED))
