#!/usr/bin/env python3
"""Checks that every bar of an ABC tune is exactly as long as its metre says.

abc2midi accepts short and long bars silently, and in a tune with several
voices one wrong bar shifts a voice against the others for the rest of the
piece.  Covers the ABC this project writes: notes and rests with accidentals,
octave marks and lengths (2, 3/2, /2, /), chords in brackets, ties, staccato
dots, chord names in quotes and !decorations!.  Usage: check_bars.py TUNE.abc
Exits 1 and names each wrong bar when there is one.
"""
import re
import sys
from fractions import Fraction

HEADER = re.compile(r"^[A-Za-z]:")
TOKEN = re.compile(
    r'"[^"]*"'                      # chord name
    r"|![^!]*!"                     # decoration
    r"|\[[A-Za-z]:[^\]]*\]"         # inline field
    r"|\[(?P<chord>[^\]]*)\](?P<chord_len>[0-9]*/*[0-9]*)"
    r"|(?P<note>[_^=]*[A-Ga-gzx][,']*)(?P<len>[0-9]*/*[0-9]*)"
    r"|(?P<bar>\|\]|\|\||:\||\|:|\|)"
    r"|[.\-\s()~]")
NOTE = re.compile(r"[_^=]*[A-Ga-g][,']*(?P<len>[0-9]*/*[0-9]*)")


def Length(text):
    """Length factor of an ABC length suffix: '' 1, '2' 2, '/' 1/2, '3/2', '/4'."""
    if not text:
        return Fraction(1)
    if "/" not in text:
        return Fraction(int(text))
    top, _, rest = text.partition("/")
    slashes = 1 + rest.count("/")
    bottom = rest.strip("/")
    value = Fraction(int(top) if top else 1)
    return value / (int(bottom) if bottom else 2 ** slashes)


def Check(path):
    unit = Fraction(1, 8)
    bar_length = None
    voice = "1"
    faults = []
    bar_no = {}
    for line_no, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if line.startswith("%") or not line.strip():
            continue
        if HEADER.match(line):
            key, value = line[0], line[2:].strip()
            if key == "M":
                top, bottom = value.split("/")
                bar_length = Fraction(int(top), int(bottom))
            elif key == "L":
                top, bottom = value.split("/")
                unit = Fraction(int(top), int(bottom))
            elif key == "V":
                voice = value.split()[0]
            continue
        line = line.split("%")[0]
        total = Fraction(0)
        filled = False
        pos = 0
        while pos < len(line):
            match = TOKEN.match(line, pos)
            if not match:
                faults.append("%s:%d: cannot read %r" % (path, line_no, line[pos:pos + 12]))
                break
            pos = match.end()
            if match.group("chord") is not None:
                lengths = NOTE.findall(match.group("chord"))
                # a chord lasts as long as its first note, times the length after the bracket
                total += unit * Length(lengths[0] if lengths else "") * Length(match.group("chord_len"))
                filled = True
            elif match.group("note"):
                total += unit * Length(match.group("len"))
                filled = True
            elif match.group("bar"):
                if filled:
                    bar_no[voice] = bar_no.get(voice, 0) + 1
                    if bar_length is not None and total != bar_length:
                        faults.append("%s:%d: voice %s bar %d lasts %s of a whole note, not %s"
                                      % (path, line_no, voice, bar_no[voice], total, bar_length))
                total = Fraction(0)
                filled = False
        if filled:
            faults.append("%s:%d: notes after the last bar line" % (path, line_no))
    counts = set(bar_no.values())
    if len(counts) > 1:
        faults.append("%s: the voices have different numbers of bars: %s" % (path, bar_no))
    return faults


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: check_bars.py TUNE.abc\n")
        return 2
    faults = Check(argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
