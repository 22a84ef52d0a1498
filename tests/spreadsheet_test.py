#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The CSV opens in a spreadsheet: Gnumeric's ssconvert turns it into .xlsx
and back, and every cell keeps its value to the cent; sums over a column are the
schedule's totals. Skipped (status 77) where ssconvert is not installed.

Usage: spreadsheet_test.py PROGRAM
"""
import csv
import os
import shutil
import subprocess
import sys
import tempfile
from decimal import Decimal

program = sys.argv[1]
if shutil.which("ssconvert") is None:
    print("ssconvert is not installed: skipped")
    sys.exit(77)

with tempfile.TemporaryDirectory() as scratch:
    data, book, back = (os.path.join(scratch, name) for name in ("loan.csv", "loan.xlsx", "back.csv"))
    for options in (["--csv"], ["--csv", "--yearly", "--extra=200", "--extra=10000@13"]):
        with open(data, "w") as out:
            subprocess.run([program, *options], input="350000 70000 6.5 30\n", stdout=out,
                           check=True, text=True)
        for source, target in ((data, book), (book, back)):
            subprocess.run(["ssconvert", source, target], check=True,
                           capture_output=True)
        with open(data, newline="") as original, open(back, newline="") as returned:
            written, read = list(csv.reader(original)), list(csv.reader(returned))
        if written[0] != read[0] or len(written) != len(read):
            sys.exit(f"{options}: header or row count changed: {read[0]}, {len(read)} rows")
        for row, (a, b) in enumerate(zip(written[1:], read[1:]), start=2):
            # A spreadsheet keeps binary doubles: the value to the cent is the test.
            if [Decimal(x) for x in a] != [round(Decimal(x), 2) for x in b]:
                sys.exit(f"{options}: row {row} is {b} in the spreadsheet, {a} in the CSV")
        interest = sum(Decimal(r[written[0].index("Interest")]) for r in written[1:])
        report = subprocess.run([program, "-s", *options[1:]], input="350000 70000 6.5 30\n",
                                capture_output=True, text=True, check=True).stdout
        total = next(line for line in report.splitlines() if line.startswith("Total  "))
        if str(interest) not in total.split():
            sys.exit(f"{options}: the interest column sums to {interest}; the Total row: {total}")
print("the CSV survives a spreadsheet")
