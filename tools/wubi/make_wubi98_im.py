#!/usr/bin/env python3
"""Write the sources of the Wubi 98 input-method tables for fcitx5 and IBus.

Debian ships no Wubi 98 table for either framework; KX installs these on request
(kx --install-wubi98). Both are made from data/wubi98/wubi98-words.txt (Unlicense):
every character and word with its code, candidates of one code in the file's order.

Output in OUT:
  kx-wubi98.txt        libime text table (libime_tabledict makes kx-wubi98.main.dict)
  kx-wubi98.conf       the fcitx5 input-method file (File=table/kx-wubi98.main.dict)
  kx-wubi98.ibus.txt   ibus-table source (ibus-table-createdb makes kx-wubi98.db)

Usage: make_wubi98_im.py SOURCE_DIR OUT_DIR      (Python 3 standard library only)
"""
import os
import re
import sys

NAME = '五笔 98 版'


def entries(source):
    seen = set()
    out = []
    for line in open(os.path.join(source, 'wubi98-words.txt'), encoding='utf-8'):
        parts = line.rstrip('\n').split('\t')
        if len(parts) != 2 or not re.fullmatch('[a-y]{1,4}', parts[1]):
            continue
        word, code = parts
        if not word or any(c.isspace() for c in word) or (code, word) in seen:
            continue
        seen.add((code, word))
        out.append((code, word))
    return out


def write(path, text):
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    os.replace(tmp, path)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    rows = entries(source)
    if len(rows) < 1000:
        sys.exit('the 98 table is missing or too small')

    libime = ['KeyCode=abcdefghijklmnopqrstuvwxy', 'Length=4', 'Pinyin=@', '[Rule]',
              'e2=p11+p12+p21+p22', 'e3=p11+p21+p31+p32', 'a4=p11+p21+p31+n11', '[Data]']
    libime += [f'{code} {word}' for code, word in rows]
    write(os.path.join(out, 'kx-wubi98.txt'), '\n'.join(libime) + '\n')

    write(os.path.join(out, 'kx-wubi98.conf'), f"""[InputMethod]
Name={NAME}
Name[zh_CN]={NAME}
Icon=fcitx-wubi
Label=五
LangCode=zh_CN
Addon=table
Configurable=True

[Table]
File=table/kx-wubi98.main.dict
AutoSelect=True
AutoSelectLength=-1
NoMatchAutoSelectLength=-1
NoSortInputLength=2
Hint=True
OrderPolicy=Freq
UseFullWidth=True
QuickPhraseKey=semicolon
AutoPhraseLength=4
SaveAutoPhraseAfter=3
UseContextRelatedOrder=False

[Table/PrevPage]
0=Up
1=minus

[Table/NextPage]
0=Down
1=equal
""")

    # Later candidates of a code get lower frequencies, so IBus keeps the table's order.
    count = {}
    table = []
    for code, word in rows:
        n = count.get(code, 0)
        count[code] = n + 1
        table.append(f'{code}\t{word}\t{max(1, 1000 - n)}')
    ibus = f"""SCIM_Generic_Table_Phrase_Library_TEXT
VERSION_1_0
BEGIN_DEFINITION
LICENSE = Unlicense
UUID = 6b0f7b52-5c1e-4b8e-9a51-98b0d6a1c498
SERIAL_NUMBER = 20261213
ICON = ibus-table.svg
SYMBOL = 五
NAME = kx-wubi98
NAME.zh_CN = {NAME}
NAME.zh_HK = 五筆 98 版
NAME.zh_TW = 五筆 98 版
DESCRIPTION = Wubi 98 input method installed by KX
LANGUAGES = zh_CN,zh_SG
AUTHOR = KX
STATUS_PROMPT = 五
VALID_INPUT_CHARS = abcdefghijklmnopqrstuvwxy
LAYOUT = us
MAX_KEY_LENGTH = 4
AUTO_COMMIT = FALSE
AUTO_SELECT = FALSE
DEF_FULL_WIDTH_PUNCT = TRUE
DEF_FULL_WIDTH_LETTER = FALSE
USER_CAN_DEFINE_PHRASE = FALSE
PINYIN_MODE = FALSE
DYNAMIC_ADJUST = FALSE
RULES = ce2:p11+p12+p21+p22;ce3:p11+p21+p31+p32;ca4:p11+p21+p31+p-11
SELECT_KEYS = 1,2,3,4,5,6,7,8,9,0
ORIENTATION = TRUE
END_DEFINITION
BEGIN_TABLE
""" + '\n'.join(table) + '\nEND_TABLE\n'
    write(os.path.join(out, 'kx-wubi98.ibus.txt'), ibus)


if __name__ == '__main__':
    main()
