#!/usr/bin/env python3
"""Composes the main menu's two tunes as MIDI and renders them with a General MIDI sound font:
Music_Intro (the jingle under the logo's intro, about 5 s, played once) and Music_Menu (the menu's
loop, 28 bars at 100 beats a minute, a little over a minute before it repeats). Writes
content/Sounds/<name>.ogg (44.1 kHz stereo Vorbis).

Needs fluidsynth, a GM sound font (fluid-soundfont-gm) and oggenc (vorbis-tools); scripts/setup
does not install them, since the game only reads the OGG files. The notes are the same on every
run (a fixed seed); the rendering is fluidsynth's.
Usage: tools/menu_music.py [--keep-midi DIR]
"""
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

SOUNDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Sounds")
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TICKS = 480  # per beat

# General MIDI programs (0-based) and channels.
MARIMBA, VIBES, GLOCKENSPIEL, BASS, PAD, STRINGS, FLUTE = 12, 11, 9, 32, 89, 48, 73
DRUMS = 9
KICK, SNARE_SOFT, HAT, SHAKER = 36, 37, 42, 70


def var_len(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self):
        self.events = []  # (tick, order, bytes)

    def program(self, channel, program):
        self.events.append((0, 0, bytes([0xC0 | channel, program])))

    def control(self, channel, number, value, tick=0):
        self.events.append((tick, 0, bytes([0xB0 | channel, number, value])))

    def note(self, channel, start_beats, length_beats, pitch, velocity):
        on = int(round(start_beats * TICKS))
        off = int(round((start_beats + length_beats) * TICKS)) - 4
        self.events.append((on, 2, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((max(on + 1, off), 1, bytes([0x80 | channel, pitch, 0])))

    def tempo(self, bpm):
        us = int(60_000_000 / bpm)
        self.events.append((0, 0, b"\xff\x51\x03" + us.to_bytes(3, "big")))

    def encode(self, end_beats):
        data = b""
        last = 0
        for tick, _, msg in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += var_len(tick - last) + msg
            last = tick
        end = int(end_beats * TICKS)
        data += var_len(max(0, end - last)) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + data


def write_midi(path, track, end_beats):
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS) + track.encode(end_beats))


# Chords as (root pitch, intervals); C major, friendly and calm.
CHORDS = {
    "C": (48, (0, 4, 7)), "Am": (45, (0, 3, 7)), "F": (41, (0, 4, 7)), "G": (43, (0, 4, 7)),
    "Em": (40, (0, 3, 7)), "Dm": (38, (0, 3, 7)), "G7": (43, (0, 4, 7, 10)),
}
SCALE = [0, 2, 4, 5, 7, 9, 11]


def chord_tones(name, low, high):
    root, ivs = CHORDS[name]
    tones = []
    for octave in range(-2, 5):
        for iv in ivs:
            p = root + iv + 12 * octave
            if low <= p <= high:
                tones.append(p)
    return sorted(tones)


def scale_tones(low, high):
    return [p for p in range(low, high + 1) if (p - 60) % 12 in SCALE]


def menu_tune():
    rnd = random.Random(7)
    t = Track()
    t.tempo(100)
    for ch, prog, vol in ((0, MARIMBA, 96), (1, BASS, 92), (2, PAD, 58), (3, VIBES, 70), (4, FLUTE, 74)):
        t.program(ch, prog)
        t.control(ch, 7, vol)
        t.control(ch, 91, 50)  # reverb
    t.control(DRUMS, 7, 60)
    a = ["C", "Am", "F", "G"]
    b = ["F", "G", "Em", "Am", "Dm", "G", "C", "G7"]
    bars = a * 2 + b + a * 2 + ["F", "G", "C", "G7"]
    assert len(bars) == 28
    rhythms = [
        [(0, 1), (1, 0.5), (1.5, 0.5), (2, 1.5), (3.5, 0.5)],
        [(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1)],
        [(0, 1.5), (1.5, 0.5), (2, 2)],
        [(0, 0.5), (0.5, 1), (1.5, 0.5), (2, 1), (3, 0.5), (3.5, 0.5)],
    ]
    melody_low, melody_high = 67, 84
    previous = 72
    motif = None
    for bar, name in enumerate(bars):
        start = bar * 4
        section = 0 if bar < 8 else 1 if bar < 16 else 2 if bar < 24 else 3
        # Pad: the chord held over the bar.
        for p in chord_tones(name, 55, 67)[:3]:
            t.note(2, start, 4, p, 46)
        # Bass: root on one, fifth on three, a walk into the next bar at the end of each phrase.
        root = CHORDS[name][0]
        t.note(1, start, 1.5, root - 12 + 12 * (root < 40), 84)
        t.note(1, start + 2, 1, root - 5 + 12 * (root < 40), 70)
        t.note(1, start + 3, 1, root - 12 + 12 * (root < 40) + (2 if bar % 4 == 3 else 0), 64)
        # Vibraphone arpeggio on the off-beats, from the second section on.
        if section >= 1:
            tones = chord_tones(name, 60, 76)
            for i, beat in enumerate((0.5, 1.5, 2.5, 3.5)):
                t.note(3, start + beat, 0.5, tones[i % len(tones)], 52)
        # Drums: soft kick, rim and hat; the coda thins out.
        for beat in (0, 2):
            t.note(DRUMS, start + beat, 0.5, KICK, 58 if section < 3 else 44)
        for beat in (1, 3):
            t.note(DRUMS, start + beat, 0.5, SNARE_SOFT, 40)
        for i in range(8):
            t.note(DRUMS, start + i * 0.5, 0.25, HAT if i % 2 == 0 else SHAKER, 30 + 8 * (i % 2 == 0))
        # Melody: a phrase per bar on chord tones at strong beats, scale steps between; the A
        # sections repeat their first phrase's motif so the tune has something to come back to.
        channel = 4 if section == 1 else 0
        if section in (0, 2) and bar % 8 == 0 and motif is not None:
            for beat, length, offset in motif:
                t.note(channel, start + beat, length, min(melody_high, max(melody_low, previous + offset)), 88)
            continue
        rhythm = rhythms[(bar + section) % len(rhythms)]
        phrase = []
        for beat, length in rhythm:
            strong = beat in (0, 2)
            pool = chord_tones(name, melody_low, melody_high) if strong else scale_tones(melody_low, melody_high)
            near = [p for p in pool if abs(p - previous) <= (5 if strong else 3)] or pool
            pitch = rnd.choice(near)
            if bar == 27 and beat == rhythm[-1][0]:
                pitch = 79  # leads back into the first bar
            phrase.append((beat, length, pitch - previous))
            t.note(channel, start + beat, length, pitch, 84 + (8 if strong else 0))
            previous = pitch
        if bar == 0:
            motif = phrase
    return t, 28 * 4


def intro_jingle():
    t = Track()
    t.tempo(120)
    for ch, prog, vol in ((0, GLOCKENSPIEL, 100), (1, STRINGS, 80), (2, MARIMBA, 90), (3, BASS, 90)):
        t.program(ch, prog)
        t.control(ch, 7, vol)
        t.control(ch, 91, 60)
    # The logo drops (a falling run), bounces twice (two plucks), then a bright chord settles.
    for i, p in enumerate((84, 81, 79, 76, 72, 69, 67, 64)):
        t.note(2, i * 0.12, 0.25, p, 70 + i * 4)
    t.note(0, 1.0, 0.5, 72, 110)
    t.note(3, 1.0, 0.5, 36, 96)
    t.note(0, 1.7, 0.5, 76, 100)
    t.note(3, 1.7, 0.5, 43, 90)
    for i, p in enumerate((72, 76, 79, 84)):
        t.note(0, 2.6 + i * 0.15, 2.4 - i * 0.15, p, 96)
    for p in (60, 64, 67, 72):
        t.note(1, 2.6, 2.6, p, 74)
    t.note(3, 2.6, 2.6, 36, 92)
    return t, 10


def cut_wav(source, target, seconds, fade):
    """Keeps the first `seconds` of a 16-bit WAV file, fading the last `fade` seconds out."""
    with wave.open(source, "rb") as w:
        params = w.getparams()
        frames = min(w.getnframes(), int(seconds * params.framerate))
        data = bytearray(w.readframes(frames))
    channels = params.nchannels
    fade_frames = int(fade * params.framerate)
    samples = memoryview(data).cast("h")
    for i in range(max(0, frames - fade_frames), frames):
        gain = (frames - i) / fade_frames
        for c in range(channels):
            samples[i * channels + c] = int(samples[i * channels + c] * gain)
    with wave.open(target, "wb") as w:
        w.setparams(params)
        w.writeframes(bytes(data))


def render(track, beats, bpm, name, keep_dir, tail):
    """Renders the track and cuts it `tail` seconds after its last beat: a loop ends exactly on
    its bar line (tail 0, so it repeats in time), a jingle fades out over its tail."""
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(keep_dir or tmp, name + ".mid")
        wav = os.path.join(tmp, name + ".wav")
        cut = os.path.join(tmp, name + "-cut.wav")
        write_midi(mid, track, beats)
        subprocess.run(["fluidsynth", "-ni", "-g", "0.6", "-r", "44100", "-F", wav, SOUND_FONT, mid], check=True,
                       stdout=subprocess.DEVNULL)
        cut_wav(wav, cut, beats * 60.0 / bpm + tail, tail)
        subprocess.run(["oggenc", "-Q", "-q", "3", "-o", os.path.join(SOUNDS, name + ".ogg"), cut], check=True)


def main():
    keep = None
    if len(sys.argv) == 3 and sys.argv[1] == "--keep-midi":
        keep = sys.argv[2]
        os.makedirs(keep, exist_ok=True)
    track, beats = menu_tune()
    render(track, beats, 100, "Music_Menu", keep, 0.0)
    track, beats = intro_jingle()
    render(track, beats, 120, "Music_Intro", keep, 1.5)


if __name__ == "__main__":
    main()
