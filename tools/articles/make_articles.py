#!/usr/bin/env python3
"""Write the article and listen-and-type lesson files of the installation.

  make_articles.py --texts data/texts --out build/KX     write and check
  make_articles.py --check build/KX                      check only

Sources (UTF-8, below --texts):
  articles/<Language>/<category>/*.txt   lessons separated by a line "%",
                                         files taken in name order
  audition/<Language>.txt                listen-and-type texts, same format
A source line is one paragraph.  English paragraphs are wrapped into lesson
lines of at most ENGLISH_WIDTH characters, so that every line fits the
one-line box of the single-line layout; Chinese paragraphs stay whole.
Empty lines are left out.

Written (GBK, CR LF after every line, numbered from 1 without gaps):
  English/Article/0..5/N.txt, Chinese/Article/0..5/N.txt
  English/Audition/tN.txt,    Chinese/Audition/tN.txt

Rules checked on every written file (exit status 1 names each fault):
  - at least MIN_LESSONS article lessons per category, MIN_AUDITION texts
    per language, numbers 1..N with no gap and nothing else in the folder;
  - GBK; Chinese files must not also read as UTF-8 (the lesson reader would
    take them for UTF-8); English files printable ASCII only;
  - CR LF after every line, no lone CR or LF, no empty line (so no blank
    line at the end), no blank at a line's start or end;
  - Chinese lines only hold what an input method types (no ideographic space,
    no half-width punctuation);
  - at most 399 characters a line (the lesson array holds 400 columns with
    the line end); English lines at most ENGLISH_WIDTH;
  - no sentence repeated in another lesson of the same language (a lesson's
    first line, its title, and short sentences excepted).
"""

import argparse
import glob
import os
import re
import sys
import textwrap

CATEGORIES = 6  # 格言 散文 诗词 小说 笑话 杂项
MIN_LESSONS = 20
MIN_AUDITION = 30
MAX_LINE = 399
# A lesson line must fit a row of the boxes it is shown in: the one-line box of the
# single-line layout (8448 twips, 563 px at 96 dpi) and the multi-line source box
# (7935 twips, 529 px, less its scroll bar), which would otherwise wrap it.  The practice
# font is 14 pt Courier New, 11.2 px a character: 44 characters fill the multi-line box,
# and 42 keep room for the caret and a slightly wider font.
ENGLISH_WIDTH = 42
LANGUAGES = ("English", "Chinese")
# What a Pinyin or Wubi input method types in a Chinese lesson: the characters, the
# full-width punctuation of its Chinese mode, and plain letters, digits and spaces.
CHINESE_TYPEABLE = re.compile(r"[\u4e00-\u9fff，。“”‘’：；？！、《》（）·—…A-Za-z0-9 ]")


def read_lessons(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lessons = []
    for block in re.split(r"^%[ \t]*$", text, flags=re.M):
        lines = [l.strip() for l in block.split("\n")]
        lines = [l for l in lines if l]
        if lines:
            lessons.append(lines)
    return lessons


def lesson_lines(language, paragraphs):
    if language == "Chinese":
        return paragraphs
    lines = []
    for paragraph in paragraphs:
        paragraph = " ".join(paragraph.split())
        lines.extend(textwrap.wrap(paragraph, ENGLISH_WIDTH, break_long_words=False,
                                   break_on_hyphens=False))
    return lines


def write_lesson(path, lines):
    data = "".join(line + "\r\n" for line in lines).encode("gbk")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def clear_others(folder, keep):
    """Remove lesson files of an earlier run that are not part of this one."""
    if not os.path.isdir(folder):
        return
    for name in os.listdir(folder):
        if name.endswith(".txt") and name not in keep:
            os.remove(os.path.join(folder, name))


def generate(texts, out):
    for language in LANGUAGES:
        for category in range(CATEGORIES):
            sources = sorted(glob.glob(os.path.join(texts, "articles", language, str(category), "*.txt")))
            lessons = [lesson_lines(language, l) for s in sources for l in read_lessons(s)]
            folder = os.path.join(out, language, "Article", str(category))
            names = []
            for number, lines in enumerate(lessons, 1):
                names.append("%d.txt" % number)
                write_lesson(os.path.join(folder, names[-1]), lines)
            clear_others(folder, set(names))
        source = os.path.join(texts, "audition", language + ".txt")
        lessons = read_lessons(source) if os.path.exists(source) else []
        folder = os.path.join(out, language, "Audition")
        names = []
        for number, lines in enumerate(lessons, 1):
            names.append("t%d.txt" % number)
            write_lesson(os.path.join(folder, names[-1]), lesson_lines(language, lines))
        # the recordings sN.wav are written by tools/audition
        clear_others(folder, set(names))


# ------------------------------------------------------------------ checks


def check_file(path, language, faults, width):
    try:
        data = open(path, "rb").read()
    except OSError as error:
        faults.append("%s: %s" % (path, error))
        return []
    try:
        text = data.decode("gbk")
    except UnicodeDecodeError as error:
        faults.append("%s: not GBK (%s)" % (path, error))
        return []
    if language == "Chinese" and any(b >= 0x80 for b in data):
        try:
            data.decode("utf-8")
            faults.append("%s: the GBK bytes also read as UTF-8" % path)
        except UnicodeDecodeError:
            pass
    if not text:
        faults.append("%s: empty" % path)
        return []
    if not text.endswith("\r\n"):
        faults.append("%s: the last line has no CR LF" % path)
    lines = text.split("\r\n")
    if lines[-1] == "":
        lines.pop()
    for number, line in enumerate(lines, 1):
        where = "%s:%d" % (path, number)
        if "\r" in line or "\n" in line:
            faults.append(where + ": lone CR or LF")
        if not line.strip():
            faults.append(where + ": empty line")
        elif line != line.strip():
            faults.append(where + ": blank at the start or end")
        if len(line) > MAX_LINE:
            faults.append(where + ": %d characters (at most %d)" % (len(line), MAX_LINE))
        if language == "English":
            if any(not (" " <= c <= "~") for c in line):
                faults.append(where + ": a character outside printable ASCII")
            if width and len(line) > width:
                faults.append(where + ": %d characters, wider than the one-line box (%d)" % (len(line), width))
        if "\t" in line:
            faults.append(where + ": tab")
        if language == "Chinese":
            odd = sorted({c for c in line if not CHINESE_TYPEABLE.match(c)})
            if odd:
                faults.append(where + ": characters an input method does not type: %r" % "".join(odd))
    return lines


def numbered(folder, pattern, faults, minimum):
    """The files of a numbered folder in order; faults for gaps and strays."""
    if not os.path.isdir(folder):
        faults.append("%s: missing folder" % folder)
        return []
    regex = re.compile("^" + pattern.replace("N", r"([1-9][0-9]*)") + "$")
    numbers = []
    for name in os.listdir(folder):
        match = regex.match(name)
        if match:
            numbers.append(int(match.group(1)))
        elif name.endswith(".txt"):
            faults.append("%s: stray file %s" % (folder, name))
    numbers.sort()
    if numbers != list(range(1, len(numbers) + 1)):
        faults.append("%s: lessons are not numbered 1..%d without gaps: %s" % (folder, len(numbers), numbers))
    if len(numbers) < minimum:
        faults.append("%s: %d lessons, at least %d needed" % (folder, len(numbers), minimum))
    return [os.path.join(folder, pattern.replace("N", str(n))) for n in numbers]


def sentences(language, lines):
    """The longer sentences of a lesson, reduced to letters for comparison."""
    if language == "English":
        text = " ".join(lines)
        parts = re.split(r"(?<=[.!?;:])\s+", text)
        keys = [re.sub(r"[^a-z]", "", p.lower()) for p in parts]
        return [k for k in keys if len(k) >= 20]
    text = "".join(lines)
    parts = re.split(r"(?<=[。！？；])", text)
    keys = [re.sub(r"[\s\W]", "", p) for p in parts]
    return [k for k in keys if len(k) >= 8]


def check(out):
    faults = []
    for language in LANGUAGES:
        seen = {}
        for category in range(CATEGORIES):
            folder = os.path.join(out, language, "Article", str(category))
            for path in numbered(folder, "N.txt", faults, MIN_LESSONS):
                lines = check_file(path, language, faults, ENGLISH_WIDTH)
                # the first line may be a title ("Mark Twain", "论语") that other lessons share,
                # and a refrain may recur within its poem; a sentence in two lessons is a fault
                for sentence in sentences(language, lines[1:]):
                    if sentence in seen and seen[sentence] != path:
                        faults.append("%s: repeats a sentence of %s: %s" % (path, seen[sentence], sentence))
                    else:
                        seen.setdefault(sentence, path)
        folder = os.path.join(out, language, "Audition")
        for path in numbered(folder, "tN.txt", faults, MIN_AUDITION):
            check_file(path, language, faults, ENGLISH_WIDTH)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--texts", help="the source folder data/texts")
    parser.add_argument("--out", help="installation folder to write into")
    parser.add_argument("--check", help="installation folder to check only")
    args = parser.parse_args()
    if args.texts and args.out:
        generate(args.texts, args.out)
        target = args.out
    elif args.check:
        target = args.check
    else:
        parser.error("give --texts and --out, or --check")
    faults = check(target)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print("%d faults in the lesson files" % len(faults), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
