#!/usr/bin/env python3
"""Composes the game's music and renders it to content/Sounds/Music_*.ogg.

Usage: tools/music/compose.py [--midi-only] [name ...]

Each track is a score written here: a tempo, a key, a chord progression per section, and parts
(melody, counter-melody, chords, arpeggio, bass, drums) built from those chords by the rules in
this file. Melodies grow from a two-bar motif of the track's own (chord tones on strong beats,
steps between them, a held note at each phrase's end), answered and varied through the sections,
so a track sounds composed rather than generated, and never repeats before it loops.

The score becomes a standard MIDI file (standard library only), rendered with fluidsynth through
the General MIDI sound font, then encoded with oggenc. The render is played twice and the second
pass kept, so the reverb of the end rings into the start and the loop has no seam. Every track
runs at least 60 seconds before it loops, at 44.1 kHz stereo.

Needed at content-build time only (the game plays the committed OGG files):
    apt-get install --no-install-recommends fluidsynth fluid-soundfont-gm vorbis-tools
"""
import array
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
TICKS = 480  # per quarter note
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
OUT_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Sounds")
MIN_LOOP_SECONDS = 60.0
MUSIC_RMS = 0.1     # loudness of every track, linear full scale (effects sit at 0.18)
PEAK_LIMIT = 0.89   # about -1 dBFS

# --- MIDI file --------------------------------------------------------------------------------------------------


def var_len(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    """Events of one MIDI track on one channel, in absolute ticks."""

    def __init__(self, channel, program=None, volume=100, pan=64, reverb=40, name=""):
        self.channel = channel
        self.events = []  # (tick, order, bytes)
        if name:
            data = name.encode()
            self.events.append((0, 0, b"\xff\x03" + var_len(len(data)) + data))
        if program is not None:
            self.events.append((0, 1, bytes([0xC0 | channel, program])))
        for cc, value in ((7, volume), (10, pan), (91, reverb), (93, 0)):
            self.events.append((0, 1, bytes([0xB0 | channel, cc, value])))

    def note(self, tick, length, pitch, velocity):
        if not 0 <= pitch <= 127:
            return
        velocity = max(1, min(127, int(velocity)))
        self.events.append((int(tick), 3, bytes([0x90 | self.channel, pitch, velocity])))
        # Note-offs sort before note-ons of the same tick, so repeated notes restrike.
        self.events.append((int(tick + length), 2, bytes([0x80 | self.channel, pitch, 0])))

    def control(self, tick, cc, value):
        self.events.append((int(tick), 1, bytes([0xB0 | self.channel, cc, max(0, min(127, int(value)))])))

    def encode(self):
        out, last = b"", 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            out += var_len(tick - last) + data
            last = tick
        out += b"\x00\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(out)) + out


def write_midi(path, bpm, tracks):
    tempo = Track(0, name="tempo")
    tempo.events = [(0, 0, b"\xff\x51\x03" + struct.pack(">I", int(60_000_000 / bpm))[1:]),
                    (0, 0, b"\xff\x58\x04\x04\x02\x18\x08")]
    body = b"".join(t.encode() for t in [tempo] + tracks)
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks) + 1, TICKS) + body)


# --- harmony ----------------------------------------------------------------------------------------------------

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7, "G#": 8,
        "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
           "sus2": (0, 2, 7), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14), "m9": (0, 3, 7, 10, 14), "dim": (0, 3, 6)}
SCALES = {"major": (0, 2, 4, 5, 7, 9, 11), "minor": (0, 2, 3, 5, 7, 8, 10), "dorian": (0, 2, 3, 5, 7, 9, 10),
          "mixolydian": (0, 2, 4, 5, 7, 9, 10), "harmonic": (0, 2, 3, 5, 7, 8, 11)}


def chord(name):
    """'Am7' -> (root pitch class, intervals)."""
    root = name[:2] if len(name) > 1 and name[1] in "#b" else name[:1]
    return NOTE[root], QUALITY[name[len(root):]]


def chord_pitches(name, low, high):
    root, ivs = chord(name)
    pcs = {(root + i) % 12 for i in ivs}
    return [p for p in range(low, high + 1) if p % 12 in pcs]


def scale_pitches(tonic, mode, low, high):
    pcs = {(NOTE[tonic] + i) % 12 for i in SCALES[mode]}
    return [p for p in range(low, high + 1) if p % 12 in pcs]


def nearest(pitches, target):
    return min(pitches, key=lambda p: (abs(p - target), p))


# --- melody -----------------------------------------------------------------------------------------------------


class Motif:
    """A two-bar rhythm with a contour: steps (in scale degrees) from the phrase's anchor note."""

    def __init__(self, rhythm, contour):
        self.rhythm = rhythm    # note lengths in eighths, 16 per two bars; negative = rest
        self.contour = contour  # scale steps, one per sounding note

    def varied(self, rng, amount):
        contour = list(self.contour)
        for i in range(len(contour)):
            if rng.random() < amount:
                contour[i] += rng.choice((-2, -1, 1, 2))
        return Motif(self.rhythm, contour)

    def inverted(self):
        return Motif(self.rhythm, [-c for c in self.contour])


def make_motif(rng, density):
    """A two-bar motif; density 0..1 favours eighths over quarters."""
    patterns_dense = [[1, 1, 2, 1, 1, 2], [2, 1, 1, 2, 2], [1, 1, 1, 1, 2, 2], [3, 1, 2, 2], [1, 2, 1, 2, 2]]
    patterns_calm = [[2, 2, 4], [3, 1, 4], [2, 2, 2, 2], [4, 2, 2], [6, 2]]
    bar1 = rng.choice(patterns_dense if rng.random() < density else patterns_calm)
    bar2 = rng.choice([[2, 2, 4], [3, 1, 4], [2, 6], [4, 4], [1, 1, 2, 4]])
    rhythm = bar1 + bar2
    contour, step = [], 0
    for i in range(len(rhythm)):
        contour.append(step)
        step += rng.choice((-2, -1, -1, 1, 1, 2, 3, -3)) if i < len(rhythm) - 2 else rng.choice((-1, 1))
        step = max(-4, min(6, step))
    return Motif(rhythm, contour)


def realise(track, motif, start_tick, chords_of_bar, tonic, mode, anchor, low, high, velocity, rng,
            cadence=False, legato=0.92):
    """Places a motif over two bars; strong beats snap to the bar's chord tones."""
    scale = scale_pitches(tonic, mode, low, high)
    eighth = TICKS // 2
    tick, pos = start_tick, 0
    base = scale.index(nearest(scale, anchor))
    notes = [r for r in motif.rhythm]
    for i, length in enumerate(notes):
        last = i == len(notes) - 1
        if length < 0:
            tick += -length * eighth
            pos += -length
            continue
        bar = pos // 8
        degree = max(0, min(len(scale) - 1, base + motif.contour[min(i, len(motif.contour) - 1)]))
        pitch = scale[degree]
        strong = pos % 4 == 0 or length >= 3
        tones = chord_pitches(chords_of_bar[min(bar, len(chords_of_bar) - 1)], low, high)
        if cadence and last:
            tones = [p for p in tones if p % 12 == chord(chords_of_bar[-1])[0]] or tones
            pitch = nearest(tones, pitch)
        elif strong and tones:
            pitch = nearest(tones, pitch)
        accent = 10 if pos % 8 == 0 else (4 if pos % 4 == 0 else 0)
        track.note(tick, length * eighth * legato, pitch, velocity + accent + rng.randint(-4, 4))
        tick += length * eighth
        pos += length
    return scale[base]


# --- accompaniment ----------------------------------------------------------------------------------------------


def pad(track, tick, bars, name, low, high, velocity, beats=4):
    """The chord held for the bars given, voiced inside [low, high]."""
    pitches = chord_pitches(name, low, high)[:4]
    for p in pitches:
        track.note(tick, bars * beats * TICKS - 20, p, velocity)


def comp(track, tick, name, low, high, velocity, pattern):
    """Chords struck on the given eighths of one bar (pattern of (eighth, length in eighths))."""
    pitches = chord_pitches(name, low, high)[:4]
    for at, length in pattern:
        for k, p in enumerate(pitches):
            track.note(tick + at * TICKS // 2 + k * 6, length * TICKS // 2 - 30, p, velocity - k * 3 + (6 if at == 0 else 0))


def arpeggio(track, tick, name, low, high, velocity, shape, step=2):
    """Broken chord over one bar: `shape` indexes the chord tones, one note per `step` sixteenths."""
    pitches = chord_pitches(name, low, high)
    sixteenth = TICKS // 4
    t = 0
    for i in range(16 // step):
        p = pitches[shape[i % len(shape)] % len(pitches)]
        track.note(tick + t, step * sixteenth * 1.6, p, velocity + (8 if i % (8 // step * 2 or 1) == 0 else 0))
        t += step * sixteenth


def bass(track, tick, name, next_name, low, velocity, pattern):
    """One bar of bass: root, fifth and a walk toward the next chord's root on the last eighth."""
    root, ivs = chord(name)
    r = low + (root - low) % 12
    fifth = r + 7 if r + 7 < low + 19 else r - 5
    nroot = low + (chord(next_name)[0] - low) % 12
    approach = nroot - 1 if nroot - 1 >= low else nroot + 1
    for at, length, what in pattern:
        p = {"r": r, "5": fifth, "8": r + 12, "a": approach, "3": r + ivs[1]}[what]
        track.note(tick + at * TICKS // 2, length * TICKS // 2 - 20, p, velocity + (8 if at == 0 else 0))


KICK, SNARE, SIDE, HAT, OPEN_HAT, PEDAL, RIDE, CRASH, TOM_LO, TOM_MID, TOM_HI, SHAKER, TAMB = \
    36, 38, 37, 42, 46, 44, 51, 49, 45, 47, 50, 70, 54


def drums(track, tick, pattern, velocity, rng):
    """One bar; pattern maps an instrument to the sixteenths it plays on."""
    sixteenth = TICKS // 4
    for instrument, steps in pattern.items():
        for s in steps:
            v = velocity + (10 if s % 4 == 0 else 0) - (12 if s % 2 else 0) + rng.randint(-5, 5)
            if instrument in (HAT, SHAKER, PEDAL):
                v -= 14
            track.note(tick + s * sixteenth, sixteenth, instrument, v)


def fill(track, tick, velocity):
    """The last half bar of a section: toms falling, into a crash on the next downbeat."""
    sixteenth = TICKS // 4
    for i, t in enumerate((TOM_HI, TOM_HI, TOM_MID, TOM_MID, TOM_LO, TOM_LO, SNARE, SNARE)):
        track.note(tick + (8 + i) * sixteenth, sixteenth, t, velocity - 10 + i * 3)


# --- the tracks -------------------------------------------------------------------------------------------------


class Piece:
    def __init__(self, bpm, tonic, mode, seed):
        self.bpm, self.tonic, self.mode = bpm, tonic, mode
        self.rng = random.Random(seed)
        self.bars = 0
        self.parts = {}

    def part(self, key, channel, program, volume, pan, reverb=40):
        self.parts[key] = Track(channel, program, volume, pan, reverb, key)
        return self.parts[key]

    @property
    def bar_ticks(self):
        return 4 * TICKS

    def seconds(self):
        return self.bars * 4 * 60.0 / self.bpm


def melody_section(piece, track, motif, chords, anchor, low, high, velocity, start_bar, answer_vary=0.35):
    """Eight bars: motif, answer, motif on new chords, cadence."""
    rng = piece.rng
    bt = piece.bar_ticks
    plan = [motif, motif.varied(rng, answer_vary), motif.varied(rng, 0.15), motif.inverted().varied(rng, 0.2)]
    anchors = [anchor, anchor + 2, anchor, anchor - 1]
    for k, m in enumerate(plan):
        bar = start_bar + 2 * k
        realise(track, m, bar * bt, chords[2 * k:2 * k + 2], piece.tonic, piece.mode, anchors[k], low, high, velocity, rng,
                cadence=k == 3)


def level_one():
    """Calm and sunny: a flute over electric piano, round bass, brushed drums. F major, 92 bpm."""
    p = Piece(92, "F", "major", 11)
    lead = p.part("flute", 0, 73, 96, 70, 50)
    lead2 = p.part("vibes", 1, 11, 90, 48, 55)
    keys = p.part("piano", 2, 4, 80, 60, 45)
    harp = p.part("harp", 3, 46, 70, 84, 50)
    low = p.part("bass", 4, 32, 100, 64, 20)
    pad_t = p.part("strings", 5, 49, 56, 64, 70)
    kit = p.part("drums", 9, 0, 78, 64, 30)
    A = ["F", "Am7", "Bbmaj7", "C", "Dm7", "Bbmaj7", "Gm7", "C7"]
    B = ["Bbmaj7", "C", "Am7", "Dm7", "Gm7", "Am7", "Bbmaj7", "C7"]
    C = ["Dm7", "Am7", "Bbmaj7", "F", "Gm7", "Dm7", "Bbmaj7", "Csus4"]
    form = [("intro", A), ("A", A), ("B", B), ("A2", A), ("C", C), ("B2", B), ("A3", A), ("outro", C)]
    motif = make_motif(p.rng, 0.5)
    motif_b = make_motif(p.rng, 0.3)
    groove = {KICK: [0, 8, 10], SIDE: [4, 12], SHAKER: list(range(0, 16, 2))}
    soft = {KICK: [0, 8], SHAKER: list(range(0, 16, 2))}
    bass_pat = [(0, 3, "r"), (3, 1, "5"), (4, 2, "8"), (6, 1, "5"), (7, 1, "a")]
    for name, chords in form:
        start = p.bars
        for i, c in enumerate(chords):
            t = (start + i) * p.bar_ticks
            nxt = chords[(i + 1) % len(chords)]
            comp(keys, t, c, 53, 72, 62, [(0, 3), (3, 2), (6, 2)] if name not in ("intro", "C") else [(0, 8)])
            if name in ("intro", "C", "outro", "A3"):
                arpeggio(harp, t, c, 60, 84, 54, [0, 1, 2, 3, 4, 3, 2, 1])
            if name != "intro":
                bass(low, t, c, nxt, 36, 84, bass_pat if name != "C" else [(0, 6, "r"), (6, 2, "5")])
                drums(kit, t, soft if name in ("C", "outro") else groove, 70, p.rng)
            if name in ("B", "B2", "C"):
                pad(pad_t, t, 1, c, 60, 76, 50)
        if name in ("A", "A2"):
            melody_section(p, lead, motif, chords, 72, 65, 89, 78, start)
        elif name == "A3":
            melody_section(p, lead2, motif.varied(p.rng, 0.25), chords, 74, 65, 91, 80, start)
            melody_section(p, lead, motif, chords, 72, 65, 89, 70, start)
        elif name in ("B", "B2"):
            melody_section(p, lead2 if name == "B" else lead, motif_b, chords, 76, 67, 91, 76, start)
        elif name == "C":
            melody_section(p, lead2, motif_b.inverted(), chords, 72, 62, 86, 70, start)
        p.bars += len(chords)
        if name in ("A2", "B2"):
            fill(kit, (p.bars - 1) * p.bar_ticks, 70)
    return p


def level_two():
    """Breezy and a little wistful: marimba and nylon guitar, fretless bass, a clarinet answer.
    D dorian, 100 bpm."""
    p = Piece(100, "D", "dorian", 23)
    lead = p.part("marimba", 0, 12, 100, 56, 40)
    answer = p.part("clarinet", 1, 71, 84, 78, 55)
    guitar = p.part("guitar", 2, 24, 88, 40, 45)
    piano = p.part("piano", 3, 0, 66, 76, 45)
    low = p.part("bass", 4, 35, 104, 64, 20)
    pad_t = p.part("pad", 5, 89, 50, 64, 80)
    kit = p.part("drums", 9, 0, 80, 64, 30)
    A = ["Dm7", "G", "Dm7", "G", "Fmaj7", "C", "Em7", "Am7"]
    B = ["Bbmaj7", "C", "Am7", "Dm7", "Bbmaj7", "C", "Esus4", "A7"]
    C = ["Gm7", "C", "Fmaj7", "Bbmaj7", "Em7", "A7", "Dm7", "Dm7"]
    form = [("intro", A), ("A", A), ("B", B), ("A2", A), ("C", C), ("B2", B), ("A3", A), ("outro", C)]
    motif = make_motif(p.rng, 0.8)
    motif_b = make_motif(p.rng, 0.4)
    groove = {KICK: [0, 7, 10], SNARE: [4, 12], HAT: list(range(0, 16, 2)), TAMB: [6, 14]}
    light = {KICK: [0, 10], SIDE: [12], HAT: [0, 4, 8, 12]}
    bass_pat = [(0, 2, "r"), (2, 1, "r"), (3, 2, "5"), (5, 1, "8"), (6, 1, "5"), (7, 1, "a")]
    for name, chords in form:
        start = p.bars
        for i, c in enumerate(chords):
            t = (start + i) * p.bar_ticks
            nxt = chords[(i + 1) % len(chords)]
            arpeggio(guitar, t, c, 50, 74, 58, [0, 2, 1, 3, 2, 4, 3, 1] if i % 2 == 0 else [0, 3, 2, 1, 4, 2, 3, 1])
            if name != "intro":
                bass(low, t, c, nxt, 38, 86, bass_pat)
                drums(kit, t, light if name in ("C", "outro") else groove, 72, p.rng)
            if name in ("B", "B2", "A3"):
                comp(piano, t, c, 57, 76, 52, [(1, 1), (3, 2), (5, 1), (7, 1)])
            if name in ("C", "outro"):
                pad(pad_t, t, 1, c, 57, 74, 56)
        if name in ("A", "A2", "A3"):
            melody_section(p, lead, motif if name != "A2" else motif.varied(p.rng, 0.3), chords, 74, 62, 88, 84, start)
        if name in ("A2", "A3"):
            # The clarinet answers in the second bar of each motif, an octave lower.
            for k in range(4):
                realise(answer, Motif([-8, 2, 2, 4], [0, 1, 2]), (start + 2 * k) * p.bar_ticks,
                        chords[2 * k:2 * k + 2], p.tonic, p.mode, 62, 52, 74, 64, p.rng)
        elif name in ("B", "B2"):
            melody_section(p, answer if name == "B" else lead, motif_b, chords, 72, 60, 86, 80, start)
        elif name == "C":
            melody_section(p, answer, motif_b.inverted(), chords, 69, 57, 81, 72, start)
        p.bars += len(chords)
        if name in ("B", "A2", "B2"):
            fill(kit, (p.bars - 1) * p.bar_ticks, 74)
    return p


def boss():
    """Tense and driving, never shrill: string ostinato, brass theme, timpani, toms. E minor, 132 bpm."""
    p = Piece(132, "E", "minor", 47)
    brass = p.part("brass", 0, 61, 92, 58, 40)
    horn = p.part("horns", 1, 60, 88, 72, 45)
    strings = p.part("strings", 2, 48, 90, 64, 45)
    pizz = p.part("pizzicato", 3, 45, 82, 40, 35)
    low = p.part("bass", 4, 38, 98, 64, 15)
    timp = p.part("timpani", 5, 47, 96, 64, 40)
    choir = p.part("choir", 6, 52, 60, 64, 70)
    kit = p.part("drums", 9, 0, 86, 64, 25)
    A = ["Em", "Em", "C", "B7", "Em", "Am", "B7", "B7"]
    B = ["Am", "Em", "F", "B7", "Am", "C", "Dsus4", "B7"]
    C = ["C", "D", "Em", "Em", "C", "D", "B7", "B7"]
    form = [("intro", A), ("A", A), ("B", B), ("A2", A), ("C", C), ("B2", B), ("A3", A), ("bridge", C)]
    motif = make_motif(p.rng, 0.7)
    motif_b = make_motif(p.rng, 0.5)
    drive = {KICK: [0, 3, 8, 11], SNARE: [4, 12], HAT: list(range(0, 16, 2)), OPEN_HAT: [14]}
    half = {KICK: [0, 10], SNARE: [8], RIDE: [0, 4, 8, 12]}
    ost = [0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 3]
    for name, chords in form:
        start = p.bars
        for i, c in enumerate(chords):
            t = (start + i) * p.bar_ticks
            nxt = chords[(i + 1) % len(chords)]
            arpeggio(strings, t, c, 52, 71, 64 if name != "intro" else 56, ost, step=1)
            root = chord(c)[0]
            timp_note = 40 + (root - 40) % 12
            if i % 2 == 0 or name == "intro":
                timp.note(t, TICKS, timp_note, 92)
                timp.note(t + 3 * TICKS + TICKS // 2, TICKS // 2, timp_note, 70)
            if name != "intro":
                bass(low, t, c, nxt, 28, 90, [(0, 1, "r"), (1, 1, "r"), (2, 1, "8"), (3, 1, "r"), (4, 1, "r"), (5, 1, "5"),
                                             (6, 1, "r"), (7, 1, "a")])
                drums(kit, t, half if name in ("C", "bridge") else drive, 80, p.rng)
            if name in ("B", "B2", "bridge"):
                comp(pizz, t, c, 55, 74, 60, [(0, 1), (2, 1), (3, 1), (6, 1)])
            if name in ("C", "A3", "bridge"):
                pad(choir, t, 1, c, 52, 67, 58)
        if name in ("A", "A2"):
            melody_section(p, brass, motif, chords, 71, 59, 83, 86, start)
        elif name == "A3":
            melody_section(p, brass, motif.varied(p.rng, 0.2), chords, 76, 62, 86, 90, start)
            melody_section(p, horn, motif.varied(p.rng, 0.2), chords, 64, 52, 76, 70, start)
        elif name in ("B", "B2"):
            melody_section(p, horn, motif_b, chords, 67, 55, 79, 82, start)
        elif name == "C":
            melody_section(p, brass, motif_b.inverted(), chords, 71, 59, 83, 76, start)
        p.bars += len(chords)
        fill(kit, (p.bars - 1) * p.bar_ticks, 84)
    return p


def title():
    """The title tune: bright and bouncy, a glockenspiel and piano tune over pizzicato and a light
    beat. C major, 112 bpm."""
    p = Piece(112, "C", "major", 5)
    glock = p.part("glockenspiel", 0, 9, 84, 70, 50)
    piano = p.part("piano", 1, 0, 92, 56, 45)
    pizz = p.part("pizzicato", 2, 45, 84, 80, 40)
    low = p.part("bass", 3, 33, 100, 64, 20)
    strings = p.part("strings", 4, 49, 60, 64, 70)
    whistle = p.part("whistle", 5, 78, 80, 48, 60)
    kit = p.part("drums", 9, 0, 80, 64, 30)
    A = ["C", "G", "Am7", "Fmaj7", "C", "G", "F", "G7"]
    B = ["Fmaj7", "G", "Em7", "Am7", "Dm7", "G", "Cmaj7", "G7"]
    C = ["Am7", "Em7", "Fmaj7", "C", "Dm7", "Em7", "Fmaj7", "Gsus4"]
    form = [("intro", A), ("A", A), ("B", B), ("A2", A), ("C", C), ("A3", A), ("B2", B), ("outro", A)]
    motif = make_motif(p.rng, 0.9)
    motif_b = make_motif(p.rng, 0.5)
    bounce = {KICK: [0, 6, 8], SNARE: [4, 12], HAT: list(range(0, 16, 2)), TAMB: [4, 12]}
    calm = {KICK: [0, 8], SIDE: [4, 12], SHAKER: list(range(0, 16, 2))}
    for name, chords in form:
        start = p.bars
        for i, c in enumerate(chords):
            t = (start + i) * p.bar_ticks
            nxt = chords[(i + 1) % len(chords)]
            comp(pizz, t, c, 55, 74, 66, [(0, 1), (2, 1), (4, 1), (5, 1), (6, 1)])
            if name != "intro":
                bass(low, t, c, nxt, 36, 86, [(0, 2, "r"), (2, 1, "5"), (3, 1, "8"), (4, 2, "r"), (6, 1, "3"), (7, 1, "a")])
                drums(kit, t, calm if name in ("C", "outro") else bounce, 72, p.rng)
            if name in ("B", "C", "B2"):
                pad(strings, t, 1, c, 60, 76, 54)
            if name in ("intro", "outro"):
                arpeggio(piano, t, c, 60, 84, 56, [0, 2, 4, 2, 1, 3, 4, 3])
        if name in ("A", "A2"):
            melody_section(p, glock, motif, chords, 79, 72, 96, 78, start)
            melody_section(p, piano, motif, chords, 67, 60, 84, 70, start)
        elif name == "A3":
            melody_section(p, whistle, motif.varied(p.rng, 0.2), chords, 79, 72, 93, 78, start)
        elif name in ("B", "B2"):
            melody_section(p, piano if name == "B" else glock, motif_b, chords, 72, 64, 91, 76, start)
        elif name == "C":
            melody_section(p, whistle, motif_b.inverted(), chords, 74, 64, 88, 72, start)
        p.bars += len(chords)
        if name in ("B", "A2", "B2"):
            fill(kit, (p.bars - 1) * p.bar_ticks, 72)
    return p


TRACKS = {"Music_Title": title, "Music_Level1": level_one, "Music_Level2": level_two, "Music_Boss": boss}

# --- rendering --------------------------------------------------------------------------------------------------


def doubled(piece):
    """The piece twice in a row, so the second pass starts with the first one's reverb tail."""
    length = piece.bars * piece.bar_ticks
    tracks = []
    for t in piece.parts.values():
        copy = Track(t.channel)
        copy.events = list(t.events)
        copy.events += [(tick + length, order, data) for tick, order, data in t.events if tick > 0 or data[0] & 0xF0 in (0x80, 0x90)]
        tracks.append(copy)
    return tracks


def normalised(frames):
    """16-bit samples scaled to MUSIC_RMS, the peak kept under PEAK_LIMIT."""
    samples = array.array("h", frames)
    rms = math.sqrt(sum(x * x for x in samples[::5]) / len(samples[::5])) / 32768.0 or 1.0
    gain = MUSIC_RMS / rms
    peak = max(abs(x) for x in samples) / 32768.0 * gain
    if peak > PEAK_LIMIT:
        gain *= PEAK_LIMIT / peak
    return array.array("h", (int(x * gain) for x in samples)).tobytes()


def render(name, piece, work, midi_only):
    seconds = piece.seconds()
    if seconds < MIN_LOOP_SECONDS:
        raise SystemExit(f"{name}: {seconds:.1f} s is shorter than {MIN_LOOP_SECONDS:.0f} s")
    mid = os.path.join(work, name + ".mid")
    write_midi(mid, piece.bpm, doubled(piece))
    if midi_only:
        shutil.copy(mid, os.path.join(OUT_DIR, name + ".mid"))
        return
    raw = os.path.join(work, name + ".wav")
    subprocess.run(["fluidsynth", "-ni", "-q", "-r", str(RATE), "-g", "0.6", "-o", "synth.reverb.active=1",
                    "-o", "synth.chorus.active=0", "-F", raw, SOUND_FONT, mid], check=True)
    with wave.open(raw, "rb") as w:
        assert w.getframerate() == RATE and w.getnchannels() == 2 and w.getsampwidth() == 2, name
        frames = w.readframes(w.getnframes())
    loop = int(round(seconds * RATE))
    second_pass = frames[loop * 4:2 * loop * 4]
    if len(second_pass) < loop * 4:
        second_pass += b"\x00" * (loop * 4 - len(second_pass))
    second_pass = normalised(second_pass)
    cut = os.path.join(work, name + "_loop.wav")
    with wave.open(cut, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(second_pass)
    out = os.path.join(OUT_DIR, name + ".ogg")
    subprocess.run(["oggenc", "-Q", "-q", "4", "-o", out, cut], check=True)
    print(f"{name}: {piece.bars} bars at {piece.bpm} bpm, {seconds:.1f} s, {os.path.getsize(out) // 1024} KB")


def main(argv):
    midi_only = "--midi-only" in argv
    names = [a for a in argv if not a.startswith("--")] or list(TRACKS)
    for tool in ([] if midi_only else ["fluidsynth", "oggenc"]):
        if not shutil.which(tool):
            raise SystemExit(f"{tool} is missing: apt-get install --no-install-recommends fluidsynth fluid-soundfont-gm vorbis-tools")
    if not midi_only and not os.path.exists(SOUND_FONT):
        raise SystemExit(f"{SOUND_FONT} is missing: apt-get install --no-install-recommends fluid-soundfont-gm")
    with tempfile.TemporaryDirectory() as work:
        for name in names:
            render(name, TRACKS[name](), work, midi_only)


if __name__ == "__main__":
    main(sys.argv[1:])
