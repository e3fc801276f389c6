#!/usr/bin/env bash
# Builds the installation's music, sound effects, keyboard notes and fonts.
#
#   generate.sh KX_DIR WORK_DIR
#
# Tunes are ABC text (tunes/*.abc, effects/*.abc) turned into MIDI by abc2midi
# and rendered with FluidSynth and the FluidR3 General MIDI soundfont; the other
# effects are synthesised with sox; the keyboard notes come from one MIDI file
# written by key_notes.py and cut into one file per key; the fonts are taken
# from the Debian font packages.  Every output records a hash of what it was
# made from (WORK_DIR/stamps) and is only rebuilt when that changes.  Nothing
# is written outside KX_DIR and WORK_DIR.
set -euo pipefail

SELF=$(readlink -f "${BASH_SOURCE[0]}")
HERE=$(dirname "$SELF")
SOUNDFONT=/usr/share/sounds/sf2/FluidR3_GM.sf2
MONO_FONT=/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf
CJK_FONT=/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc
CJK_FACE="Noto Serif CJK SC"
TUNES=(bg1 bg2 bgpolice bgapple bgmouse bgfrog)
EFFECTS=(enter type cw click win drum glide police apple1 apple2 mouse1 mouse2 mouse3 frog)
KEY_COUNT=58
MUSIC_MIN_SECONDS=40
MUSIC_MAX_SECONDS=120

die() { echo "generate.sh: $*" >&2; exit 1; }

# ---------------------------------------------------------------- helpers

# sox with its temporary files kept inside the job's own folder, quiet unless it fails.
sx() { sox --temp "$TMP" -V1 "$@"; }

# Seconds of audio in a file.
Duration() { soxi -D "$1"; }

# Hash of this script plus the given files, the key of an output's stamp.
Source_Key() { cat "$SELF" "$@" | sha256sum | cut -d' ' -f1; }

# True when every named output exists and the stamp of job $1 holds key $2.
Up_To_Date() {
  local job=$1 key=$2 f
  shift 2
  [ -f "$WORK_DIR/stamps/$job" ] && [ "$(cat "$WORK_DIR/stamps/$job")" = "$key" ] || return 1
  for f in "$@"; do [ -s "$f" ] || return 1; done
}

Write_Stamp() { printf '%s\n' "$2" > "$WORK_DIR/stamps/$1"; }

# Runs a program quietly, showing its output only when it fails.
Quiet() {
  local log="$TMP/log.txt"
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    die "$1 failed"
  fi
}

# ABC text -> MIDI; abc2midi reports errors on stdout and still exits 0.
Abc_To_Midi() {
  local abc=$1 mid=$2 log="$TMP/abc2midi.txt"
  # abc2midi takes wrong bar lengths silently; they would pull the voices apart
  "$PYTHON" "$HERE/check_bars.py" "$abc" >&2 || die "$abc has bars of the wrong length"
  abc2midi "$abc" -o "$mid" >"$log" 2>&1 || { cat "$log" >&2; die "abc2midi failed on $abc"; }
  if grep -qiE '^(error|warning)' "$log"; then
    cat "$log" >&2
    die "abc2midi complains about $abc"
  fi
  [ -s "$mid" ] || die "abc2midi wrote no MIDI for $abc"
}

# MIDI -> 44.1 kHz stereo WAV through the General MIDI soundfont.
Render_Midi() {
  Quiet fluidsynth -ni -g 0.8 -r 44100 -F "$2" "$SOUNDFONT" "$1"
  [ -s "$2" ] || die "fluidsynth rendered nothing from $1"
}

# Mono, silence cut at both ends, peak normalised to $3 dBFS, last $4 s faded out,
# resampled to $5 Hz, 16-bit.  $6 (optional) caps the length in seconds.
Finish() {
  local in=$1 out=$2 level=$3 fade=$4 rate=$5 cap=${6:-}
  local trimmed="$TMP/trimmed.wav" len
  sx "$in" -b 32 -e floating-point "$trimmed" remix - \
    silence 1 0.002 -55d reverse silence 1 0.01 -55d reverse
  len=$(Duration "$trimmed")
  if [ -n "$cap" ] && awk -v l="$len" -v c="$cap" 'BEGIN { exit !(l > c) }'; then len=$cap; fi
  awk -v l="$len" -v f="$fade" 'BEGIN { exit !(l > f) }' || die "$out would be shorter than its fade-out"
  sx "$trimmed" -b 16 -e signed-integer -c 1 "$TMP/finished.wav" \
    trim 0 "$len" fade t 0 "$len" "$fade" rate -v "$rate" gain -n "$level"
  mv -f "$TMP/finished.wav" "$out"
}

# ---------------------------------------------------------------- music

Make_Tune() {
  local name=$1 abc="$HERE/tunes/$1.abc" out="$KX_DIR/Music/$1.wav" key len
  [ -f "$abc" ] || die "missing tune $abc"
  key=$(Source_Key "$abc" "$HERE/check_bars.py")
  Up_To_Date "music-$name" "$key" "$out" && return 0
  Abc_To_Midi "$abc" "$TMP/$name.mid"
  Render_Midi "$TMP/$name.mid" "$TMP/$name.wav"
  Finish "$TMP/$name.wav" "$out" -1.5 2.5 22050
  len=$(Duration "$out")
  awk -v l="$len" -v a="$MUSIC_MIN_SECONDS" -v b="$MUSIC_MAX_SECONDS" 'BEGIN { exit !(l >= a && l <= b) }' ||
    die "$name.wav lasts $len s, outside $MUSIC_MIN_SECONDS-$MUSIC_MAX_SECONDS s: check tunes/$name.abc"
  Write_Stamp "music-$name" "$key"
}

# ---------------------------------------------------------------- effects
# Each Effect_<name> writes the raw effect to $1 (any rate, mono); Make_Effect
# trims, normalises and stores it.  Levels are below full scale on purpose:
# the key click repeats on every key press and must stay in the background.

Tone() {  # Tone OUT SECONDS SYNTH-ARGS... : a synthesised mono 44.1 kHz piece
  local out=$1 len=$2
  shift 2
  sx -n -r 44100 -c 1 -b 32 -e floating-point "$out" synth "$len" "$@"
}

Effect_type() {   # a soft tick: a short band of noise with a little tone in it
  Tone "$TMP/n.wav" 0.04 pinknoise highpass 1200 lowpass 7000
  Tone "$TMP/t.wav" 0.04 sine 2600
  sx -m -v 1 "$TMP/n.wav" -v 0.35 "$TMP/t.wav" "$1" fade h 0.001 0.04 0.036
}

Effect_click() {  # a round button click
  Tone "$TMP/a.wav" 0.05 sine 1400
  Tone "$TMP/b.wav" 0.05 sine 2800
  Tone "$TMP/n.wav" 0.05 pinknoise highpass 2000
  sx -m -v 1 "$TMP/a.wav" -v 0.4 "$TMP/b.wav" -v 0.3 "$TMP/n.wav" "$1" fade h 0.001 0.05 0.046
}

Effect_enter() {  # carriage return: a click and a small bell
  Tone "$TMP/c.wav" 0.03 pinknoise highpass 900 fade p 0.001 0.03 0.027
  # bell partials die away exponentially, the higher ones sooner
  Tone "$TMP/b1.wav" 1.2 sine 1568 fade l 0.002 1.2 1.19
  Tone "$TMP/b2.wav" 0.8 sine 3136 fade l 0.002 0.8 0.79
  Tone "$TMP/b3.wav" 0.5 sine 4704 fade l 0.002 0.5 0.49
  sx -m -v 0.8 "$TMP/c.wav" -v 0.7 "$TMP/b1.wav" -v 0.3 "$TMP/b2.wav" -v 0.12 "$TMP/b3.wav" "$1"
}

Effect_cw() {     # error: a soft low "uh-oh", two falling notes
  Tone "$TMP/a.wav" 0.11 triangle 392 lowpass 1500 fade h 0.005 0.11 0.03
  Tone "$TMP/b.wav" 0.20 triangle 277 lowpass 1200 fade h 0.005 0.20 0.12
  sx "$TMP/a.wav" "$TMP/b.wav" "$1"
}

Effect_glide() {  # menu slide: a breath of noise sweeping upwards with a faint whistle
  Tone "$TMP/n.wav" 0.42 pinknoise sinc 300-3500 fade h 0.15 0.42 0.25
  Tone "$TMP/s.wav" 0.42 sine 500:1600 fade h 0.2 0.42 0.2
  sx -m -v 1 "$TMP/n.wav" -v 0.12 "$TMP/s.wav" "$1" phaser 0.8 0.74 3 0.4 0.5 -t
}

Effect_police() { # two-tone siren, four changes
  local hi="$TMP/hi.wav" lo="$TMP/lo.wav"
  Tone "$hi" 0.38 triangle 960 lowpass 2600 fade t 0.01 0.38 0.01
  Tone "$lo" 0.38 triangle 720 lowpass 2600 fade t 0.01 0.38 0.01
  sx "$hi" "$lo" "$hi" "$lo" "$1" fade t 0.02 1.52 0.12
}

Effect_apple2() { # a balloon bursts
  Tone "$TMP/n.wav" 0.1 whitenoise highpass 500 lowpass 7000 fade l 0.0005 0.1 0.099
  Tone "$TMP/t.wav" 0.08 sine 180:60 fade t 0.001 0.08 0.079
  sx -m -v 1 "$TMP/n.wav" -v 0.6 "$TMP/t.wav" "$1"
}

Effect_apple1() { # the stone lands on the pig, then a sad little brass fall
  Tone "$TMP/thud.wav" 0.4 sine 100:38 fade p 0.002 0.4 0.36
  Tone "$TMP/dust.wav" 0.25 brownnoise lowpass 500 fade p 0.002 0.25 0.23
  Abc_To_Midi "$HERE/effects/apple1.abc" "$TMP/fall.mid"
  Render_Midi "$TMP/fall.mid" "$TMP/fall.wav"
  sx "$TMP/fall.wav" -r 44100 -c 1 -b 32 -e floating-point "$TMP/fall1.wav" remix - \
    silence 1 0.002 -55d gain -n -2 pad 0.3
  sx -m -v 1 "$TMP/thud.wav" -v 0.6 "$TMP/dust.wav" -v 0.8 "$TMP/fall1.wav" "$1"
}

Effect_mouse1() { # the mole pops up: a quick rising bloop
  Tone "$TMP/a.wav" 0.16 sine 260:900 fade h 0.005 0.16 0.06
  Tone "$TMP/b.wav" 0.16 sine 520:1800 fade h 0.005 0.16 0.06
  sx -m -v 1 "$TMP/a.wav" -v 0.25 "$TMP/b.wav" "$1"
}

Effect_mouse2() { # the hammer hits: a thump with a woody crack
  Tone "$TMP/thump.wav" 0.2 sine 180:55 fade t 0.001 0.2 0.19
  Tone "$TMP/crack.wav" 0.06 pinknoise bandpass 1800 1.2q fade l 0.0005 0.06 0.059
  Tone "$TMP/wood.wav" 0.09 sine 820 fade h 0.001 0.09 0.085
  sx -m -v 1 "$TMP/thump.wav" -v 0.9 "$TMP/crack.wav" -v 0.45 "$TMP/wood.wav" "$1"
}

Effect_mouse3() { # the mole got away: a falling comic slide
  Tone "$TMP/a.wav" 0.42 triangle 700:180 lowpass 1800 fade h 0.01 0.42 0.15
  sx "$TMP/a.wav" "$1" tremolo 14 40
}

Effect_frog() {   # "rib-bit" croak and a springy hop
  Tone "$TMP/r1.wav" 0.07 sawtooth 150 synth 0.07 square amod 45 lowpass 1400 fade h 0.005 0.07 0.02
  Tone "$TMP/r2.wav" 0.10 sawtooth 190:160 synth 0.10 square amod 45 lowpass 1400 fade h 0.005 0.10 0.04
  Tone "$TMP/hop.wav" 0.16 sine 300:760 fade h 0.01 0.16 0.07 pad 0.2 0
  sx "$TMP/r2.wav" "$TMP/r2late.wav" pad 0.035 0
  sx "$TMP/r1.wav" "$TMP/r2late.wav" "$TMP/croak.wav"
  sx -m -v 1 "$TMP/croak.wav" -v 0.35 "$TMP/hop.wav" "$1"
}

Effect_win() {    # success fanfare, rendered from effects/win.abc
  Abc_To_Midi "$HERE/effects/win.abc" "$TMP/win.mid"
  Render_Midi "$TMP/win.mid" "$1"
}

Effect_drum() {   # screen change: a snare roll into a cymbal, from effects/drum.abc
  Abc_To_Midi "$HERE/effects/drum.abc" "$TMP/drum.mid"
  Render_Midi "$TMP/drum.mid" "$1"
}

# Level (dBFS peak), fade-out (s) and longest length (s) of each effect.
Effect_Shape() {
  case $1 in
    type)   echo "-12 0.01 0.05" ;;
    click)  echo "-10 0.01 0.06" ;;
    enter)  echo "-8 0.15 0.5" ;;
    cw)     echo "-11 0.05 0.4" ;;
    glide)  echo "-8 0.1 0.45" ;;
    police) echo "-11 0.1 1.6" ;;
    apple2) echo "-6 0.02 0.12" ;;
    apple1) echo "-5 0.4 2.6" ;;
    mouse1) echo "-11 0.04 0.2" ;;
    mouse2) echo "-7 0.03 0.22" ;;
    mouse3) echo "-9 0.1 0.45" ;;
    frog)   echo "-7 0.05 0.45" ;;
    win)    echo "-3 0.5 2.6" ;;
    drum)   echo "-3 0.35 1.3" ;;
    *) die "no shape for effect $1" ;;
  esac
}

Make_Effect() {
  local name=$1 out="$KX_DIR/Music/Sound/$1.wav" key level fade cap srcs=()
  [ -f "$HERE/effects/$name.abc" ] && srcs+=("$HERE/effects/$name.abc" "$HERE/check_bars.py")
  key=$(Source_Key "${srcs[@]}")
  Up_To_Date "effect-$name" "$key" "$out" && return 0
  read -r level fade cap < <(Effect_Shape "$name")
  "Effect_$name" "$TMP/raw.wav"
  Finish "$TMP/raw.wav" "$out" "$level" "$fade" 44100 "$cap"
  Write_Stamp "effect-$name" "$key"
}

# ---------------------------------------------------------------- keyboard notes

Make_Key_Notes() {
  local dir="$KX_DIR/Music/Sound/MusicKB" key k outs=()
  for ((k = 0; k < KEY_COUNT; k++)); do outs+=("$dir/$k.wav"); done
  key=$(Source_Key "$HERE/key_notes.py")
  Up_To_Date key-notes "$key" "${outs[@]}" && return 0
  mkdir -p "$dir"
  Quiet "$PYTHON" "$HERE/key_notes.py" "$TMP/keys.mid"
  Render_Midi "$TMP/keys.mid" "$TMP/keys.wav"
  # one level for all notes keeps the piano's own balance between low and high
  sx "$TMP/keys.wav" -b 32 -e floating-point "$TMP/keys1.wav" remix - gain -n -5
  for ((k = 0; k < KEY_COUNT; k++)); do
    sx "$TMP/keys1.wav" -b 16 -e signed-integer "$TMP/note.wav" \
      trim "$k" 0.36 fade t 0.002 0.36 0.14
    mv -f "$TMP/note.wav" "$dir/$k.wav"
  done
  Write_Stamp key-notes "$key"
}

# ---------------------------------------------------------------- fonts

Make_Fonts() {
  local dir="$KX_DIR/Fonts" key
  key=$( { Source_Key; stat -L -c '%n %s %Y' "$MONO_FONT" "$CJK_FONT"; } | sha256sum | cut -d' ' -f1)
  Up_To_Date fonts "$key" "$dir/Cour.ttf" "$dir/Simsun.ttf" "$dir/Cour.license.txt" "$dir/Simsun.license.txt" &&
    return 0
  mkdir -p "$dir"
  cp -f "$MONO_FONT" "$TMP/Cour.ttf"
  mv -f "$TMP/Cour.ttf" "$dir/Cour.ttf"
  Quiet "$PYTHON" - "$CJK_FONT" "$CJK_FACE" "$TMP/Simsun.ttf" <<'PY'
import sys
from fontTools.ttLib import TTCollection
source, family, out = sys.argv[1:4]
for face in TTCollection(source).fonts:
    if face["name"].getDebugName(1) == family:
        face.save(out)
        break
else:
    sys.exit("no face named %r in %s" % (family, source))
PY
  mv -f "$TMP/Simsun.ttf" "$dir/Simsun.ttf"
  # The Open Font License asks that its text travel with the fonts.
  Font_License fonts-liberation2 "$MONO_FONT" "$dir/Cour.license.txt"
  Font_License fonts-noto-cjk "$dir/Simsun.ttf" "$dir/Simsun.license.txt"
  Write_Stamp fonts "$key"
}

# The package's copyright file (notices and the full licence), or when the
# system has no documentation installed, the notices kept inside the font.
Font_License() {
  local package=$1 font=$2 out=$3 doc="/usr/share/doc/$1/copyright"
  if [ -s "$doc" ]; then
    cp -f "$doc" "$out"
  else
    "$PYTHON" - "$font" "$package" > "$out" <<'PY'
import sys
from fontTools.ttLib import TTFont
names = TTFont(sys.argv[1], lazy=True)["name"]
print("Font from the Debian package %s." % sys.argv[2])
for name_id in (0, 7, 13, 14):
    text = names.getDebugName(name_id)
    if text:
        print(text)
PY
  fi
}

# ---------------------------------------------------------------- driver

Run_Job() {
  local job=$1
  TMP="$WORK_DIR/tmp/$job"
  rm -rf "$TMP"
  mkdir -p "$TMP"
  case $job in
    music-*)  Make_Tune "${job#music-}" ;;
    effect-*) Make_Effect "${job#effect-}" ;;
    key-notes) Make_Key_Notes ;;
    fonts)    Make_Fonts ;;
    *) die "unknown job $job" ;;
  esac
  rm -rf "$TMP"
}

Find_Python() {
  local candidate
  for candidate in /usr/bin/python3 python3; do
    if command -v "$candidate" >/dev/null 2>&1 && "$candidate" -c 'import fontTools' >/dev/null 2>&1; then
      command -v "$candidate"
      return 0
    fi
  done
  return 1
}

Check_Tools() {
  local tool package
  for tool in sox:sox soxi:sox fluidsynth:fluidsynth abc2midi:abcmidi sha256sum:coreutils xargs:findutils awk:mawk; do
    package=${tool#*:}
    tool=${tool%%:*}
    command -v "$tool" >/dev/null 2>&1 || die "the program '$tool' is missing (Debian package $package)"
  done
  [ -r "$SOUNDFONT" ] || die "the soundfont $SOUNDFONT is missing (Debian package fluid-soundfont-gm)"
  [ -r "$MONO_FONT" ] || die "the font $MONO_FONT is missing (Debian package fonts-liberation2)"
  [ -r "$CJK_FONT" ] || die "the font $CJK_FONT is missing (Debian package fonts-noto-cjk)"
  PYTHON=$(Find_Python) || die "no python3 with the fontTools module (Debian packages python3, python3-fonttools)"
}

main() {
  if [ "${1:-}" = "--job" ]; then
    [ $# -eq 4 ] || die "usage: generate.sh --job NAME KX_DIR WORK_DIR"
    KX_DIR=$3 WORK_DIR=$4 PYTHON=${KX_MEDIA_PYTHON:?}
    Run_Job "$2"
    return
  fi
  [ $# -eq 2 ] || die "usage: generate.sh KX_DIR WORK_DIR"
  Check_Tools
  mkdir -p "$1/Music/Sound/MusicKB" "$1/Fonts" "$2/stamps" "$2/tmp"
  KX_DIR=$(cd "$1" && pwd)
  WORK_DIR=$(cd "$2" && pwd)
  export KX_MEDIA_PYTHON=$PYTHON PYTHONDONTWRITEBYTECODE=1
  local jobs=() name
  # longest jobs first so the workers finish together
  for name in "${TUNES[@]}"; do jobs+=("music-$name"); done
  jobs+=(key-notes fonts)
  for name in "${EFFECTS[@]}"; do jobs+=("effect-$name"); done
  printf '%s\n' "${jobs[@]}" |
    xargs -P "${KX_MEDIA_JOBS:-2}" -I '{}' "$SELF" --job '{}' "$KX_DIR" "$WORK_DIR" ||
    die "some sounds, music or fonts could not be made (see the messages above)"
  rmdir "$WORK_DIR/tmp" 2>/dev/null || true
}

main "$@"
