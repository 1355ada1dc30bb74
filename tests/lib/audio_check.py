#!/usr/bin/env python3
"""Checks a sound track the game wrote (16-bit mono PCM WAV at 24000 Hz).

usage: audio_check.py TRACK.wav CHECK...
       audio_check.py --onsets TRACK.wav|TRACK.raw   (raw: as SDL's disk driver writes ours)
       audio_check.py --longest-silence TRACK.wav|TRACK.raw
  length N          the track holds exactly N samples
  silent A B        samples A to B-1 are all zero
  onset S           silence in the tick before sample S, sound within 2 ms of it
  unclipped         no sample at full scale (32767 or -32768)
  same S FILE.wav   the track from sample S holds FILE's samples unchanged
Prints one line per failed check and exits 1 if any failed. --onsets prints
the samples where sound starts after at least a tick of silence, one a line;
--longest-silence the longest run of zeros between the first and the last
sound.
"""
import struct
import sys
import wave

TICK = 408


def samples_of(path):
    if path.endswith(".raw"):
        with open(path, "rb") as f:
            data = f.read()
        return struct.unpack(f"<{len(data) // 2}h", data[: len(data) // 2 * 2])
    with wave.open(path, "rb") as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, 24000):
            sys.exit(f"{path}: not 16-bit mono at 24000 Hz")
        data = w.readframes(w.getnframes())
    return struct.unpack(f"<{len(data) // 2}h", data)


def onsets(track):
    found, quiet = [], TICK
    for i, v in enumerate(track):
        if v == 0:
            quiet += 1
            continue
        if quiet >= TICK:
            found.append(i)
        quiet = 0
    return found


def main():
    if sys.argv[1] == "--longest-silence":
        track = samples_of(sys.argv[2])
        loud = [i for i, v in enumerate(track) if v != 0]
        longest, last = 0, None
        for i in loud:
            if last is not None:
                longest = max(longest, i - last - 1)
            last = i
        print(longest)
        return
    if sys.argv[1] == "--onsets":
        for onset in onsets(samples_of(sys.argv[2])):
            print(onset)
        return
    track = samples_of(sys.argv[1])
    args = sys.argv[2:]
    failed = 0

    def fail(message):
        nonlocal failed
        print(f"{sys.argv[1]}: {message}")
        failed += 1

    while args:
        check = args.pop(0)
        if check == "length":
            n = int(args.pop(0))
            if len(track) != n:
                fail(f"{len(track)} samples, not {n}")
        elif check == "silent":
            a, b = int(args.pop(0)), int(args.pop(0))
            loud = [i for i in range(a, min(b, len(track))) if track[i] != 0]
            if loud or b > len(track):
                fail(f"not silent from {a} to {b}: sound at {loud[:3]}")
        elif check == "onset":
            s = int(args.pop(0))
            before = [i for i in range(max(0, s - TICK), s) if track[i] != 0]
            if before:
                fail(f"sound before the onset {s}, at {before[:3]}")
            if not any(track[i] != 0 for i in range(s, s + 48)):
                fail(f"no sound within 2 ms of {s}")
        elif check == "unclipped":
            clipped = [i for i, v in enumerate(track) if v in (32767, -32768)]
            if clipped:
                fail(f"clipped at {clipped[:3]}")
        elif check == "same":
            s, other = int(args.pop(0)), samples_of(args.pop(0))
            if tuple(track[s:s + len(other)]) != tuple(other):
                fail(f"from {s} the track is not {other}")
        else:
            sys.exit(f"unknown check {check}")
    sys.exit(1 if failed else 0)


main()
