#!/usr/bin/env python3
"""Build the Wubi lessons and dictionaries of both editions, and check the root lists.

Output (default data/kx/Chinese/Wubi), GBK with CR LF after every line:
  lessons       zigen.txt zigen98.txt jianma1.txt jianma2.txt jianma298.txt cyz.txt sbm.txt
  dictionaries  wbx.dic wbx98.dic zigen.dic zigen98.dic jianma1.dic cyz.dic cyz98.dic
                sbm.dic sbm98.dic cizu2.dic cizu298.dic cizu3.dic cizu398.dic
                cizu4.dic cizu498.dic
and, with --tutorial, the root charts of data/kx/Clavora.html (between the markers
<!-- wubi:NAME --> and <!-- /wubi:NAME -->).

Sources:
  86 edition  /usr/share/ibus-table/tables/wubi-jidian86.db (Debian ibus-table-wubi;
              licence field: freely redistributable without restriction): table phrases
              (tabkeys, phrase, freq) for every code and the frequency, table goucima for
              each character's full code.
  98 edition  data/wubi98/ (Unlicense): wubi98-chars.txt (each character's codes, the
              first listed character of a code is its first candidate),
              wubi98-fullcodes.txt (one full code per character), wubi98-words.txt.
  roots       data/wubi/roots.txt, written by hand: every root's key is checked against
              the full codes of the example characters listed with it; a wrong one stops
              the build of the files.

Dictionary lines: the word, then its codes in lower case separated by blanks, shortest
first ("经 x xc xcag"): for a character every code it is the first candidate of (its
simple codes) and its full code; for a word its code. Every dictionary is ordered by
frequency (the frequency of the 86 table, which both editions share), so the lesson
generator of the word-group courses, which reaches only the first entries, draws from the
commonest words.

Usage: make_wubi.py [--out DIR] [--tutorial HTML] [--check-only]
Python 3 standard library only.
"""
import argparse
import os
import random
import re
import sqlite3
import sys
from collections import defaultdict

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DB86 = '/usr/share/ibus-table/tables/wubi-jidian86.db'
DIR98 = os.path.join(TOP, 'data', 'wubi98')
ROOTS = os.path.join(TOP, 'data', 'wubi', 'roots.txt')

KEY_ORDER = 'GFDSAHJKLMTREWQYUIOPNBVCX'
REGION_NAMES = ['横', '竖', '撇', '捺', '折']
# Identification codes: the key of the last stroke (horizontal, vertical, left-falling,
# dot, turning) by the shape (left-right, top-bottom, mixed).
ID_KEYS = set('GFDHJKTREYUINBV')
SEED = 20261213


def is_hanzi(c):
    return '\u4e00' <= c <= '\u9fff'


def gbk_ok(text):
    try:
        text.encode('gbk')
        return all(is_hanzi(c) for c in text)
    except UnicodeEncodeError:
        return False


def common_ok(text):
    """Simplified characters of the GB 2312 set: what lessons are made of (the tables also
    hold traditional and rare characters with high web frequencies)."""
    try:
        text.encode('gb2312')
        return all(is_hanzi(c) for c in text)
    except UnicodeEncodeError:
        return False


# ---------------------------------------------------------------- tables
class Edition:
    """Codes of one edition: for each character its first-candidate codes and full code,
    for each word its code, and a frequency for ordering."""

    def __init__(self, name):
        self.name = name
        self.full = {}  # character -> full code
        self.simple = defaultdict(list)  # character -> codes it is the first candidate of
        self.word_code = {}  # word of 2+ characters -> code
        self.freq = {}

    def char_codes(self, c):
        codes = sorted(set(self.simple.get(c, [])), key=lambda s: (len(s), s))
        full = self.full.get(c)
        codes = [s for s in codes if full is None or len(s) < len(full)]
        if full:
            codes.append(full)
        return codes

    def codes(self, word):
        if len(word) == 1:
            return self.char_codes(word)
        code = self.word_code.get(word)
        return [code] if code else []


def load_86():
    e = Edition('86')
    db = sqlite3.connect('file:' + DB86 + '?mode=ro', uri=True)
    by_code = defaultdict(list)
    for keys, phrase, freq in db.execute('select tabkeys, phrase, freq from phrases'):
        keys = keys.strip().lower()
        if not re.fullmatch('[a-y]{1,4}', keys):
            continue
        e.freq[phrase] = max(e.freq.get(phrase, 0), freq)
        if len(phrase) == 1:
            by_code[keys].append((-freq, phrase))
        elif phrase not in e.word_code or len(keys) > len(e.word_code[phrase]):
            e.word_code[phrase] = keys
    for zi, code in db.execute('select zi, goucima from goucima'):
        code = code.strip().lower()
        if len(zi) == 1 and re.fullmatch('[a-y]{1,4}', code):
            e.full[zi] = code
    for keys, cands in by_code.items():
        cands.sort()
        first = cands[0][1]
        full = e.full.get(first)
        if full is None and len(keys) == 4:
            e.full[first] = keys
        elif full is not None and len(keys) < len(full) and (len(keys) == 1 or full.startswith(keys)):
            # a level-1 code is the key of the character's first stroke region, not always
            # the start of its full code (有 E, 我 Q)
            e.simple[first].append(keys)
    # Characters without a full code in goucima: their longest table code.
    for keys, cands in by_code.items():
        for _, c in cands:
            if c not in e.full or (len(keys) > len(e.full[c]) and keys.startswith(e.full[c])):
                if c not in e.full:
                    e.full[c] = keys
    return e


def load_98(freq86):
    e = Edition('98')
    for line in open(os.path.join(DIR98, 'wubi98-fullcodes.txt'), encoding='utf-8'):
        parts = line.rstrip('\n').split('\t')
        if len(parts) == 2 and len(parts[0]) == 1 and re.fullmatch('[a-y]{1,4}', parts[1]):
            e.full[parts[0]] = parts[1]
    seen_code = set()
    for line in open(os.path.join(DIR98, 'wubi98-chars.txt'), encoding='utf-8'):
        parts = line.rstrip('\n').split('\t')
        if len(parts) != 2 or len(parts[0]) != 1:
            continue
        c, code = parts
        if code in seen_code:
            continue
        seen_code.add(code)
        full = e.full.get(c)
        if full and len(code) < len(full) and (len(code) == 1 or full.startswith(code)):
            e.simple[c].append(code)
    for line in open(os.path.join(DIR98, 'wubi98-words.txt'), encoding='utf-8'):
        parts = line.rstrip('\n').split('\t')
        if len(parts) == 2 and len(parts[0]) > 1 and re.fullmatch('[a-y]{1,4}', parts[1]):
            if parts[0] not in e.word_code:
                e.word_code[parts[0]] = parts[1]
    e.freq = freq86
    return e


# ---------------------------------------------------------------- roots
class Root:
    def __init__(self, edition, key, text, examples, line_no):
        self.edition, self.key, self.line_no = edition, key, line_no
        text, _, alias = text.partition('=')
        self.glyph, _, self.missing = text.partition('-')
        # the name the root goes by when the editions are compared (⺶=羊: the 86 edition's
        # form of the root the 98 edition calls 羊)
        self.identity = alias or self.glyph
        self.examples = examples  # [(character, place)]

    @property
    def whole(self):
        return not self.missing


def load_roots():
    roots = {'86': [], '98': []}
    for n, line in enumerate(open(ROOTS, encoding='utf-8'), 1):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        parts = line.split()
        edition, key, text = parts[0], parts[1], parts[2]
        examples = []
        for token in parts[3:]:
            m = re.fullmatch(r'(.)([1-4])', token)
            if not m:
                sys.exit(f'{ROOTS}:{n}: bad example "{token}"')
            examples.append((m.group(1), int(m.group(2))))
        if edition not in roots or key not in KEY_ORDER or not examples:
            sys.exit(f'{ROOTS}:{n}: bad line')
        roots[edition].append(Root(edition, key, text, examples, n))
    return roots


def check_roots(roots, editions):
    errors = []
    for name, rs in roots.items():
        e = editions[name]
        keys_seen = [r.key for r in rs]
        for k in KEY_ORDER:
            if k not in keys_seen:
                errors.append(f'{name}: key {k} has no roots')
        glyphs = defaultdict(list)
        for r in rs:
            glyphs[r.glyph + r.missing].append(r.key)
            for c, place in r.examples:
                full = e.full.get(c)
                if not full:
                    errors.append(f'{ROOTS}:{r.line_no}: {name} has no full code of {c}')
                elif len(full) < place or full[place - 1].upper() != r.key:
                    errors.append(
                        f'{ROOTS}:{r.line_no}: {name} {r.glyph} on {r.key}, but {c} is {full.upper()}')
        for g, ks in glyphs.items():
            if len(ks) > 1:
                errors.append(f'{name}: root {g} on several keys {ks}')
    return errors


# ---------------------------------------------------------------- writing
def write_gbk(path, lines):
    data = ''.join(line + '\r\n' for line in lines).encode('gbk')
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)


def dict_lines(words, e):
    lines = []
    for w in words:
        codes = e.codes(w)
        if codes:
            lines.append(w + ' ' + ' '.join(codes))
    return lines


def chunk(items, size):
    return [items[i:i + size] for i in range(0, len(items), size)]


def by_frequency(words, e):
    return sorted(words, key=lambda w: (-e.freq.get(w, 0), w))


def root_lesson(rs, rng):
    """Lines of roots typed as letters: each region in key order, then drilled in a new
    order, then all regions mixed."""
    lines = []
    typed = [r for r in rs if r.whole and gbk_ok(r.glyph)]
    for region in range(5):
        keys = KEY_ORDER[region * 5:region * 5 + 5]
        group = [r.glyph for k in keys for r in typed if r.key == k]
        title = f'{region + 1}区（{REGION_NAMES[region]}）{" ".join(keys)}'
        for part in chunk(group, 24):
            lines.append(title + '#' + ''.join(part))
        drill = group * 2
        rng.shuffle(drill)
        for part in chunk(drill, 24):
            lines.append(title + ' 练习#' + ''.join(part))
    everything = [r.glyph for r in typed] * 2
    rng.shuffle(everything)
    for part in chunk(everything, 24):
        lines.append('综合复习#' + ''.join(part))
    return lines


def level_chars(e, length, letters=KEY_ORDER):
    """The character whose simple code of the given length is each code in key order."""
    first = {}
    for c, codes in e.simple.items():
        for code in codes:
            if len(code) == length:
                first[code] = c
    out = []
    if length == 1:
        for k in letters:
            if k.lower() in first:
                out.append(first[k.lower()])
        return out
    for a in letters:
        row = []
        for b in letters:
            code = (a + b).lower()
            if code in first and common_ok(first[code]):
                row.append(first[code])
        out.append((a, row))
    return out


def build(out, editions, roots):
    e86, e98 = editions['86'], editions['98']
    rng = random.Random(SEED)
    os.makedirs(out, exist_ok=True)
    files = {}

    # roots
    for name, suffix in (('86', ''), ('98', '98')):
        rs = roots[name]
        files[f'zigen{suffix}.txt'] = root_lesson(rs, rng)
        files[f'zigen{suffix}.dic'] = [r.glyph + ' ' + r.key.lower() for r in rs if r.whole and gbk_ok(r.glyph)]

    # level-1 simple codes: the same 25 characters in both editions
    l1 = level_chars(e86, 1)
    l1_98 = level_chars(e98, 1)
    if l1 != l1_98:
        sys.exit(f'level-1 simple codes differ between the editions: {"".join(l1)} / {"".join(l1_98)}')
    lines = []
    for region in range(5):
        keys = KEY_ORDER[region * 5:region * 5 + 5]
        lines.append(f'{region + 1}区 {" ".join(keys)}#' + ''.join(l1[region * 5:region * 5 + 5]) * 3)
    for _ in range(5):
        drill = l1 * 1
        rng.shuffle(drill)
        lines.append('一级简码综合#' + ''.join(drill))
    files['jianma1.txt'] = lines
    files['jianma1.dic'] = [c + ' ' + KEY_ORDER[i].lower() for i, c in enumerate(l1)]

    # level-2 simple codes
    for e, name in ((e86, 'jianma2.txt'), (e98, 'jianma298.txt')):
        lines = []
        for a, row in level_chars(e, 2):
            if row:
                lines.append(f'{a} 键起头#' + ''.join(row))
        files[name] = lines

    # all characters: the mixed course and hints of the level-2 course
    for e, suffix in ((e86, ''), (e98, '98')):
        # the generator draws from the first entries: the common simplified characters
        # come first, the rest of GBK after them for the hints
        chars = [c for c in e.full if gbk_ok(c)]
        first = by_frequency([c for c in chars if common_ok(c) and e.freq.get(c, 0) > 0], e)
        taken = set(first)
        rest = by_frequency([c for c in chars if c not in taken], e)
        files[f'wbx{suffix}.dic'] = dict_lines(first + rest, e)

    # common characters: the 500 commonest that both editions can code
    common = [c for c in by_frequency([c for c in e86.full if common_ok(c) and c in e98.full], e86)][:500]
    files['cyz.txt'] = [f'常用字 {i * 25 + 1}～{i * 25 + len(part)}#' + ''.join(part)
                        for i, part in enumerate(chunk(common, 25))]
    files['cyz.dic'] = dict_lines(common, e86)
    files['cyz98.dic'] = dict_lines(common, e98)

    # identification codes: characters of two roots, coded by both editions with the two
    # roots and the identification code (a full code of three letters ending in one)
    root_glyphs = {r.glyph for rs in roots.values() for r in rs}

    def needs_id(e, c):
        full = e.full.get(c, '')
        return len(full) == 3 and full[2].upper() in ID_KEYS

    sbm = [c for c in by_frequency(list(e86.full), e86)
           if common_ok(c) and c not in root_glyphs and c not in l1 and needs_id(e86, c) and needs_id(e98, c)
           and e86.full[c] == e98.full[c]][:300]
    files['sbm.txt'] = [f'识别码 第{i + 1}组#' + ''.join(part) for i, part in enumerate(chunk(sbm, 20))]
    files['sbm.dic'] = dict_lines(sbm, e86)
    files['sbm98.dic'] = dict_lines(sbm, e98)

    # word groups
    limits = {2: 3000, 3: 2000, 4: 1500}
    for e, suffix in ((e86, ''), (e98, '98')):
        for n in (2, 3, 4):
            words = [w for w in e.word_code if common_ok(w) and (len(w) == n if n < 4 else 4 <= len(w) <= 10)
                     and e.freq.get(w, 0) > 0]
            words = by_frequency(words, e)[:limits[n]]
            if n == 4:
                # the generator reads the word length from the first line: four characters
                four = next(w for w in words if len(w) == 4)
                words.remove(four)
                words.insert(0, four)
            files[f'cizu{n}{suffix}.dic'] = dict_lines(words, e)

    for name, lines in files.items():
        if not lines:
            sys.exit(f'{name} came out empty')
        write_gbk(os.path.join(out, name), lines)
    return files


# ---------------------------------------------------------------- tutorial charts
ZONE_COLOURS = ['#1E88E5', '#43A047', '#FB8C00', '#8E24AA', '#E53935']
ROWS = ['QWERTYUIOP', 'ASDFGHJKL', 'ZXCVBNM']


def esc(s):
    return s.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def root_chart_svg(rs, name):
    unit = '码元' if name == '98' else '字根'
    parts = [f'<svg class="wubi" viewBox="0 0 1060 500" role="img" aria-label="{name} 版五笔{unit}键盘">'
             f'<title>{name} 版五笔{unit}键盘</title>']
    offsets = [10, 41.2, 93.2]
    for row, letters in enumerate(ROWS):
        for i, k in enumerate(letters):
            x, y = offsets[row] + i * 104, 10 + row * 140
            if k == 'Z':
                parts.append(f'<rect x="{x}" y="{y}" width="98" height="134" rx="9" fill="#ECEFF1" stroke="#90A4AE"/>'
                             f'<text x="{x + 10}" y="{y + 24}" font-size="20" font-weight="700" fill="#546E7A">Z</text>'
                             f'<text x="{x + 49}" y="{y + 72}" font-size="16" text-anchor="middle" fill="#546E7A">不放{unit}</text>'
                             f'<text x="{x + 49}" y="{y + 96}" font-size="16" text-anchor="middle" fill="#546E7A">（学习键）</text>')
                continue
            idx = KEY_ORDER.index(k)
            colour = ZONE_COLOURS[idx // 5]
            code = f'{idx // 5 + 1}{idx % 5 + 1}'
            key_roots = [r for r in rs if r.key == k]
            parts.append(f'<rect x="{x}" y="{y}" width="98" height="134" rx="9" fill="#FFFFFF" stroke="{colour}" stroke-width="2"/>'
                         f'<path d="M{x} {y + 9} a9 9 0 0 1 9 -9 h80 a9 9 0 0 1 9 9 v21 h-98 z" fill="{colour}"/>'
                         f'<text x="{x + 9}" y="{y + 22}" font-size="18" font-weight="700" fill="#FFFFFF">{k}</text>'
                         f'<text x="{x + 89}" y="{y + 21}" font-size="15" text-anchor="end" fill="#FFFFFF">{code}</text>'
                         f'<text x="{x + 49}" y="{y + 68}" font-size="34" font-weight="700" text-anchor="middle" fill="#212121">{esc(key_roots[0].glyph)}</text>')
            rest = key_roots[1:]
            for line_no, line in enumerate(chunk(rest, 4)):
                spans = []
                for r in line:
                    if r.whole:
                        spans.append(f'<tspan>{esc(r.glyph)}</tspan>')
                    else:
                        spans.append(f'<tspan fill="#C62828" text-decoration="underline">{esc(r.glyph)}</tspan>')
                parts.append(f'<text x="{x + 49}" y="{y + 98 + line_no * 24}" font-size="19" text-anchor="middle" '
                             f'letter-spacing="2" fill="#37474F">{"".join(spans)}</text>')
    y = 440
    for z in range(5):
        parts.append(f'<rect x="{10 + z * 150}" y="{y}" width="22" height="22" rx="4" fill="{ZONE_COLOURS[z]}"/>'
                     f'<text x="{40 + z * 150}" y="{y + 17}" font-size="17" fill="#263238">{z + 1} 区 {REGION_NAMES[z]}区</text>')
    parts.append(f'<text x="10" y="{y + 50}" font-size="16" fill="#546E7A">大字 = 键名{unit}；数字 = 区位号；'
                 f'<tspan fill="#C62828" text-decoration="underline">红色下划线</tspan>的{unit}不含末笔（见下表）</text>')
    parts.append('</svg>')
    return ''.join(parts)


def partial_table(rs, editions, name):
    e = editions[name]
    rows = ['<table class="compact">', '  <tr><th>键</th><th>部件</th><th>这个键上只是</th><th>例字与编码</th></tr>']
    notes = {'丿': '不含最后一撇 丿（丿 另取一码，在 T）', '七': '不含下部的 七（七 另取一码，在 A）',
             '丶': '不含最后的点（点另取一码）'}
    for r in rs:
        if r.whole:
            continue
        examples = '，'.join(f'{c} {e.full[c].upper()}' for c, _ in r.examples)
        rows.append(f'  <tr><td><kbd>{r.key}</kbd></td><td>{esc(r.glyph)}</td>'
                    f'<td>{esc(notes.get(r.missing, "不含 " + r.missing + "（另取一码）"))}</td><td>{examples}</td></tr>')
    rows.append('</table>')
    return '\n'.join(rows)


def change_table(roots, editions):
    """Roots whose key or extent differs between the editions, new 98 roots, and 86 roots
    that are no longer one root."""
    r86 = {r.identity: r for r in roots['86']}
    r98 = {r.identity: r for r in roots['98']}
    rows = ['<table class="compact">', '  <tr><th>字根 / 码元</th><th>86 版</th><th>98 版</th><th>例字（86 → 98）</th></tr>']

    def example(r):
        c = r.examples[-1][0]
        a, b = editions['86'].full.get(c, ''), editions['98'].full.get(c, '')
        return f'{c} {a.upper()} → {b.upper()}'

    def place(r):
        return f'<kbd>{r.key}</kbd>' + (f'（不含 {esc(r.missing)}）' if r.missing else '')

    def shown(a, b):
        return esc(a.glyph) if a.glyph == b.glyph else f'{esc(b.glyph)}（86 版写作 {esc(a.glyph)}）'

    for g, r in r86.items():
        if g in r98 and (r98[g].key != r.key or r98[g].missing != r.missing):
            rows.append(f'  <tr><td>{shown(r, r98[g])}</td><td>{place(r)}</td><td>{place(r98[g])}</td>'
                        f'<td>{example(r98[g])}</td></tr>')
    for g, r in r86.items():
        if g not in r98:
            rows.append(f'  <tr><td>{esc(r.glyph)}</td><td>{place(r)}</td><td>不再是一个码元</td>'
                        f'<td>{example(r)}</td></tr>')
    for g, r in r98.items():
        if g not in r86:
            rows.append(f'  <tr><td>{esc(r.glyph)}</td><td>—</td><td>{place(r)}（新增）</td>'
                        f'<td>{example(r)}</td></tr>')
    rows.append('</table>')
    return '\n'.join(rows)


def root_list_table(rs, name):
    unit = '码元' if name == '98' else '字根'
    rows = ['<table class="compact">', f'  <tr><th>键</th><th>区位</th><th>{unit}（第一个是键名）</th></tr>']
    for idx, k in enumerate(KEY_ORDER):
        items = []
        for r in rs:
            if r.key == k:
                items.append(esc(r.glyph) + ('' if r.whole else f'（去{esc(r.missing)}）'))
        rows.append(f'  <tr><td><kbd>{k}</kbd></td><td>{idx // 5 + 1}{idx % 5 + 1}</td><td>{"　".join(items)}</td></tr>')
    rows.append('</table>')
    return '\n'.join(rows)


def update_tutorial(path, roots, editions):
    html = open(path, encoding='utf-8').read()
    blocks = {
        'chart86': root_chart_svg(roots['86'], '86'),
        'chart98': root_chart_svg(roots['98'], '98'),
        'list86': root_list_table(roots['86'], '86'),
        'list98': root_list_table(roots['98'], '98'),
        'partial86': partial_table(roots['86'], editions, '86'),
        'partial98': partial_table(roots['98'], editions, '98'),
        'changes': change_table(roots, editions),
    }
    for name, text in blocks.items():
        pattern = re.compile(r'(<!-- wubi:%s -->).*?(<!-- /wubi:%s -->)' % (name, name), re.S)
        if not pattern.search(html):
            sys.exit(f'{path}: marker wubi:{name} is missing')
        html = pattern.sub(lambda m: m.group(1) + '\n' + text + '\n' + m.group(2), html)
    tmp = path + '.tmp'
    open(tmp, 'w', encoding='utf-8').write(html)
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default=os.path.join(TOP, 'data', 'kx', 'Chinese', 'Wubi'))
    ap.add_argument('--tutorial', default=None)
    ap.add_argument('--check-only', action='store_true')
    args = ap.parse_args()
    e86 = load_86()
    e98 = load_98(e86.freq)
    editions = {'86': e86, '98': e98}
    roots = load_roots()
    errors = check_roots(roots, editions)
    if errors:
        print('\n'.join(errors), file=sys.stderr)
        sys.exit(1)
    if args.check_only:
        print('roots: %d (86), %d (98) checked' % (len(roots['86']), len(roots['98'])))
        return
    files = build(args.out, editions, roots)
    for name in sorted(files):
        print(f'{name}: {len(files[name])} lines')
    if args.tutorial:
        update_tutorial(args.tutorial, roots, editions)


if __name__ == '__main__':
    main()
