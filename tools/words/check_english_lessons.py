#!/usr/bin/env python3
"""Check the English lesson files of the installation tree.

Key lessons (English/Character/0.txt main keyboard, 1.txt numeric keypad):
every line is a four-character header (hand l/r/b, finger a/f/m/r/l/+, row
0/1/2/3/n, lesson number; "1111" marks a keypad drill) followed directly by
the characters to type.  The reader lower-cases each line and appends the
line-end marker, so the characters must already be lower case and stay
within the practice array (399 characters plus the marker); this check
keeps them within MAX_KEY_LINE so the line fits the source box.  Main
keyboard lines may hold only characters of keys on the main keyboard;
keypad lines only keypad characters (the keypad has no space bar).  The
first four main-keyboard lessons may only use the keys taught so far.

Word courses (English/Word/0.txt .. 7.txt): "word#explanation" per line, the
word letters with inner hyphens or apostrophes, the explanation non-empty and
without "#".

All files: GBK, CR LF after every line, no empty line.
Usage: check_english_lessons.py [--root data/kx] [--samples N]
Exits 1 and names the file and line of every fault.
"""

import argparse
import os
import random
import re
import sys

MAX_KEY_LINE = 60
HANDS, FINGERS, ROWS = "lrb", "afmrl+", "0123n"
MAIN_KEYS = set("abcdefghijklmnopqrstuvwxyz ;:,<.>/?`~1234567890!@#$%^&*()"
                "-_=+\\|'\"[]{}")
KEYPAD_KEYS = set("0123456789./*-+")
# keys taught by the end of each of the first main-keyboard lessons
TAUGHT = {"1": set("asdfghjkl; ")}
TAUGHT["2"] = TAUGHT["1"] | set("qwertyuiop")
TAUGHT["3"] = TAUGHT["2"] | set("zxcvbnm,./")
TAUGHT["4"] = TAUGHT["3"] | set("`1234567890-=")
WORD_SHAPE = re.compile(r"[A-Za-z](?:[A-Za-z'\-]*[A-Za-z])?")
WORD_COURSE_SIZES = [(700, 1000), (1500, 1700), (3400, 3800), (3600, 4000),
                     (1700, 2300), (6800, 7600), (3000, 5000), (6600, 7200)]


def read_lines(path, faults):
    """GBK lines of a CR LF file; faults get a note for each problem."""
    try:
        data = open(path, "rb").read()
    except OSError as error:
        faults.append("%s: %s" % (path, error))
        return []
    try:
        text = data.decode("gbk")
    except UnicodeDecodeError as error:
        faults.append("%s: not GBK: %s" % (path, error))
        return []
    if not text.endswith("\r\n"):
        faults.append("%s: last line lacks CR LF" % path)
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    for number, line in enumerate(lines, 1):
        if "\r" in line or "\n" in line:
            faults.append("%s:%d: stray CR or LF" % (path, number))
        if not line.strip():
            faults.append("%s:%d: empty line" % (path, number))
    return lines


def check_key_lesson(path, keypad, faults):
    lines = read_lines(path, faults)
    for number, line in enumerate(lines, 1):
        where = "%s:%d" % (path, number)
        header, keys = line[:4], line[4:]
        if line != line.lower():
            faults.append(where + ": upper case is lost when read")
        if header != "1111" and not (len(header) == 4 and header[0] in HANDS
                                     and header[1] in FINGERS
                                     and header[2] in ROWS):
            faults.append(where + ": bad header %r" % header)
        if not keys or len(keys) > MAX_KEY_LINE:
            faults.append(where + ": %d characters to type" % len(keys))
        if keys != keys.strip() or "  " in keys:
            faults.append(where + ": space at an end or doubled")
        allowed = KEYPAD_KEYS if keypad else TAUGHT.get(header[3:4], MAIN_KEYS)
        stray = sorted(set(keys) - allowed)
        if stray:
            faults.append(where + ": keys not allowed here: %r" % "".join(stray))
    return lines


def check_word_course(path, faults):
    lines = read_lines(path, faults)
    for number, line in enumerate(lines, 1):
        where = "%s:%d" % (path, number)
        word, hash_sign, explanation = line.partition("#")
        if not hash_sign or not WORD_SHAPE.fullmatch(word):
            faults.append(where + ": bad word %r" % word)
        if not explanation.strip() or "#" in explanation:
            faults.append(where + ": bad explanation %r" % explanation)
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "kx"))
    parser.add_argument("--samples", type=int, default=3,
                        help="lines shown from each file")
    args = parser.parse_args()
    english = os.path.join(args.root, "English")
    faults = []
    picker = random.Random(0)

    for index in (0, 1):
        path = os.path.join(english, "Character", "%d.txt" % index)
        lines = check_key_lesson(path, index == 1, faults)
        print("%s: %d lines, longest %d" % (
            path, len(lines), max((len(l) - 4 for l in lines), default=0)))
        step = max(1, len(lines) // max(1, args.samples))
        for line in lines[::step][:args.samples]:
            print("    " + line)

    for index, (low, high) in enumerate(WORD_COURSE_SIZES):
        path = os.path.join(english, "Word", "%d.txt" % index)
        lines = check_word_course(path, faults)
        if not low <= len(lines) <= high:
            faults.append("%s: %d words, expected %d..%d" % (path, len(lines), low, high))
        print("%s: %d words" % (path, len(lines)))
        for line in picker.sample(lines, min(args.samples, len(lines))):
            print("    " + line)

    for fault in faults:
        print("FAULT " + fault, file=sys.stderr)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
