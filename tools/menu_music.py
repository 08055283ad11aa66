#!/usr/bin/env python3
"""Composes the main menu's intro jingle as MIDI and renders it with a General MIDI sound font:
Music_Intro (under the logo's intro, about 5 s, played once; the menu's loop afterwards is
Music_Title, composed by tools/music/compose.py). Writes content/Sounds/Music_Intro.ogg (44.1 kHz
stereo Vorbis).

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
    track, beats = intro_jingle()
    render(track, beats, 120, "Music_Intro", keep, 1.5)


if __name__ == "__main__":
    main()
