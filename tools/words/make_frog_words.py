#!/usr/bin/env python3
"""Build the word files of the frog game from the eight word courses.

Input:  data/kx/English/Word/0.txt .. 7.txt (GBK, "word#explanation" per line).
Output: data/kx/KXGame/Frog/0.txt .. 7.txt (ASCII, which GBK reads alike, CR LF
after every line).  Each line holds the seven words of one frog, separated by
commas; five lines make one game of 35 words.

Which words: only words the game can type (letters only, 2 to 10 of them, so a
word fits its boat's plate; the game lower-cases them).  Each word is used once per file.  A course with more
words than fit is sampled evenly across the alphabet, so a learner meets words
of the whole course.  The file holds as many whole games as stay under
MAX_BYTES (the game keeps its place in the file as a 16-bit byte offset) and as
the course has words for; a course never gives a short last game.

Order: shuffled with a fixed seed per course (the same output on every run),
then arranged so that the two boats of a row never start with the same letter:
the first letter chooses the boat, so both must be choosable.

Usage: make_frog_words.py [--words DIR] [--out DIR]
Python 3 standard library only.
"""
import argparse
import os
import random
import re

MAX_BYTES = 32000
WORDS_PER_FROG = 7
FROGS_PER_GAME = 5
WORDS_PER_GAME = WORDS_PER_FROG * FROGS_PER_GAME
WORD = re.compile(r"^[A-Za-z]{2,10}$")
# Boats 1/2, 3/4 and 5/6 of a frog's seven words are the rows' two choices.
PAIRS = ((1, 2), (3, 4), (5, 6))


def course_words(path):
    words, seen = [], set()
    with open(path, "rb") as f:
        for raw in f.read().split(b"\r\n"):
            word = raw.split(b"#", 1)[0].decode("ascii", "replace").strip()
            if WORD.match(word) and word.lower() not in seen:
                seen.add(word.lower())
                words.append(word.lower())
    return words


def separate_pairs(words):
    """Swaps words forward until the two boats of every row start differently."""
    for start in range(0, len(words), WORDS_PER_FROG):
        for a, b in PAIRS:
            i, j = start + a, start + b
            if words[i][0] != words[j][0]:
                continue
            for k in list(range(j + 1, len(words))) + list(range(0, start)):
                if k in (i, j) or words[k][0] == words[i][0]:
                    continue
                # A word from an earlier frog may only come when it leaves no clash behind.
                if k < start:
                    pos = k % WORDS_PER_FROG
                    partner = next((p for pair in PAIRS for p in pair if pair.count(pos) and p != pos), None)
                    if partner is not None and words[k - pos + partner][0] == words[j][0]:
                        continue
                words[j], words[k] = words[k], words[j]
                break
    return words


def build(words, seed):
    rng = random.Random(seed)
    budget_games = len(words) // WORDS_PER_GAME
    # Average bytes of a game: its words, six commas and a CR LF per frog.
    per_word = sum(len(w) for w in words) / max(1, len(words)) + 1 + 2 / WORDS_PER_FROG
    size_games = int(MAX_BYTES / (per_word * WORDS_PER_GAME))
    games = max(1, min(budget_games, size_games))
    while True:
        # An even sample across the alphabetical course.
        step = len(words) / (games * WORDS_PER_GAME)
        chosen = [words[int(i * step)] for i in range(games * WORDS_PER_GAME)]
        rng.shuffle(chosen)
        separate_pairs(chosen)
        lines = [",".join(chosen[g * WORDS_PER_FROG:(g + 1) * WORDS_PER_FROG])
                 for g in range(games * FROGS_PER_GAME)]
        data = "".join(line + "\r\n" for line in lines).encode("ascii")
        if len(data) <= MAX_BYTES:
            return data, games
        games -= 1


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser()
    parser.add_argument("--words", default=os.path.join(root, "data/kx/English/Word"))
    parser.add_argument("--out", default=os.path.join(root, "data/kx/KXGame/Frog"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for course in range(8):
        words = course_words(os.path.join(args.words, f"{course}.txt"))
        data, games = build(words, 1000 + course)
        with open(os.path.join(args.out, f"{course}.txt"), "wb") as f:
            f.write(data)
        print(f"{course}.txt: {games} games, {len(data)} bytes (from {len(words)} typeable words)")


if __name__ == "__main__":
    main()
