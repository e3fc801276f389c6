#!/usr/bin/env python3
"""Take the public-domain classics of the article lessons out of their packages.

Writes UTF-8 lesson sources below data/texts/articles/<Language>/<category>/,
lessons separated by a line holding only "%" (the format make_articles.py
reads).  Run it again to repeat the derivation:

  tools/articles/extract_classics.py --poetry DIR [--fortunes DIR] [--out DIR]

--fortunes  the fortune data folder (Debian fortunes-zh, fortunes-min,
            fortunes): /usr/share/games/fortunes
--poetry    the dist/ folder of the npm package chinese-poetry 2.0.1
            (npm pack chinese-poetry@2.0.1, then extract the tarball)

Chinese texts of the poetry package are in traditional characters and are
turned into simplified ones with opencc (Debian package opencc, t2s.json).
Characters GBK lacks are replaced where a GBK equivalent exists; an entry
that still holds one is left out.
"""

import argparse
import json
import os
import re
import subprocess
import sys

ANSI = re.compile(r"\x1b\[[0-9;]*m")
# equivalents GBK holds for characters it lacks
GBK_SUBSTITUTES = {"・": "·", "\u2027": "·", "\u30fb": "·", "\U0002cb41": "鉧", "\U0002ac94": "欐", "\U0002b4e9": "鏦"}


def gbk_clean(text):
    for bad, good in GBK_SUBSTITUTES.items():
        text = text.replace(bad, good)
    return text


def encodes_in_gbk(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def to_simplified(texts):
    """opencc t2s over a list of strings (one call for all of them)."""
    joined = "\n".join(t.replace("\n", " ") for t in texts)
    out = subprocess.run(["opencc", "-c", "t2s.json"], input=joined.encode("utf-8"),
                         capture_output=True, check=True).stdout.decode("utf-8")
    result = out.split("\n")
    if out.endswith("\n") and len(result) == len(texts) + 1:
        result.pop()
    if len(result) != len(texts):
        sys.exit("opencc changed the number of lines")
    return result


def fortune_entries(path):
    text = ANSI.sub("", open(path, encoding="utf-8", errors="strict").read())
    return [e.strip("\n") for e in re.split(r"\n%\n", text) if e.strip()]


def chinese_clean(line):
    """A Chinese lesson line as a Pinyin or Wubi input method types it: full-width
    punctuation, no ideographic or leading spaces."""
    line = line.strip().replace("\u3000", "").replace("∶", "：")
    for half, full in ((",", "，"), (".", "。"), (";", "；"), (":", "："), ("?", "？"), ("!", "！")):
        line = re.sub(r"(?<=[\u4e00-\u9fff》”’）])" + re.escape(half), full, line)
    return line


def write_lessons(out_dir, name, lessons):
    if os.sep + "Chinese" + os.sep in out_dir + os.sep:
        lessons = [[chinese_clean(line) for line in lesson] for lesson in lessons]
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, name)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n%\n".join("\n".join(lines) for lines in lessons))
        f.write("\n")
    print("%s: %d lessons" % (path, len(lessons)))


def pack(items, max_chars, max_items, min_items=1):
    """Group item line lists into lessons of at most max_chars characters."""
    lessons, current, size = [], [], 0
    for lines in items:
        length = sum(len(l) for l in lines)
        if current and (size + length > max_chars or len(current) >= max_items):
            lessons.append(current)
            current, size = [], 0
        current.append(lines)
        size += length
    if current:
        if len(current) < min_items and lessons:
            lessons[-1].extend(current)
        else:
            lessons.append(current)
    return [[line for item in lesson for line in item] for lesson in lessons]


# ---------------------------------------------------------------- Chinese


def poems(entries, title_re, author_re):
    """Tang and Song poems of fortunes-zh as [title line, verse lines...]."""
    result = []
    for entry in entries:
        lines = [l.strip() for l in entry.split("\n") if l.strip()]
        if len(lines) < 3:
            continue
        title = re.match(title_re, lines[0])
        author = re.match(author_re, lines[1])
        if not title or not author:
            continue
        verse = lines[2:]
        # poems printed in parts ("其一") or with notes are left out
        if any(not re.search(r"[，。？！；：]$", v) for v in verse):
            continue
        name = gbk_clean(title.group(1))
        # long titles (a poem's whole occasion) are left out with their poem
        if len(name) > 16:
            continue
        poet = re.sub(r"（.*", "", author.group(1)).strip()
        block = ["《%s》%s" % (name, poet)] + [gbk_clean(v) for v in verse]
        if all(encodes_in_gbk(l) for l in block) and max(len(l) for l in block) <= 120:
            result.append(block)
    return result


def pair_halves(lines):
    """Two half-sentences of a book of maxims (the first ends in a comma or semicolon) as one line."""
    pairs = []
    i = 0
    while i < len(lines):
        if lines[i].endswith(("，", "；", "：")) and i + 1 < len(lines):
            pairs.append(lines[i] + lines[i + 1])
            i += 2
        else:
            pairs.append(lines[i])
            i += 1
    return pairs


def chinese_classics(poetry, fortunes, out):
    base = os.path.join(out, "Chinese")

    # 0 格言: the Analects, Zengguang Xianwen, Zhu Bolu's family maxims, Youmengying
    lunyu = json.load(open(os.path.join(poetry, "lunyu", "lunyu.json"), encoding="utf-8"))
    lessons = []
    for chapter in lunyu[:12]:
        sayings = [strip_notes(p) for p in chapter["paragraphs"] if len(p) <= 70 and encodes_in_gbk(p)]
        lessons.append(["《论语·%s》" % chapter["chapter"]] + sayings[:12])
    zg = json.load(open(os.path.join(poetry, "mengxue", "zengguangxianwen.json"), encoding="utf-8"))
    lines = [p for part in zg["content"] for p in part["paragraphs"]]
    lines = [gbk_clean(l) for l in to_simplified(lines)]
    lines = [l for l in lines if encodes_in_gbk(l)]
    pairs = pair_halves(lines)
    chunk = 18
    zg_lessons = [pairs[k:k + chunk] for k in range(0, min(len(pairs), chunk * 8), chunk)]
    for n, lesson in enumerate(zg_lessons, 1):
        lessons.append(["《增广贤文》（%s）" % "一二三四五六七八"[n - 1]] + lesson)
    zz = json.load(open(os.path.join(poetry, "mengxue", "zhuzijiaxun.json"), encoding="utf-8"))
    zz_lines = [gbk_clean(l) for l in to_simplified(zz["paragraphs"])]
    zz_pairs = pair_halves(zz_lines)
    half = (len(zz_pairs) + 1) // 2
    lessons.append(["《朱子家训》（上）朱柏庐"] + zz_pairs[:half])
    lessons.append(["《朱子家训》（下）朱柏庐"] + zz_pairs[half:])
    ymy = json.load(open(os.path.join(poetry, "youmengying", "youmengying.json"), encoding="utf-8"))
    sayings = [gbk_clean(e["content"]) for e in ymy]
    sayings = [s for s in sayings if len(s) <= 60 and "(" not in s and "（" not in s and encodes_in_gbk(s)]
    for n in range(4):
        part = sayings[n * 12:(n + 1) * 12]
        if len(part) >= 8:
            lessons.append(["《幽梦影》（%s）张潮" % "一二三四"[n]] + part)
    write_lessons(os.path.join(base, "0"), "10-classics.txt", lessons)

    # 1 散文: short masterpieces of the Guwen Guanzhi anthology
    wanted = ["陋室銘", "雜說·馬說", "雜說·龍說", "五柳先生傳", "春夜宴桃李園序", "讀孟嘗君傳",
              "小石城山記", "曹劌論戰", "桃花源記", "蘭亭集序", "鈷鉧潭西小丘記", "賣柑者言",
              "滄浪亭記", "嚴先生祠堂記", "黃岡竹樓記", "鄒忌諷齊王納諫", "岳陽樓記", "醉翁亭記",
              "喜雨亭記", "後赤壁賦", "豐樂亭記", "秋聲賦", "師說", "愚溪詩序", "種樹郭橐駝傳",
              "前赤壁賦", "歸去來兮辭", "阿房宮賦"]
    gw = json.load(open(os.path.join(poetry, "mengxue", "guwenguanzhi.json"), encoding="utf-8"))
    found = {}
    for volume in gw["content"]:
        for article in volume["content"]:
            if article["chapter"] in wanted:
                found[article["chapter"]] = article
    texts = []
    for name in wanted:
        article = found[name]
        author = re.sub(r"\s*撰\s*$", "", article.get("author", "").split("：")[-1].strip())
        texts.append(["《%s》%s" % (name, author)] + article["paragraphs"])
    flat = [line for t in texts for line in t]
    simple = iter(to_simplified(flat))
    lessons = []
    for t in texts:
        lesson = [gbk_clean(next(simple)) for _ in t]
        lines = [lesson[0]]
        # notes may run over paragraph breaks: clean the whole text, then split it again
        body = strip_notes("\u2029".join(lesson[1:]).replace("\u2029", "\x00"))
        for paragraph in body.split("\x00"):
            if paragraph and not re.fullmatch(r"[()（）]*", paragraph):
                lines.extend(split_sentences(paragraph, 160))
        if all(encodes_in_gbk(l) for l in lines):
            lessons.append(lines)
        else:
            print("left out (not GBK):", lesson[0], [c for l in lines for c in l if not encodes_in_gbk(c)],
                  file=sys.stderr)
    write_lessons(os.path.join(base, "1"), "10-guwen.txt", lessons)

    # 2 诗词: the Three Hundred Tang Poems and the Hundred Song Poems of fortunes-zh
    tang = poems(fortune_entries(os.path.join(fortunes, "tang300")), r"《(.+)》$", r"作者：(.+)$")
    song = poems(fortune_entries(os.path.join(fortunes, "song100")), r"题目:《(.+)》$", r"作者:(.+)$")
    # the short regulated verse and quatrains first: they suit a lesson best
    tang_short = [p for p in tang if len(p) <= 9]
    lessons = pack(tang_short, 300, 6, 2)[:24] + pack([p for p in song if len(p) <= 9], 300, 6, 2)[:8]
    write_lessons(os.path.join(base, "2"), "10-tang-song.txt", lessons)


def strip_notes(paragraph):
    """A paragraph of the anthology without editors' notes and stray breaks."""
    paragraph = re.sub(r"\s+", "", paragraph)
    paragraph = re.sub(r"[(（][^()（）]*[)）]", "", paragraph, flags=re.S)
    for half, full in ((":", "："), ("?", "？"), ("!", "！"), (";", "；"), (",", "，")):
        paragraph = paragraph.replace(half, full)
    return paragraph


def split_sentences(paragraph, limit):
    """A paragraph as lines of at most limit characters, cut after sentence ends."""
    if len(paragraph) <= limit:
        return [paragraph]
    pieces = re.findall(r".+?(?:[。！？；](?:[”’」』])?|$)", paragraph)
    lines, current = [], ""
    for piece in pieces:
        if not piece:
            continue
        if current and len(current) + len(piece) > limit:
            lines.append(current)
            current = ""
        current += piece
    if current:
        lines.append(current)
    return lines


# ---------------------------------------------------------------- English

# Authors whose words are long out of copyright (all died before 1930).
CLASSIC_AUTHORS = {
    "Mark Twain", "William Shakespeare", "Shakespeare", "Wm. Shakespeare", "Oscar Wilde",
    "Benjamin Franklin", "Ralph Waldo Emerson", "Henry David Thoreau", "Thoreau", "Abraham Lincoln",
    "Thomas Jefferson", "Francis Bacon", "John Heywood", "Samuel Johnson", "Samuel Butler",
    "Ambrose Bierce", "Josh Billings", "Lewis Carroll", "Lewis Carrol", "Charles Dickens",
    "William Blake", "Robert Burns", "Alexander Pope", "Jonathan Swift", "Lord Chesterfield",
    "John Donne", "Kin Hubbard", "Robert G. Ingersoll", "Benjamin Disraeli", "Thomas Carlyle",
    "Edgar Allan Poe", "Henry Wadsworth Longfellow", "Emily Dickinson", "Walt Whitman",
    "Alfred, Lord Tennyson", "Alfred Lord Tennyson", "John Keats", "Percy Bysshe Shelley",
    "Lord Byron", "William Wordsworth", "Samuel Taylor Coleridge", "Robert Louis Stevenson",
    "Sir Arthur Conan Doyle", "A. Conan Doyle", "Jane Austen", "John Milton", "Geoffrey Chaucer",
    "Oliver Wendell Holmes", "Washington Irving", "Christina Rossetti", "Edward Lear",
    "William Cowper", "Thomas Gray", "George Eliot", "Herman Melville", "Nathaniel Hawthorne",
    "John Ray", "Thomas Fuller", "Izaak Walton", "Sir Walter Scott", "Robert Browning",
    "Elizabeth Barrett Browning", "Charles Lamb", "William Hazlitt", "Sydney Smith",
    "Thomas Paine", "George Washington", "Daniel Webster", "Ben Jonson", "Edmund Burke",
    "John Bunyan", "Henry Fielding", "Laurence Sterne", "Oliver Goldsmith", "Richard Brinsley Sheridan",
    "Horace Walpole", "Joseph Addison", "Richard Steele", "Matthew Arnold", "John Ruskin",
    "Thomas Hardy", "Rudyard Kipling", "Kipling", "H. H. Munro", "Saki", "O. Henry",
}
# Lines of this kind mark software, brands or modern topics: such an entry is left out.
MODERN = re.compile(r"computer|program|Unix|UNIX|software|hacker|telephone|television|\bTV\b|"
                    r"radio|movie|film|airplane|automobile|\bcar\b|Internet|e-mail|nuclear|"
                    r"[Cc]ongress|damn|hell\b|whore|sex|drunk|bawd|wench|kill|murder|suicide", re.I)


# Sayings a young learner should not be handed to type: religion, death, cynicism
# about marriage, and a few that make no sense out of their context.
UNSUITED_SAYING = re.compile(r"\b(God|Lord|Christian\w*|Bible|religion|preachers?|sins?|sinners?|saints?|"
                             r"hanged|dead|death|die|devil\w*|marriage|tapeworms?|naked|witch\w*|evil|"
                             r"tyrann\w*|miracles?|pray)\b", re.I)
LEFT_OUT_SAYINGS = ["A sad spectacle", "Cogito", "Mythology comes", "Its failings", "remain on friendly terms",
                    "Relations are simply", "brotherhood of man", "It destroys one's nerves", "I hate mankind",
                    "America has been discovered", "spiritual manifestations", "Lo! Men have become",
                    "self-lovers", "vicious till", "redeeming vice", "symbols that man", "Intellect annuls",
                    "A total abstainer", "how to lie well", "Arguments are extremely vulgar", "prig is a fellow",
                    "yield to it", "Moderation is a fatal", "Youth is a blunder", "Why was I born",
                    "must be wrong", "Man is a rational animal", "overestimated", "Three may keep",
                    "only sin deep", "cause of dullness", "ailments are the same", "ill discoverers",
                    "squander", "behinder",
                    # the traditional proverbs of 10-proverbs.txt
                    "Rome was not built", "Two heads are better", "Look before you leap"]


def english_entries(fortunes, files):
    """(text lines, author) of the classic authors in the given fortune files."""
    result = []
    seen = set()
    for name in files:
        for entry in fortune_entries(os.path.join(fortunes, name)):
            entry = entry.replace("\t", " ")
            match = re.search(r"\n\s*--\s*(.+?)\s*$", entry, re.S)
            if not match:
                continue
            author = match.group(1).split("\n")[0]
            work = ""
            author_name = re.split(r",|\"|\(", author)[0].strip()
            if author_name.startswith("by "):
                author_name = author_name[3:]
            if author_name not in CLASSIC_AUTHORS:
                continue
            rest = author[len(author_name):].strip(" ,")
            if rest.startswith("\"") and rest.count("\"") >= 2:
                work = rest.split("\"")[1]
            body = entry[:match.start()]
            if MODERN.search(body):
                continue
            lines = [l.strip() for l in body.split("\n")]
            text = "\n".join(lines).strip("\n")
            if not text or text in seen:
                continue
            try:
                text.encode("ascii")
            except UnicodeEncodeError:
                text = ascii_clean(text)
                if text is None:
                    continue
            seen.add(text)
            names = {"Wm. Shakespeare": "William Shakespeare", "Shakespeare": "William Shakespeare",
                     "Lewis Carrol": "Lewis Carroll", "Thoreau": "Henry David Thoreau",
                     "A. Conan Doyle": "Arthur Conan Doyle", "Sir Arthur Conan Doyle": "Arthur Conan Doyle",
                     "Kipling": "Rudyard Kipling", "Alfred Lord Tennyson": "Alfred, Lord Tennyson"}
            if is_english(text):
                result.append((text, names.get(author_name, author_name), work))
    return result


ENGLISH_WORDS = set("the and of to a in is it that he was for on are with as his they be at one have "
                    "this from or had by but not what all were we when your can said there use an each "
                    "which she do how their if will up i you my me no so".split())


def is_english(text):
    words = re.findall(r"[a-z']+", text.lower())
    return len(words) >= 3 and sum(w in ENGLISH_WORDS for w in words) >= 0.2 * len(words)


def ascii_clean(text):
    table = {"\u2018": "'", "\u2019": "'", "\u201c": "\"", "\u201d": "\"", "\u2014": "--", "\u2013": "-",
             "\u2026": "...", "\xe9": "e", "\xe8": "e", "\xe0": "a"}
    for bad, good in table.items():
        text = text.replace(bad, good)
    try:
        text.encode("ascii")
    except UnicodeEncodeError:
        return None
    return text


def english_classics(fortunes, out):
    base = os.path.join(out, "English")
    files = ["wisdom", "people", "platitudes", "cookie", "education", "work", "love", "men-women",
             "literature", "humorists", "food", "pets", "science", "miscellaneous", "art", "fortunes"]
    entries = english_entries(fortunes, files)
    # 0 格言: short sayings (one paragraph of prose), each followed by its author
    sayings = []
    seen = set()
    for text, author, work in entries:
        flat = " ".join(text.split())
        if flat.startswith("\"") and flat.endswith("\"") and flat.count("\"") == 2:
            flat = flat[1:-1]
        key = re.sub(r"[^a-z]", "", flat.lower())[:28]
        if key in seen or UNSUITED_SAYING.search(flat) or any(d in flat for d in LEFT_OUT_SAYINGS):
            continue
        seen.add(key)
        if 20 <= len(flat) <= 160 and "\n\n" not in text and not re.search(r"^[A-Z][a-z]+:", text, re.M):
            sayings.append([flat + " (" + author + ")"])
    write_lessons(os.path.join(base, "0"), "20-classic-sayings.txt", pack(sayings, 700, 8, 4)[:24])

    # 2 诗词: verse of the classic poets from the songs-poems collection
    verse = []
    for text, author, work in english_entries(fortunes, ["songs-poems"]):
        lines = text.split("\n")
        if len(lines) < 4 or len(lines) > 24 or max(len(l) for l in lines) > 90:
            continue
        # printed in two columns here: 30-rhymes.txt has it whole
        if work == "The Tyger":
            continue
        verse.append([author + (", " + work if work else "")] + [l for l in lines if l])
    write_lessons(os.path.join(base, "2"), "20-classic-verse.txt", verse)

    # 1 散文: passages of classic prose from the literature collection
    prose = []
    for text, author, work in english_entries(fortunes, ["literature"]):
        paragraphs = [" ".join(p.split()) for p in text.split("\n\n")]
        words = sum(len(p.split()) for p in paragraphs)
        if 40 <= words <= 220 and all(len(p) > 30 for p in paragraphs):
            prose.append([author + (", " + work if work else "")] + paragraphs)
    write_lessons(os.path.join(base, "1"), "20-classic-prose.txt", prose)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--fortunes", default="/usr/share/games/fortunes")
    parser.add_argument("--poetry", required=True)
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..",
                                                      "data", "texts", "articles"))
    args = parser.parse_args()
    chinese_classics(args.poetry, args.fortunes, args.out)
    english_classics(args.fortunes, args.out)


if __name__ == "__main__":
    main()
