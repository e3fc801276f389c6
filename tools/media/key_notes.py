#!/usr/bin/env python3
"""Writes the MIDI file from which the keyboard-music notes are cut.

One note per key number 0-57, each starting on a whole second, so that note k
is the slice [k, k + length) of the rendered audio.  Usage:
    key_notes.py OUT.mid [--list]
With --list the key number and MIDI pitch of every note are printed instead.
"""
import struct
import sys

KEY_COUNT = 58
TICKS_PER_SECOND = 960          # 480 ticks per beat at 120 beats per minute
NOTE_TICKS = 300                # held for 0.31 s; the cut adds the release
PROGRAM = 0                     # acoustic grand piano
VELOCITY = 84

MAJOR = (0, 2, 4, 5, 7, 9, 11)


def Major_Degree(tonic, degree):
    """MIDI pitch of the degree-th step of the major scale above tonic."""
    return tonic + 12 * (degree // 7) + MAJOR[degree % 7]


def Key_Pitches():
    """Pitch of each key number.

    Letters a..z (keys 0-25) climb the C major scale from C3, so every typed
    word stays in one key.  The digit keys 1..9, 0 (keys 41-50) sing the
    numbered notation learners know: 1 = do (C4), 2 = re, ... 7 = ti, then
    8, 9, 0 continue upwards.  Space (26) is a low C.  The remaining keys
    (punctuation and the named keys) climb C major from C4 in key order.
    """
    pitches = [0] * KEY_COUNT
    for k in range(26):
        pitches[k] = Major_Degree(48, k)
    pitches[26] = 36
    for k in range(41, 51):
        pitches[k] = Major_Degree(60, k - 41)
    others = [k for k in range(27, KEY_COUNT) if not 41 <= k <= 50]
    for step, k in enumerate(others):
        pitches[k] = Major_Degree(60, step)
    return pitches


def Var_Len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


def Midi_Bytes(pitches):
    events = []                 # (tick, order, bytes); note-offs sort first
    for k, pitch in enumerate(pitches):
        start = k * TICKS_PER_SECOND
        events.append((start, 1, bytes((0x90, pitch, VELOCITY))))
        events.append((start + NOTE_TICKS, 0, bytes((0x80, pitch, 0))))
    events.sort()
    track = bytearray()
    track += Var_Len(0) + b"\xff\x51\x03" + (500000).to_bytes(3, "big")
    track += Var_Len(0) + bytes((0xC0, PROGRAM))
    now = 0
    for tick, _, data in events:
        track += Var_Len(tick - now) + data
        now = tick
    # a second of silence after the last note so its release is rendered
    track += Var_Len(TICKS_PER_SECOND) + b"\xff\x2f\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_SECOND // 2)
    return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


def main(argv):
    if len(argv) < 2:
        sys.stderr.write("usage: key_notes.py OUT.mid [--list]\n")
        return 2
    pitches = Key_Pitches()
    if "--list" in argv[2:]:
        for k, pitch in enumerate(pitches):
            print(k, pitch)
        return 0
    with open(argv[1], "wb") as f:
        f.write(Midi_Bytes(pitches))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
