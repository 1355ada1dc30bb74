#!/usr/bin/env python3
"""Checks a sound track the game wrote (16-bit mono PCM WAV at 24000 Hz).

usage: audio_check.py TRACK.wav CHECK...
       audio_check.py --onsets TRACK.wav|TRACK.raw   (raw: as SDL's disk driver writes ours)
       audio_check.py --longest-silence TRACK.wav|TRACK.raw
       audio_check.py --heard-before OFFLINE.wav PLAYED.raw MUTED_AT HEARD_BY
  length N          the track holds exactly N samples
  silent A B        samples A to B-1 are all zero
  onset S           silence in the tick before sample S, sound within 2 ms of it
  unclipped         no sample at full scale (32767 or -32768)
  same S FILE.wav   the track from sample S holds FILE's samples unchanged
Prints one line per failed check and exits 1 if any failed. --onsets prints
the samples where sound starts after at least a tick of silence, one a line;
--longest-silence the longest run of zeros between the first and the last
sound. --heard-before holds what a window played to its session's offline
render: every cue that starts in the played track is one of the offline
track's before sample MUTED_AT, in order and where the offline track puts
it (within three ticks, once the device's pace is scaled to the ticks'),
and every offline cue before HEARD_BY is among them, unless it starts so
soon after the sound before it that the device, which starts a cue at the
next buffer it fills, may have run the two into one.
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


# The samples a window's audio device asks for at a time (kDeviceSamples of
# src/app/shell/sound_format.h): a cue heard during a tick starts with the
# next of them, up to one of them late.
DEVICE_BUFFER = 512


def quiet_onsets(track):
    """(onset, zeros before it) for each start of sound after a tick of silence."""
    found, quiet = [], 1 << 30
    for i, v in enumerate(track):
        if v == 0:
            quiet += 1
            continue
        if quiet >= TICK:
            found.append((i, quiet))
        quiet = 0
    return found


def onsets(track):
    return [i for i, _ in quiet_onsets(track)]


def heard_before(offline, played, muted_at, heard_by):
    """Why the played onsets are not the offline ones before M, or None.

    The device's pace and the ticks' are two clocks: the pace is the span
    from the first played cue to the last against the span of the offline
    cues they are, within a fifth of one, and every cue between comes where
    the offline track puts it, scaled by it, within three ticks."""
    if len(played) < 3:
        return "the window played fewer than three cues"
    if not any(o >= muted_at for o, _ in offline):
        return "the offline render has no cue after M"
    before = [(o, gap) for o, gap in offline if o < muted_at]
    # A cue the window must have played: before HEARD_BY, after a silence
    # that a buffer of delay cannot close.
    firm = [o < heard_by and gap >= TICK + DEVICE_BUFFER for o, gap in before]
    why = "the window played more cues than the offline render has before M"
    for last in range(1, len(before)):
        span = before[last][0] - before[0][0]
        pace = (played[-1] - played[0]) / span
        if not 0.8 <= pace <= 1.2:
            why = f"the window's span is {pace:.2f} of the offline one"
            continue
        if any(firm[last + 1:]):
            why = f"the offline cue at {before[firm.index(True, last + 1)][0]} was not played"
            continue
        i, missed = 1, None
        for p in played[1:-1]:
            while i < last:
                near = played[0] + pace * (before[i][0] - before[0][0])
                if abs(p - near) <= 3 * TICK:
                    break
                if p < near or firm[i]:
                    missed = f"a cue at {p} should be near {near:.0f}"
                    break
                i += 1
            if missed is not None or i == last:
                missed = missed or f"the window played a cue at {p} the offline render has not"
                break
            i += 1
        if missed is None and any(firm[i:last]):
            missed = f"the offline cue at {before[firm.index(True, i)][0]} was not played"
        if missed is None:
            return None
        why = missed
    return why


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
    if sys.argv[1] == "--heard-before":
        offline = quiet_onsets(samples_of(sys.argv[2]))
        played = onsets(samples_of(sys.argv[3]))
        why = heard_before(offline, played, int(sys.argv[4]), int(sys.argv[5]))
        if why is not None:
            sys.exit(f"{why}: played {played}, offline {[o for o, _ in offline]}")
        print(" ".join(str(p) for p in played))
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
