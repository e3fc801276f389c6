#!/usr/bin/env python3
"""Record the listen-and-type texts: sN.wav for every text tN.txt.

  make_recordings.py --texts data/texts/audition --out KX_DIR --work DIR [--jobs N]

Each line of a text is one phrase.  The recording reads the phrases one by
one and leaves after each a pause long enough to type it (PAUSE_PER_CHAR
seconds a character, at least MIN_PAUSE), so what is heard is exactly the
text of tN.txt, phrase by phrase.

English is spoken by Festival with the HTS voice cmu_us_slt_arctic_hts
(Debian festival, festvox-us-slt-hts), Mandarin by eSpeak NG with the voice
cmn-latn-pinyin (Debian espeak-ng), which reads the characters in Pinyin.
Where eSpeak NG picks the wrong reading of a character with several, the
spoken text takes the Pinyin from pinyin-fixes.txt beside the texts (only the
audio; the lesson text stays as written).

Output: 16-bit mono PCM at 22050 Hz, peaks at -3 dBFS.  Phrases are kept in
WORK/phrases under a hash of voice and text, and a recording is only made
again when its phrases or this script change.
"""

import argparse
import concurrent.futures
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

RATE = 22050
LEAD_IN = 1.0  # seconds of quiet before the first phrase
PAUSE_PER_CHAR = {"English": 0.4, "Chinese": 1.1}
MIN_PAUSE = 2.0
ESPEAK_SPEED = 140  # words a minute; the default 175 is too fast for dictation
FESTIVAL_TEMPO = 0.92  # slightly slower than the voice's own pace
SELF_KEY = hashlib.sha256(open(__file__, "rb").read()).hexdigest()[:16]


def read_texts(path):
    text = open(path, encoding="utf-8").read()
    lessons = []
    for block in re.split(r"^%[ \t]*$", text, flags=re.M):
        lines = [l.strip() for l in block.split("\n") if l.strip()]
        if lines:
            lessons.append(lines)
    return lessons


def read_fixes(path):
    fixes = []
    if os.path.exists(path):
        for line in open(path, encoding="utf-8"):
            line = line.split("#")[0].strip()
            if line:
                word, pinyin = line.split(None, 1)
                fixes.append((word, pinyin.replace(" ", "")))
    fixes.sort(key=lambda f: -len(f[0]))
    return fixes


def spoken_chinese(phrase, fixes):
    for word, pinyin in fixes:
        phrase = phrase.replace(word, " " + pinyin + " ")
    return phrase


def run(cmd, **kw):
    result = subprocess.run(cmd, capture_output=True, **kw)
    if result.returncode != 0:
        sys.exit("%s failed: %s" % (cmd[0], result.stderr.decode("utf-8", "replace")[-2000:]))
    return result


def phrase_path(work, language, text):
    key = hashlib.sha256(("%s|%s|%s" % (language, SELF_KEY, text)).encode("utf-8")).hexdigest()[:24]
    return os.path.join(work, "phrases", language, key + ".wav")


def scheme_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def record_english(phrases, work):
    """All missing English phrases in one Festival run."""
    missing = [(p, phrase_path(work, "English", p)) for p in phrases]
    missing = [(p, out) for p, out in missing if not os.path.exists(out)]
    if not missing:
        return
    os.makedirs(os.path.join(work, "phrases", "English"), exist_ok=True)
    with tempfile.TemporaryDirectory(dir=work) as tmp:
        script = ["(voice_cmu_us_slt_arctic_hts)"]
        raw = []
        for n, (text, out) in enumerate(missing):
            path = os.path.join(tmp, "%d.wav" % n)
            raw.append((path, out))
            script.append("(set! u (Utterance Text %s))" % scheme_string(text))
            script.append("(utt.synth u)")
            script.append("(utt.save.wave u %s 'riff)" % scheme_string(path))
        scheme = os.path.join(tmp, "say.scm")
        open(scheme, "w", encoding="utf-8").write("\n".join(script) + "\n")
        run(["festival", "-b", scheme])
        for path, out in raw:
            run(["sox", "-V1", path, "-r", str(RATE), "-c", "1", "-b", "16", out + ".tmp.wav",
                 "tempo", "-s", str(FESTIVAL_TEMPO)])
            os.replace(out + ".tmp.wav", out)


def record_chinese_one(args):
    text, out, spoken = args
    tmp = out + ".raw.wav"
    run(["espeak-ng", "-v", "cmn-latn-pinyin", "-s", str(ESPEAK_SPEED), "-w", tmp, "--", spoken])
    run(["sox", "-V1", tmp, "-r", str(RATE), "-c", "1", "-b", "16", out + ".tmp.wav"])
    os.remove(tmp)
    os.replace(out + ".tmp.wav", out)


def record_chinese(phrases, work, fixes, jobs):
    os.makedirs(os.path.join(work, "phrases", "Chinese"), exist_ok=True)
    todo = []
    for p in phrases:
        spoken = spoken_chinese(p, fixes)
        out = phrase_path(work, "Chinese", spoken)
        if not os.path.exists(out):
            todo.append((p, out, spoken))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        list(pool.map(record_chinese_one, todo))


def pause_for(language, phrase):
    typed = len(phrase.replace(" ", "")) if language == "Chinese" else len(phrase)
    return max(MIN_PAUSE, PAUSE_PER_CHAR[language] * typed)


def assemble(language, lines, spoken_paths, out, work):
    """Lead-in, then each phrase followed by its pause, normalised to -3 dBFS."""
    with tempfile.TemporaryDirectory(dir=work) as tmp:
        parts = []
        lead = os.path.join(tmp, "lead.wav")
        run(["sox", "-V1", "-n", "-r", str(RATE), "-c", "1", "-b", "16", lead, "trim", "0", str(LEAD_IN)])
        parts.append(lead)
        for n, (line, path) in enumerate(zip(lines, spoken_paths)):
            pause = os.path.join(tmp, "p%d.wav" % n)
            run(["sox", "-V1", "-n", "-r", str(RATE), "-c", "1", "-b", "16", pause, "trim", "0",
                 "%.2f" % pause_for(language, line)])
            parts += [path, pause]
        joined = os.path.join(tmp, "joined.wav")
        run(["sox", "-V1"] + parts + [joined])
        run(["sox", "-V1", joined, "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer",
             out + ".tmp.wav", "gain", "-n", "-3"])
        os.replace(out + ".tmp.wav", out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--texts", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    for tool in ("festival", "espeak-ng", "sox"):
        if not shutil.which(tool):
            sys.exit("make_recordings.py: %s is missing (Debian packages festival, festvox-us-slt-hts, "
                     "espeak-ng, sox)" % tool)
    os.makedirs(args.work, exist_ok=True)
    fixes = read_fixes(os.path.join(args.texts, "pinyin-fixes.txt"))
    for language in ("English", "Chinese"):
        lessons = read_texts(os.path.join(args.texts, language + ".txt"))
        phrases = sorted({line for lesson in lessons for line in lesson})
        if language == "English":
            record_english(phrases, args.work)
        else:
            record_chinese(phrases, args.work, fixes, args.jobs)
        folder = os.path.join(args.out, language, "Audition")
        os.makedirs(folder, exist_ok=True)
        stamps = os.path.join(args.work, "stamps", language)
        os.makedirs(stamps, exist_ok=True)
        for number, lines in enumerate(lessons, 1):
            if language == "English":
                paths = [phrase_path(args.work, language, l) for l in lines]
            else:
                paths = [phrase_path(args.work, language, spoken_chinese(l, fixes)) for l in lines]
            out = os.path.join(folder, "s%d.wav" % number)
            key = hashlib.sha256("\n".join(paths).encode("utf-8")).hexdigest()
            stamp = os.path.join(stamps, "s%d" % number)
            if os.path.exists(out) and os.path.exists(stamp) and open(stamp).read() == key:
                continue
            assemble(language, lines, paths, out, args.work)
            open(stamp, "w").write(key)
        # recordings of texts that no longer exist
        for name in os.listdir(folder):
            m = re.fullmatch(r"s(\d+)\.wav", name)
            if m and int(m.group(1)) > len(lessons):
                os.remove(os.path.join(folder, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
