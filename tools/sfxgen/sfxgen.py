#!/usr/bin/env python3
"""Synthesises the game's sound effects as 16-bit mono WAV files (the music is composed by
tools/music/compose.py).

Usage: tools/sfxgen/sfxgen.py [output folder] [name ...]
Writes every recipe (or only the named ones) into the folder, content/Sounds by default.

Every effect is band-limited (partials and filters below 8 kHz, so nothing is harsh) and scaled to
the same loudness (RMS), with the peak kept under full scale. Only the standard library is used and
the output is the same on every run.
"""

import math
import os
import random
import struct
import sys
import wave

EFFECT_RATE = 44100
EFFECT_RMS = 0.18   # target loudness of effects, linear full scale
PEAK_LIMIT = 0.89   # about -1 dBFS
TWO_PI = 2.0 * math.pi


def envelope(t, attack, decay_rate, length):
    """Fast attack, exponential decay, and a short release so the sound ends at silence."""
    if t < attack:
        level = t / attack
    else:
        level = math.exp(-(t - attack) * decay_rate)
    release = 0.005
    if t > length - release:
        level *= max(0.0, (length - t) / release)
    return level


def low_pass(samples, rate, cutoff):
    """One-pole low-pass, run twice for a gentler, steeper slope."""
    a = 1.0 - math.exp(-TWO_PI * cutoff / rate)
    for _ in range(2):
        y = 0.0
        out = []
        for x in samples:
            y += a * (x - y)
            out.append(y)
        samples = out
    return samples


def normalise_rms(samples, target_rms):
    rms = math.sqrt(sum(s * s for s in samples) / len(samples)) or 1.0
    gain = target_rms / rms
    peak = max(abs(s) for s in samples) * gain
    if peak > PEAK_LIMIT:
        gain *= PEAK_LIMIT / peak
    return [s * gain for s in samples]


def sweep(length, f_start, f_end, decay_rate, partials=((1, 1.0),), attack=0.002, vibrato=0.0):
    """A tone whose pitch glides exponentially from f_start to f_end."""
    n = int(length * EFFECT_RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / EFFECT_RATE
        f = f_start * (f_end / f_start) ** (t / length)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TWO_PI * 18.0 * t)
        phase += TWO_PI * f / EFFECT_RATE
        v = sum(a * math.sin(k * phase) for k, a in partials)
        out.append(v * envelope(t, attack, decay_rate, length))
    return out


def notes(sequence, note_length, decay_rate, partials):
    """Consecutive plucked notes (frequencies in Hz), each ringing into the next."""
    out = []
    for index, f in enumerate(sequence):
        last = index == len(sequence) - 1
        length = note_length * (2.5 if last else 1.0)
        tone = sweep(length, f, f, decay_rate, partials)
        start = int(index * note_length * EFFECT_RATE)
        end = start + len(tone)
        if len(out) < end:
            out.extend([0.0] * (end - len(out)))
        for i, v in enumerate(tone):
            out[start + i] += v
    return out


def button_click():
    return low_pass(sweep(0.045, 1800.0, 900.0, 90.0, ((1, 1.0), (2, 0.25))), EFFECT_RATE, 7000.0)


def enemy_bounce():
    return low_pass(sweep(0.22, 520.0, 190.0, 14.0, ((1, 1.0), (2, 0.3), (3, 0.1)), attack=0.004, vibrato=0.03),
                    EFFECT_RATE, 6000.0)


def coin_send():
    return low_pass(sweep(0.12, 900.0, 1500.0, 22.0, ((1, 1.0), (3, 0.15))), EFFECT_RATE, 7500.0)


def coin_reached_target():
    # Two bright bell notes, a fifth apart.
    return low_pass(notes([1318.5, 1975.5], 0.07, 18.0, ((1, 1.0), (2, 0.2), (4.2, 0.08))), EFFECT_RATE, 7500.0)


def take_damage():
    return low_pass(sweep(0.35, 240.0, 70.0, 8.0, ((1, 1.0), (2, 0.5), (3, 0.25)), attack=0.003, vibrato=0.05),
                    EFFECT_RATE, 3000.0)


def skull_release_eye():
    # A hollow wooden clack and a rising pop: the eyes shooting out of their sockets.
    clack = sweep(0.06, 700.0, 380.0, 60.0, ((1, 1.0), (2.7, 0.4)))
    pop = sweep(0.2, 260.0, 900.0, 16.0, ((1, 1.0), (2, 0.25)), attack=0.01)
    out = clack + [0.0] * 400
    for i, v in enumerate(pop):
        if 1200 + i < len(out):
            out[1200 + i] += v
        else:
            out.append(v)
    return low_pass(out, EFFECT_RATE, 6000.0)


def spider_queen_lay_egg():
    # A soft wet plop falling in pitch.
    return low_pass(sweep(0.25, 420.0, 120.0, 14.0, ((1, 1.0), (2, 0.2)), attack=0.006, vibrato=0.08), EFFECT_RATE, 3500.0)


def spider_egg_hatch():
    # Three quick shell cracks, each a little higher.
    return low_pass(notes([900.0, 1200.0, 1500.0], 0.05, 45.0, ((1, 1.0), (2.3, 0.5), (3.7, 0.2))), EFFECT_RATE, 7000.0)
def spider_shoot_web():
    # A quick wet flick: a falling chirp over a short burst of filtered noise.
    rng = random.Random(7)
    length = 0.16
    tone = sweep(length, 1400.0, 500.0, 24.0, ((1, 1.0), (2, 0.2)))
    noise = [rng.uniform(-1.0, 1.0) * math.exp(-i / EFFECT_RATE * 40.0) for i in range(len(tone))]
    noise = low_pass(noise, EFFECT_RATE, 2500.0)
    return low_pass([a + 0.8 * b for a, b in zip(tone, noise)], EFFECT_RATE, 6000.0)
def ninja_teleport():
    # A shimmering rise: a wobbling upward glide with a fifth above it.
    return low_pass(sweep(0.3, 300.0, 1300.0, 6.0, ((1, 1.0), (1.5, 0.4), (3, 0.1)), attack=0.02, vibrato=0.06),
                    EFFECT_RATE, 6500.0)
def rock_destroyed():
    # A low crunch: rumbling noise with a dropping thud under it.
    rng = random.Random(11)
    length = 0.35
    thud = sweep(length, 160.0, 50.0, 10.0, ((1, 1.0), (2, 0.4)), attack=0.003)
    n = len(thud)
    crunch = low_pass([rng.uniform(-1.0, 1.0) * math.exp(-i / EFFECT_RATE * 12.0) for i in range(n)], EFFECT_RATE, 1800.0)
    return [a + 1.5 * b for a, b in zip(thud, crunch)]
def slime_squish():
    # A wet, falling blob: a low glide with a wobble, softened hard.
    return low_pass(sweep(0.28, 420.0, 110.0, 11.0, ((1, 1.0), (2, 0.45), (3, 0.2)), attack=0.006, vibrato=0.12),
                    EFFECT_RATE, 2500.0)
def spark_zap():
    # A bright crackle: a fast upward chirp with buzzing partials, kept below 8 kHz.
    return low_pass(sweep(0.18, 700.0, 2600.0, 16.0, ((1, 1.0), (3, 0.35), (5, 0.18)), attack=0.001, vibrato=0.2),
                    EFFECT_RATE, 7000.0)
def fly_swat():
    # A short buzz that drops away.
    return low_pass(sweep(0.2, 260.0, 150.0, 14.0, ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.25)), attack=0.002, vibrato=0.25),
                    EFFECT_RATE, 4000.0)


def chest_open():
    # A wooden lid: a low knock, then a creak gliding up.
    knock = sweep(0.08, 220.0, 160.0, 40.0, ((1, 1.0), (2.4, 0.5)), attack=0.002)
    creak = sweep(0.22, 380.0, 620.0, 9.0, ((1, 1.0), (2, 0.5), (3, 0.3)), attack=0.02, vibrato=0.08)
    out = knock + [0.0] * (len(creak))
    for i, v in enumerate(creak):
        out[int(0.06 * EFFECT_RATE) + i] += 0.6 * v
    return low_pass(out, EFFECT_RATE, 4000.0)


def chest_reveal():
    # A sparkle: a quick rising arpeggio of bells over a soft shimmer.
    return low_pass(notes([1046.5, 1318.5, 1568.0, 2093.0], 0.055, 14.0, ((1, 1.0), (2, 0.25), (3.01, 0.08))),
                    EFFECT_RATE, 7500.0)


def chest_reward_send():
    # The reward takes off: a soft upward whoosh.
    rng = random.Random(17)
    length = 0.3
    tone = sweep(length, 500.0, 1400.0, 7.0, ((1, 1.0), (2, 0.15)), attack=0.04)
    air = low_pass([rng.uniform(-1.0, 1.0) * math.sin(math.pi * i / (length * EFFECT_RATE))
                    for i in range(len(tone))], EFFECT_RATE, 3000.0)
    return low_pass([0.6 * a + 1.2 * b for a, b in zip(tone, air)], EFFECT_RATE, 6000.0)


def chest_reward_reached_target():
    # It lands in the HUD: a warm two-note chime, down a fourth then up to the octave.
    return low_pass(notes([1174.7, 880.0, 1760.0], 0.08, 12.0, ((1, 1.0), (2, 0.3), (3, 0.1))), EFFECT_RATE, 7500.0)


def test_tone_440():
    # Exactly 220 cycles in half a second: a seamless loop, used to check pitch and mixing.
    n = EFFECT_RATE // 2
    return [0.5 * math.sin(TWO_PI * 440.0 * i / EFFECT_RATE) for i in range(n)]


def maggot_drop_poo():
    # A soft wet plop: a low tone falling fast, dulled by a low cut-off.
    return low_pass(sweep(0.25, 300.0, 90.0, 16.0, ((1, 1.0), (2, 0.4)), attack=0.006, vibrato=0.08), EFFECT_RATE, 1800.0)


def bear_disappear():
    # A quick rising whoosh of upper partials.
    return low_pass(sweep(0.3, 300.0, 1400.0, 9.0, ((1, 0.6), (1.5, 0.5), (2.7, 0.3)), attack=0.03, vibrato=0.12),
                    EFFECT_RATE, 5000.0)


def royal_slime_jump():
    return low_pass(sweep(0.22, 220.0, 620.0, 12.0, ((1, 1.0), (2, 0.35)), attack=0.01, vibrato=0.05), EFFECT_RATE, 4000.0)


def royal_slime_land():
    # A heavy squelch: deep, short, with a wobble.
    return low_pass(sweep(0.36, 180.0, 55.0, 10.0, ((1, 1.0), (2, 0.6), (3, 0.2)), attack=0.004, vibrato=0.15),
                    EFFECT_RATE, 2200.0)


def boss_shot():
    return low_pass(sweep(0.2, 700.0, 1300.0, 16.0, ((1, 1.0), (2, 0.2), (3, 0.1)), attack=0.005), EFFECT_RATE, 7000.0)


def boss_impact():
    return low_pass(notes([392.0, 196.0], 0.09, 12.0, ((1, 1.0), (2, 0.5), (3.1, 0.2))), EFFECT_RATE, 4500.0)


# The moments of a move: its start, a turn, a free-style line begun or given up, the line
# closing, the captured piece bouncing, and the level won.

def start_move():
    # A light rising "whoop": the runner leaving the border.
    return low_pass(sweep(0.11, 360.0, 720.0, 18.0, ((1, 1.0), (2, 0.3), (3, 0.08)), attack=0.004), EFFECT_RATE, 6000.0)


def change_direction():
    # A short wooden tick, lower and rounder than a button click, since turns come often.
    return low_pass(sweep(0.06, 760.0, 600.0, 50.0, ((1, 1.0), (2.4, 0.25))), EFFECT_RATE, 6000.0)


def draw_line():
    # A pen touching paper: a soft scratch with a small rising tone under it.
    rng = random.Random(5)
    length = 0.09
    tone = sweep(length, 500.0, 900.0, 30.0, ((1, 1.0), (2, 0.2)), attack=0.003)
    # The scratch is enveloped after filtering, so it starts and ends at silence without a click.
    scratch = low_pass([rng.uniform(-1.0, 1.0) for _ in tone], EFFECT_RATE, 3000.0)
    scratch = [v * envelope(i / EFFECT_RATE, 0.003, 45.0, length) for i, v in enumerate(scratch)]
    return low_pass([0.6 * a + 1.2 * b for a, b in zip(tone, scratch)], EFFECT_RATE, 6000.0)


def abort_line():
    # The line fizzling away: a soft glide down an octave with a slow wobble.
    return low_pass(sweep(0.28, 520.0, 260.0, 9.0, ((1, 1.0), (2, 0.3), (3, 0.1)), attack=0.006, vibrato=0.04),
                    EFFECT_RATE, 4000.0)


def complete_line():
    # The line closing: a quick rising G major arpeggio, bright but below the coin bells.
    return low_pass(notes([784.0, 987.8, 1174.7], 0.055, 14.0, ((1, 1.0), (2, 0.25), (3, 0.08))), EFFECT_RATE, 7000.0)


def chunk_bounce():
    # The captured piece landing: a soft thump under a springy tone whose pitch wobbles and settles.
    n = int(0.3 * EFFECT_RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / EFFECT_RATE
        f = 240.0 * (1.0 + 0.25 * math.exp(-t * 8.0) * math.sin(TWO_PI * 12.0 * t))
        phase += TWO_PI * f / EFFECT_RATE
        out.append((math.sin(phase) + 0.3 * math.sin(2 * phase)) * envelope(t, 0.003, 10.0, 0.3))
    thump = sweep(0.12, 150.0, 60.0, 30.0, ((1, 1.0), (2, 0.3)), attack=0.002)
    for i, v in enumerate(thump):
        out[i] += 0.8 * v
    return low_pass(out, EFFECT_RATE, 3500.0)


def finish_level():
    # A short fanfare: C, E, G rising, then a held C major chord with the octave on top.
    beat = 0.12
    out = notes([523.25, 659.25, 783.99], beat, 7.0, ((1, 1.0), (2, 0.3), (3, 0.1)))
    start = int(3 * beat * EFFECT_RATE)
    for f in (523.25, 659.25, 783.99, 1046.5):
        chord = sweep(0.75, f, f, 3.5, ((1, 1.0), (2, 0.25), (3, 0.06)), attack=0.01)
        end = start + len(chord)
        if len(out) < end:
            out.extend([0.0] * (end - len(out)))
        for i, v in enumerate(chord):
            out[start + i] += 0.5 * v
    return low_pass(out, EFFECT_RATE, 6500.0)


# The boosters: the warning one second before a booster ends, and its end.

def booster_power_down():
    # Two quick falling blips with a wobble, like a battery running low: noticeable, not alarming.
    blip = sweep(0.14, 880.0, 620.0, 16.0, ((1, 1.0), (2, 0.3), (3, 0.08)), attack=0.004, vibrato=0.03)
    gap = [0.0] * int(0.05 * EFFECT_RATE)
    second = sweep(0.2, 700.0, 440.0, 11.0, ((1, 1.0), (2, 0.3), (3, 0.08)), attack=0.004, vibrato=0.03)
    return low_pass(blip + gap + second, EFFECT_RATE, 6000.0)


def booster_end():
    # A soft downward glide and a low settle: the effect is over.
    glide = sweep(0.32, 660.0, 220.0, 7.0, ((1, 1.0), (2, 0.25), (3, 0.06)), attack=0.006)
    settle = sweep(0.18, 180.0, 150.0, 14.0, ((1, 1.0), (2, 0.2)), attack=0.004)
    out = glide[:]
    start = int(0.22 * EFFECT_RATE)
    end = start + len(settle)
    if len(out) < end:
        out.extend([0.0] * (end - len(out)))
    for i, v in enumerate(settle):
        out[start + i] += 0.7 * v
    return low_pass(out, EFFECT_RATE, 4500.0)


# The booster intros: each booster's start, bright and upward.

def booster_free_style():
    # A quick scribble: three rising chirps, like a pen flicking across paper.
    out = []
    for f0, f1 in ((520.0, 780.0), (660.0, 990.0), (780.0, 1320.0)):
        out += sweep(0.09, f0, f1, 18.0, ((1, 1.0), (2, 0.25)), attack=0.003)
        out += [0.0] * int(0.025 * EFFECT_RATE)
    return low_pass(out, EFFECT_RATE, 6500.0)


def booster_shield():
    # A bright chord that swells and rings, a shield closing round the hero.
    out = [0.0] * int(0.7 * EFFECT_RATE)
    for f, gain in ((392.0, 0.6), (587.3, 0.45), (784.0, 0.35)):
        tone = sweep(0.7, f * 0.97, f, 5.0, ((1, 1.0), (2, 0.3), (3, 0.1)), attack=0.06, vibrato=0.01)
        for i, v in enumerate(tone):
            out[i] += gain * v
    return low_pass(out, EFFECT_RATE, 6000.0)


def booster_slowdown():
    # A glassy falling shimmer, the field freezing over.
    out = []
    for f in (1568.0, 1318.5, 1046.5, 784.0):
        out += sweep(0.12, f, f * 0.94, 14.0, ((1, 1.0), (3, 0.15)), attack=0.002)
    tail = sweep(0.35, 523.3, 392.0, 6.0, ((1, 1.0), (2, 0.2)), attack=0.01)
    return low_pass(out + tail, EFFECT_RATE, 6500.0)


RECIPES = {
    # name: (function, sample rate, normalise as an effect)
    "ButtonClick": (button_click, EFFECT_RATE, True),
    "EnemyBounce": (enemy_bounce, EFFECT_RATE, True),
    "CoinSend": (coin_send, EFFECT_RATE, True),
    "CoinReachedTarget": (coin_reached_target, EFFECT_RATE, True),
    "TakeDamage": (take_damage, EFFECT_RATE, True),
    "SkullReleaseEye": (skull_release_eye, EFFECT_RATE, True),
    "SpiderQueenLayEgg": (spider_queen_lay_egg, EFFECT_RATE, True),
    "SpiderEggHatch": (spider_egg_hatch, EFFECT_RATE, True),
    "SpiderShootWeb": (spider_shoot_web, EFFECT_RATE, True),
    "NinjaTeleport": (ninja_teleport, EFFECT_RATE, True),
    "RockDestroyed": (rock_destroyed, EFFECT_RATE, True),
    "TestTone440": (test_tone_440, EFFECT_RATE, False),
    "SlimeSquish": (slime_squish, EFFECT_RATE, True),
    "SparkZap": (spark_zap, EFFECT_RATE, True),
    "FlySwat": (fly_swat, EFFECT_RATE, True),
    # Bosses: the maggot, the ninja bear, the royal slime and the boss move's shot.
    "MaggotDropPoo": (maggot_drop_poo, EFFECT_RATE, True),
    "BearDisappear": (bear_disappear, EFFECT_RATE, True),
    "RoyalSlimeJump": (royal_slime_jump, EFFECT_RATE, True),
    "RoyalSlimeLand": (royal_slime_land, EFFECT_RATE, True),
    "BossShot": (boss_shot, EFFECT_RATE, True),
    "BossImpact": (boss_impact, EFFECT_RATE, True),
    # Chests.
    "ChestOpen": (chest_open, EFFECT_RATE, True),
    "ChestReveal": (chest_reveal, EFFECT_RATE, True),
    "ChestRewardSend": (chest_reward_send, EFFECT_RATE, True),
    "ChestRewardReachedTarget": (chest_reward_reached_target, EFFECT_RATE, True),
    # The moments of a move and of the level's end.
    "Startmove": (start_move, EFFECT_RATE, True),
    "Changedir": (change_direction, EFFECT_RATE, True),
    "DrawLine": (draw_line, EFFECT_RATE, True),
    "AbortLine": (abort_line, EFFECT_RATE, True),
    "CompleteLine": (complete_line, EFFECT_RATE, True),
    "ChunkBounce": (chunk_bounce, EFFECT_RATE, True),
    "FinishLevel": (finish_level, EFFECT_RATE, True),
    # The boosters.
    "BoosterPowerDown": (booster_power_down, EFFECT_RATE, True),
    "BoosterEnd": (booster_end, EFFECT_RATE, True),
    "BoosterFreeStyle": (booster_free_style, EFFECT_RATE, True),
    "BoosterShield": (booster_shield, EFFECT_RATE, True),
    "BoosterSlowdown": (booster_slowdown, EFFECT_RATE, True),
}


def write_wav(path, samples, rate):
    frames = b"".join(struct.pack("<h", max(-32768, min(32767, int(round(s * 32767.0))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[1] if len(argv) > 1 else os.path.normpath(os.path.join(here, "..", "..", "content", "Sounds"))
    names = argv[2:] or list(RECIPES)
    os.makedirs(folder, exist_ok=True)
    for name in names:
        if name not in RECIPES:
            sys.exit("sfxgen: no recipe \"%s\" (known: %s)" % (name, ", ".join(RECIPES)))
        make, rate, is_effect = RECIPES[name]
        samples = make()
        if is_effect:
            samples = normalise_rms(samples, EFFECT_RMS)
        path = os.path.join(folder, name + ".wav")
        write_wav(path, samples, rate)
        print("%s: %.2f s, %d bytes" % (path, len(samples) / rate, os.path.getsize(path)))


if __name__ == "__main__":
    main(sys.argv)
