#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""kestrel-analyze at its edges, run as a user runs it.

    analyze_edges.py columns ANALYZE ARGS...
        The text table stays in columns: every cell of a figure column ends
        where its heading ends, two spaces at least before each figure.
    analyze_edges.py unwritable full|closed|gone ANALYZE ARGS...
        Standard output is /dev/full, closed, or a pipe whose reader has gone
        (SIGPIPE ignored): exit status 1, nothing but one line on standard
        error naming the failed write.
    analyze_edges.py refused OPTION ANALYZE ARGS...
        A mistake: exit status 2, one line on standard error, naming OPTION
        as the option the command does not take.
    analyze_edges.py mistake ANALYZE ARGS...
        A mistake in a long or odd argument: exit status 2 and one short line
        on standard error, quoting at most a short piece of the argument.

In ARGS, {BIG:TEXT} stands for TEXT repeated to 131,000 bytes at most (near
the largest argument Linux passes) and {NL} for a line break.

Exits 0 when the program behaves so, 1 with what it did otherwise.
"""

import os
import re
import signal
import subprocess
import sys

BIG = 131_000
# The longest of the program's own messages, without the argument it quotes,
# is under 200 characters; a quoted piece adds at most 45.
MOST_MESSAGE = 300


def expand(argument):
    argument = argument.replace("{NL}", "\n")
    return re.sub(
        r"\{BIG:([^}]*)\}", lambda m: m.group(1) * (BIG // len(m.group(1).encode())), argument
    )


def fail(what):
    print(what[:2000])
    sys.exit(1)


def run(command, **options):
    return subprocess.run(command, capture_output=True, timeout=600, **options)


def check_error_line(result, status):
    try:
        # A quoted piece is cut between two characters, never inside one.
        err = result.stderr.decode("utf-8")
    except UnicodeDecodeError as error:
        fail(f"standard error is not UTF-8 ({error}): {result.stderr[:300]!r}")
    if result.returncode != status:
        fail(f"exit status {result.returncode}, not {status}; stderr: {err!r}")
    if result.stdout:
        fail(f"printed {result.stdout[:200]!r} on standard output")
    if not err.endswith("\n") or err.count("\n") != 1:
        fail(f"standard error is not one line: {err!r}")
    if not err.startswith("kestrel-analyze: "):
        fail(f"the line does not name the program: {err!r}")
    if len(err) > MOST_MESSAGE:
        fail(f"a line of {len(err)} characters: {err[:200]!r}...")
    return err


def columns(command):
    result = run(command)
    if result.returncode != 0:
        fail(f"exit status {result.returncode}: {result.stderr!r}")
    lines = result.stdout.decode().splitlines()
    heading = next(i for i, line in enumerate(lines) if line.lstrip().startswith(("Final hand", "#")))
    table = [line for line in lines[heading:] if line.strip()]
    # A cell is text with single spaces inside; cells are two spaces apart.
    cells = [[(m.group(), m.end()) for m in re.finditer(r"\S+(?: \S+)*", line)] for line in table]
    # The figures follow the name of the final hand, or the place and the
    # cards held, right-aligned under their headings (the total's row has
    # no pay, nor what it gives back where a win keeps the bet).
    first = 2 if cells[0][0][0] == "#" else 1
    head = cells[0][first:]
    unpaid = 2 if any(title == "Gives back" for title, _ in head) else 1
    for row, line in zip(cells[1:], table[1:]):
        figures = row[first:]
        if len(figures) not in (len(head), len(head) - unpaid):
            fail(f"{len(figures)} figures under {len(head)} headings in\n{line}")
        for (text, end), (title, title_end) in zip(reversed(figures), reversed(head)):
            if end != title_end:
                fail(f"{text!r} ends at {end}, its heading {title!r} at {title_end}, in\n{line}")
            if not re.fullmatch(r"-|[0-9]+(\.[0-9]+)?( %)?", text):
                fail(f"{text!r} is not one figure, in\n{line}")
            if line[end - len(text) - 2 : end - len(text)] != "  ":
                fail(f"{text!r} has less than two spaces before it, in\n{line}")


def unwritable(how, command):
    options = {}
    if how == "full":
        options["stdout"] = open("/dev/full", "wb")
    elif how == "closed":
        options["preexec_fn"] = lambda: os.close(1)
    elif how == "gone":
        reader, writer = os.pipe()
        os.close(reader)
        options["stdout"] = writer
        options["preexec_fn"] = lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN)
        options["restore_signals"] = False
    else:
        fail(f"no way {how!r}")
    err = subprocess.run(command, stderr=subprocess.PIPE, timeout=600, **options)
    err.stdout = b""
    line = check_error_line(err, 1)
    if "write" not in line:
        fail(f"the line does not say that the output could not be written: {line!r}")


def main(argv):
    if len(argv) < 3:
        fail(__doc__)
    mode = argv[1]
    if mode == "columns":
        columns([expand(a) for a in argv[2:]])
    elif mode == "unwritable":
        unwritable(argv[2], [expand(a) for a in argv[3:]])
    elif mode == "refused":
        line = check_error_line(run([expand(a) for a in argv[3:]]), 2)
        if f"takes no {argv[2]}" not in line:
            fail(f"the line does not name {argv[2]} as an option not taken: {line!r}")
    elif mode == "mistake":
        check_error_line(run([expand(a) for a in argv[2:]]), 2)
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv)
