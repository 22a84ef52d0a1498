#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The README's and the manual's examples, run as written: each command
after a "$ " with what it shows under it ("..." for lines left out); a
session at a terminal through a pseudo-terminal, its replies taken from
after its prompts.

Usage: docs_test.py PROGRAM README MANUAL
"""
import os
import pty
import re
import select
import shlex
import subprocess
import sys
import tempfile
import time

PROGRAM, README, MANUAL = (os.path.abspath(a) for a in sys.argv[1:4])
FAILURES = []
PROMPT = re.compile(r"^(Enter the [^(]*\(.\): )(.*)$")


def readme_blocks():
    blocks, block = [], None
    for line in open(README, encoding="utf-8").read().splitlines():
        if line.startswith("```"):
            block = [] if block is None else blocks.append(block)
        elif block is not None:
            block.append(line)
    return blocks


def manual_blocks():
    """The .nf blocks of the manual, its font changes and escapes undone."""
    text = open(MANUAL, encoding="utf-8").read()
    blocks = []
    for body in re.findall(r"^\.nf\n(.*?)^\.fi$", text, re.S | re.M):
        lines = []
        for line in body.splitlines():
            line = line.replace(r"\fB", "").replace(r"\fP", "").replace(r"\-", "-")
            lines.append(line.replace(r"\e", "\\").replace(r"\&", ""))
        blocks.append(lines)
    return blocks


def examples(blocks):
    """(command, shown lines) for each command a block gives after "$ "."""
    for block in blocks:
        command = None
        for line in block + ["$ "]:
            if line.startswith("$ "):
                if command:
                    yield command, shown
                command, shown = line[2:], []
            elif command is not None:
                shown.append(line)


def matches(shown, lines):
    """Whether the lines are those shown, a "..." standing for any run."""
    pattern = "".join(r"(?:[^\n]*\n)*?" if l.strip() == "..." else re.escape(l + "\n")
                      for l in shown)
    return re.fullmatch(pattern, "".join(l + "\n" for l in lines)) is not None


def at_terminal(command, shown):
    """What a terminal shows of the command's session whose replies are
    shown, each typed once its question is on the screen."""
    asked = [m.groups() for m in map(PROMPT.match, shown) if m]
    master, slave = pty.openpty()
    arguments = shlex.split(command)[1:]
    child = subprocess.Popen([PROGRAM] + arguments, stdin=slave, stdout=slave, stderr=slave)
    os.close(slave)
    screen, deadline = b"", time.monotonic() + 10
    while time.monotonic() < deadline:
        if asked and screen.endswith(asked[0][0].encode()):
            os.write(master, (asked.pop(0)[1] + "\n").encode())
        if select.select([master], [], [], 0.1)[0]:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            screen += chunk
        elif child.poll() is not None:
            break
    child.kill()
    child.wait()
    os.close(master)
    return screen.decode().replace("\r\n", "\n").splitlines()


def run(command, directory):
    """The command's run, or None for one that asks at a terminal."""
    command = command.replace("./build/monthly_payment", "monthly_payment")
    if command.startswith("monthly_payment") and "|" not in command and "<" not in command:
        return None
    environment = dict(os.environ, PATH=directory + os.pathsep + os.environ["PATH"])
    done = subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=directory,
                          env=environment, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, check=False, timeout=60)
    return done


with tempfile.TemporaryDirectory() as directory:
    os.symlink(PROGRAM, os.path.join(directory, "monthly_payment"))
    count = 0
    for source, blocks in (("README", readme_blocks()), ("manual", manual_blocks())):
        for command, shown in examples(blocks):
            count += 1
            done = run(command, directory)
            if done is None:
                if shown and not matches(shown, at_terminal(command, shown)):
                    FAILURES.append(f"{source}: the session at a terminal differs: $ {command}")
                continue
            if command.startswith("ssconvert") and done.returncode == 127:
                continue  # the spreadsheet test says so where it is missing
            if done.returncode != 0 or not matches(shown, done.stdout.splitlines()):
                FAILURES.append(f"{source}: $ {command}\nexit {done.returncode}: "
                                f"{done.stderr.strip()}\n{done.stdout}")

if FAILURES:
    print("\n\n".join(FAILURES))
    sys.exit(1)
print(f"{count} examples as written")
