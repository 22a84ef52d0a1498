#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The calculator at a terminal: through a pseudo-terminal, a refused reply is
explained and asked again (a payment that works nothing out too), replies
are taken as people type them, operands answer the first questions, Ctrl-D
still ends the run, and when standard output is a file the questions go to
the terminal and none into the file.

Usage: terminal_test.py PROGRAM
"""
import os
import pty
import select
import subprocess
import sys
import tempfile
import time

PROGRAM = sys.argv[1]
FAILURES = []


def converse(typed, arguments=(), stdout_file=None, timeout=10):
    """Runs the program on a terminal fed `typed`; returns what the terminal
    showed, what the file got, and the exit status."""
    master, slave = pty.openpty()
    out = open(stdout_file, "wb") if stdout_file else slave
    child = subprocess.Popen([PROGRAM, *arguments], stdin=slave, stdout=out, stderr=slave,
                             close_fds=True)
    os.close(slave)
    if stdout_file:
        out.close()
    os.write(master, typed)
    shown = b""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(master, 65536)
            except OSError:  # the terminal's last reader is gone
                break
            if not chunk:
                break
            shown += chunk
        elif child.poll() is not None:
            break
    try:
        status = child.wait(timeout=max(0.1, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        child.kill()
        status = "still running"
    os.close(master)
    written = open(stdout_file, "rb").read() if stdout_file else None
    return shown.replace(b"\r\n", b"\n").decode(), written, status


def check(name, condition, detail=""):
    if not condition:
        FAILURES.append(f"{name}: {detail}")


PRICE = "Enter the purchase price       ($): "
DOWN = "Enter the down payment         ($): "
RATE = "Enter the annual interest rate (%): "
YEARS = "Enter the number of years      (Y): "

# A typo is explained and the same question asked again; the run goes on.
shown, _, status = converse(b"12o\n900\n100\n12\n1\n")
check("typo asked again", status == 0, f"exit {status}")
check("typo explained", "monthly_payment: the purchase price is not a number: '12o' (type digits "
      "only, as in 250000 or 1499.99)\n" + PRICE in shown, shown)
check("typo then report", "Monthly Payment       : $71.08" in shown, shown)
check("typo asked once more", shown.count(PRICE) == 2, shown)

# A range refusal asks its own question again.
shown, _, status = converse(b"100\n900\n$50\n-1200\n12%\n0\n1\n")
check("range asked again", status == 0, f"exit {status}")
for message, prompt in (("the down payment '900' is more than the purchase price '100'", DOWN),
                        ("the annual interest rate must be above -1200%: '-1200'", RATE),
                        ("the number of years must be from 1 to 178956970: '0'", YEARS)):
    check("range refusal", f"monthly_payment: {message}\n{prompt}" in shown, shown)
check("range then report", "Down Payment          : $50.00" in shown and
      "Total Purchase Price  : $103.31" in shown, shown)

# The rest of a refused line is thrown away, not read as the next reply.
shown, _, status = converse(b"abc 900 100\n900\n100\n12\n1\n")
check("rest of line thrown away", status == 0 and "Total Principal       : $800.00" in shown, shown)

# A reply is its line: words after the number are refused, with what would
# be taken, and the question asked again; the forms replies take stay.
shown, _, status = converse(b"250 000\n250000\n20 percent\n20 %\n6.5 %\n30 years\n360m\n")
check("a reply is its line", status == 0, f"exit {status}")
for message, prompt in (
        ("the purchase price is not a number: '250 000' (type 250000 or 250,000)", PRICE),
        ("the down payment is not a number: '20 percent' (type 20% for a share of the price)",
         DOWN),
        ("the number of years is not a number: '30 years' (type years, as in 30, or months, "
         "as in 66m)", YEARS)):
    check("words after a reply", f"monthly_payment: {message}\n{prompt}" in shown, shown)
check("a line a reply, then the report", "Down Payment          : $50000.00" in shown and
      "Number of Payments    : 360" in shown, shown)
check("one line, four replies, at a terminal", converse(b"900 100 12 1\n")[2] == "still running",
      "the price's line held the other replies")

# Ctrl-D after a refusal ends the run with its refusal.
shown, _, status = converse(b"abc\n\x04")
check("end of input after a refusal", status == 1, f"exit {status}")
check("end of input said", shown.rstrip().endswith("monthly_payment: no purchase price: end of "
                                                   "input"), shown)

# Replies as people type them: grouped thousands, units apart, a share of
# the price, a fraction of a year that is no whole month asked again, then
# months.
shown, _, status = converse(b"$ 250,000\n20 %\n6.875 %\n30.1\n66m\n")
check("typed forms", status == 0, f"exit {status}")
check("not whole months explained", "monthly_payment: the number of years is not a whole number "
      "of months: '30.1' (type years, as in 30, or months, as in 66m)\n" + YEARS in shown, shown)
check("typed forms report", all(line in shown for line in (
    "Total Principal       : $200000.00", "Down Payment          : $50000.00",
    "Annual Interest Rate  : 6.875%", "Number of Payments    : 66")), shown)

# A '?' asks for the payment after the four replies; a second is asked again.
shown, _, status = converse(b"400000\n?\n?\n6.5\n30\n2000\n")
check("unknown asked", status == 0 and "monthly_payment: the annual interest rate is a second '?': "
      "only one reply may be '?'\n" + RATE in shown and "Enter the monthly payment      ($): " in shown
      and "Down Payment          : $83577.57" in shown, shown)

# A payment that works nothing out is explained and asked for again.
shown, _, status = converse(b"400000\n80000\n6.5\n?\n1000\n2000\n")
check("unworkable payment asked again", status == 0 and "monthly_payment: a payment of 1000.00 "
      "does not cover the first month's interest of 1733.33\nEnter the monthly payment      ($): "
      in shown and "Final Payment         : $1977.01" in shown, shown)

# With costs, a budget the costs alone exceed is explained and the housing
# cost asked for again.
shown, _, status = converse(b"?\n80000\n6.5\n30\n300\n3000\n", ["--tax=4800", "--hoa=100"])
check("housing cost asked again", status == 0 and "monthly_payment: a budget of 300.00 does "
      "not cover the costs that come with the lowest price, 80000.00\nEnter the monthly housing "
      "cost ($): " in shown and "Purchase Price        : $475527.83" in shown, shown)

# Operands answer the first questions; the rest are asked at the terminal.
shown, _, status = converse(b"6.5\n30\n", ["350,000", "20%"])
check("operands then questions", status == 0 and PRICE not in shown and DOWN not in shown
      and RATE in shown and YEARS in shown and "Down Payment          : $70000.00" in shown,
      shown)

with tempfile.TemporaryDirectory() as scratch:
    # Standard output a file: the questions on the terminal, none in the file.
    path = os.path.join(scratch, "loan.txt")
    shown, written, status = converse(b"900\n100\n12\n1\n", ["-s"], path)
    text = written.decode()
    check("file run", status == 0, f"exit {status}")
    check("prompts on the terminal", all(p in shown for p in (PRICE, DOWN, RATE, YEARS)), shown)
    check("no prompt in the file", "Enter the" not in text, text)
    check("file holds the banner, report and schedule",
          text.startswith("\nMonthly Payment Calculator\n") and "\nCalculation Results\n" in text
          and "\nTotal   852.94     52.94     800.00\n" in text and text.endswith("End Program\n"),
          text)
    check("nothing but prompts and echo on the terminal", "Calculation" not in shown, shown)

    # --csv asks on the terminal and writes nothing but the CSV.
    shown, written, status = converse(b"900\n100\n12\n1\n", ["--csv"], path)
    check("csv at a terminal", status == 0 and PRICE in shown, shown)
    check("csv file", written.decode().startswith("Month,Payment,Interest,Principal,Balance\n1,"
                                                  "71.08,8.00,63.08,736.92\n"), written)

    # A refused reply under --csv, asked again; stdout stays the CSV alone.
    shown, written, status = converse(b"6,5\n900\n100\n12\n1\n", ["--csv"], path)
    check("csv refusal asked again", status == 0 and "is not a number: '6,5'" in shown, shown)
    check("csv refusal leaves stdout clean", written.decode().startswith("Month,"), written)

if FAILURES:
    print("\n".join(FAILURES))
    sys.exit(1)
print("all terminal checks passed")
