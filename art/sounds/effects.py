"""The recipes of the game's sound effects and voices, and the list of its music.

Each clip is a few layers of sox synthesis (tones, noise, plucks) or espeak-ng speech, mixed and shaped by sox
effects. Times are seconds; `fade l` is an exponential decay of about 108 dB over its length, so a note that rings
for a time is synthesised twice as long (`ring`). Random choices (typing rhythm, bubbles, rain) come from fixed
seeds and sox runs in its repeatable mode, so every render is the same.
"""

import random

from mixing import Clip, say, tone

# --- small parts that several recipes share ------------------------------------------------------------


def ring(length):
    """A length of synthesis and its decay that fade below hearing (-58 dB) after about `length` seconds."""
    span = f"{2 * length:.3f}"
    return span, f"fade l 0.001 {span} {span}"


def bell(freq, at=0.0, length=1.2, gain_db=0.0):
    """A struck bell or chime: the fundamental with the inharmonic partials that make it metal."""
    layers = []
    for ratio, share, loss in [(1.0, 1.0, 0), (2.76, 0.6, 9), (5.4, 0.3, 15)]:
        span, decay = ring(length * share)
        layers.append(tone(f"synth {span} sine {freq * ratio:.1f} {decay}", at, gain_db - loss))
    return layers


def chime(freq, at=0.0, length=0.5, gain_db=0.0):
    """A soft glassy note: sine with a quiet octave, for the interface."""
    span, decay = ring(length)
    upper, upper_decay = ring(length / 2)
    return [
        tone(f"synth {span} sine {freq} {decay}", at, gain_db),
        tone(f"synth {upper} sine {freq * 2} {upper_decay}", at, gain_db - 10),
    ]


def whoosh(length, low, high, at=0.0, gain_db=0.0, noise="pinknoise"):
    """Air moved past the ear: band-passed noise that swells and dies, rising from `low` to `high` Hz."""
    centre = (low * high) ** 0.5
    return tone(
        f"synth {length} {noise} sinc {low}-{high} bandpass {centre:.0f} 1.2q fade h {length * 0.4:.3f} {length} "
        f"{length * 0.55:.3f} gain 6",
        at, gain_db,
    )


def thud(freq_from, freq_to, length, at=0.0, gain_db=0.0):
    """The body of an impact: a falling sine."""
    span, decay = ring(length)
    return tone(f"synth {span} sine {freq_from}-{freq_to} {decay}", at, gain_db)


def crack(length, at=0.0, gain_db=0.0, low=800, high=8000):
    """The sharp front of a hit or a snap: a burst of noise."""
    span, decay = ring(length)
    return tone(f"synth {span} whitenoise sinc {low}-{high} {decay}", at, gain_db)


def bubble(at, freq, gain_db=0.0):
    """One bubble: a short sine whose pitch rises as it closes."""
    length = 0.02 + 60 / freq / 20
    return tone(f"synth {length:.3f} sine {freq}-{freq * 1.9:.0f} fade h 0.003 {length:.3f} {length * 0.7:.3f}",
                at, gain_db)


def key_press(at, pitch=1.0, gain_db=0.0):
    """A mechanical key: the click of the switch and the knock of the key on its stop."""
    return [
        tone(f"synth 0.03 whitenoise bandpass {3200 * pitch:.0f} 1.5q fade l 0 0.03 0.03 gain 2", at, gain_db),
        tone(f"synth 0.14 sine {300 * pitch:.0f}-{150 * pitch:.0f} fade l 0 0.14 0.14", at + 0.004, gain_db + 2),
        tone(f"synth 0.08 whitenoise bandpass {900 * pitch:.0f} 3q fade l 0 0.08 0.08 gain 8", at + 0.004,
             gain_db - 8),
    ]


def noise_bed(length, kind, filters, fade_in, fade_out, gain_db=0.0, at=0.0):
    """A stretch of filtered noise that swells in and dies out: sea, rain, static."""
    return tone(f"synth {length} {kind} {filters} fade h {fade_in} {length} {fade_out}", at, gain_db)


# Evens out a short hit, so that it can be as loud as the rest without passing the peak ceiling.
SQUEEZE = "norm -6 compand 0.0002,0.03 -6:-60,-60,-36,-12,0,-8 0 -90 0.001"

# --- the interface ----------------------------------------------------------------------------------------


def button():
    """A soft wooden pop."""
    return Clip("button", [
        thud(1100, 480, 0.12),
        thud(2200, 960, 0.05, gain_db=-10),
        crack(0.008, gain_db=-14, low=2000),
    ], post=SQUEEZE)


def keyboard():
    """One key pressed and let go: the press and the softer click of its return."""
    return Clip("keyboard", [*key_press(0.0), *key_press(0.075, pitch=1.15, gain_db=-5)], post=SQUEEZE)


def typing():
    """A typewriter rattling out a line of the logbook, and the bell at its end."""
    rng = random.Random(7)
    layers, at = [], 0.0
    while at < 1.35:
        layers += key_press(at, pitch=rng.uniform(0.85, 1.2), gain_db=rng.uniform(-4, 0))
        at += rng.choice([0.07, 0.09, 0.11, 0.13, 0.18])
    # The carriage's little bell at the end of the line.
    layers += bell(2350, at + 0.05, 0.7, gain_db=-10)
    return Clip("typing", layers, post=SQUEEZE)


def coin():
    """The bright two-note chime of a coin picked up."""
    return Clip("coin", [
        tone("synth 0.07 square 1976 lowpass 6000 fade 0 0.07 0.01", gain_db=-8),
        tone("synth 0.35 square 2637 lowpass 6000 fade l 0 0.35 0.34", at=0.065, gain_db=-8),
        *chime(2637, 0.065, 0.35, gain_db=-6),
    ])


def item_equip():
    """Gear put on: a short swish and the clink of metal."""
    return Clip("item_equip", [
        whoosh(0.12, 800, 5000, gain_db=-10),
        *bell(1480, 0.08, 0.35, gain_db=-2),
        thud(300, 120, 0.06, at=0.08, gain_db=-6),
    ], post=SQUEEZE)


def itemget():
    """A reward: a quick rising sparkle of four chimes."""
    notes = [1047, 1319, 1568, 2093]
    layers = []
    for index, freq in enumerate(notes):
        layers += chime(freq, index * 0.055, 0.3 if index < 3 else 0.32)
    layers.append(tone("synth 0.3 whitenoise highpass 7000 fade h 0.05 0.3 0.2", 0.12, -22))
    return Clip("itemget", layers, post="reverb 30 50 30 100 0 -4")


def upsuccess():
    """An upgrade that worked: two bright rising chimes with a shimmer."""
    return Clip("upsuccess", [
        *chime(1568, 0.0, 0.2),
        *chime(2093, 0.07, 0.38),
        tone("synth 0.7 triangle 1047 fade l 0.002 0.7 0.7", 0.07, -8),
        tone("synth 0.25 whitenoise highpass 6000 fade h 0.02 0.25 0.2", 0.07, -24),
    ], post="reverb 25 50 30 100 0 -6")


def upfail():
    """A refusal: a dull two-note fall."""
    return Clip("upfail", [
        tone("synth 0.16 square 392-349 lowpass 1800 fade 0.005 0.16 0.03", gain_db=-6),
        tone("synth 0.28 square 311-262 lowpass 1400 fade 0.005 0.28 0.2", at=0.15, gain_db=-6),
    ])


def draw():
    """A summon: a rising magic swell strewn with sparkles."""
    layers = [tone("synth 0.9 sawtooth 180-720 lowpass 2500 tremolo 12 40 fade h 0.3 0.9 0.4", gain_db=-12),
              whoosh(0.9, 400, 6000, gain_db=-6)]
    rng = random.Random(3)
    for index in range(9):
        layers += chime(rng.choice([1568, 1760, 2093, 2349, 2637, 3136]), 0.3 + index * 0.06, 0.25, gain_db=-6)
    return Clip("draw", layers, post="reverb 40 50 50 100 0 -3")


def next_day():
    """A new day: four bells climbing a major chord."""
    layers = []
    for at, freq in [(0.0, 784), (0.18, 988), (0.36, 1175), (0.54, 1568)]:
        layers += bell(freq, at, 1.6, gain_db=-2)
    layers.append(tone("synth 1.4 sine 392 fade h 0.3 1.4 0.9", 0.1, -16))
    return Clip("next_day", layers, post="reverb 45 40 60 100 0 -4 trim 0 1.5")


def four_star_voice():
    """An excited voice crying out at a top-grade summon, over a little sparkle."""
    return Clip("4starvoice", [
        say("Wow, amazing!", "pitch 250 bass -4 treble 3 compand 0.01,0.2 -60,-60,-30,-12,0,-6 0 -6 0.01",
            voice="en-us+m3", pitch=70, words_per_minute=175),
        *chime(2093, 0.05, 0.5, gain_db=-16),
        *chime(2637, 0.12, 0.5, gain_db=-16),
    ], post="reverb 25 50 40 100 0 -8")


# --- combat -------------------------------------------------------------------------------------------------


def punch():
    """A fist lands: the smack of the blow and the thud of the body."""
    return Clip("punch", [
        thud(160, 55, 0.14),
        tone("synth 0.05 pinknoise bandpass 1200 0.8q fade l 0 0.05 0.05 gain 10", gain_db=-2),
        crack(0.03, gain_db=-8, low=300, high=3000),
        tone("synth 0.1 brownnoise lowpass 900 fade l 0 0.1 0.1", gain_db=-2),
    ], post=SQUEEZE)


def spear():
    """A blade or spear: a swish, a stab and the ring of steel."""
    return Clip("spear", [
        whoosh(0.14, 1500, 7000, gain_db=-2, noise="whitenoise"),
        thud(220, 90, 0.08, at=0.1, gain_db=-6),
        crack(0.03, at=0.1, gain_db=-8, low=1500),
        *bell(2900, 0.1, 0.25, gain_db=-12),
    ])


def critical():
    """A critical blow: a heavy impact with a bright metallic flash."""
    return Clip("critical", [
        thud(180, 45, 0.22),
        crack(0.05, gain_db=-2, low=500, high=9000),
        tone("synth 0.2 brownnoise lowpass 1200 fade l 0 0.2 0.2", gain_db=0),
        *bell(3400, 0.01, 0.35, gain_db=-10),
        tone("synth 0.6 sawtooth 880-1760 lowpass 5000 fade l 0 0.6 0.6", 0.01, -18),
    ], post=SQUEEZE)


def avoid():
    """A dodge: a quick swish of air and nothing hit."""
    return Clip("avoid", [whoosh(0.22, 700, 5000, noise="whitenoise"), whoosh(0.16, 300, 1200, at=0.04, gain_db=-6)])


def arrow_shoot():
    """A bowstring twangs and the arrow hisses away."""
    return Clip("arrow_shoot", [
        tone("synth 0.4 pluck 98 lowpass 1500 fade l 0 0.4 0.4", gain_db=-2),
        tone("synth 0.1 pluck 196 fade l 0 0.1 0.1", gain_db=-10),
        whoosh(0.25, 1500, 6500, at=0.02, gain_db=-6, noise="whitenoise"),
    ])


def arrow_hit():
    """The arrow thunks into its target and its shaft quivers."""
    span, decay = ring(0.3)
    return Clip("arrow_hit", [
        thud(420, 160, 0.08),
        crack(0.02, gain_db=-12, low=1000, high=6000),
        tone(f"synth {span} sawtooth 190 lowpass 1200 tremolo 32 90 {decay}", 0.01, -6),
    ], post=SQUEEZE)


def fire_shoot():
    """A fireball launched: a roaring whoosh with crackles."""
    rng = random.Random(11)
    layers = [tone("synth 0.4 brownnoise lowpass 2500 highpass 150 fade h 0.06 0.4 0.3 gain 8"),
              whoosh(0.35, 300, 3000, gain_db=-4)]
    layers += [crack(0.006, rng.uniform(0.03, 0.3), gain_db=rng.uniform(-16, -8), low=2000) for _ in range(8)]
    return Clip("fire_shoot", layers)


def fire_hit():
    """A fireball bursts: a soft whoomph, a flare of flame and crackle."""
    rng = random.Random(12)
    span, decay = ring(0.4)
    layers = [tone(f"synth {span} brownnoise lowpass 1800 {decay} gain 8"),
              tone("synth 0.4 pinknoise sinc 600-5000 fade h 0.02 0.4 0.3", gain_db=-10),
              thud(140, 60, 0.15, gain_db=-4)]
    layers += [crack(0.005, rng.uniform(0.02, 0.35), gain_db=rng.uniform(-22, -14), low=2000) for _ in range(12)]
    return Clip("fire_hit", layers, post=SQUEEZE)


def fire_impact():
    """A house collapsing in flames: an explosion, falling boards and crackling fire."""
    rng = random.Random(13)
    layers = [tone("synth 1.3 brownnoise lowpass 700 fade l 0.005 1.3 1.25 gain 10"),
              thud(90, 30, 0.6),
              crack(0.08, gain_db=-4, low=300, high=6000),
              tone("synth 1.2 pinknoise sinc 800-5000 fade h 0.2 1.2 0.8", 0.1, -14)]
    # Falling boards and the crackle of the blaze.
    layers += [thud(rng.uniform(180, 320), 90, 0.05, rng.uniform(0.2, 0.9), gain_db=-10) for _ in range(6)]
    layers += [crack(0.005, rng.uniform(0.1, 1.2), gain_db=rng.uniform(-18, -10), low=2000) for _ in range(25)]
    return Clip("fire_impact", layers, post=f"{SQUEEZE} reverb 35 60 60 100 0 -6")


def laser_hit():
    """A bolt of magic strikes: a falling zap with a short electric buzz."""
    return Clip("laser_hit", [
        tone("synth 0.34 square 1800-200 lowpass 4000 fade l 0 0.34 0.34", gain_db=-6),
        tone("synth 0.24 sine 2400-300 fade l 0 0.24 0.24", gain_db=-4),
        tone("synth 0.3 sawtooth 110 lowpass 3000 tremolo 45 80 fade l 0 0.3 0.3", gain_db=-10),
        crack(0.04, gain_db=-8, low=1500),
    ], post=SQUEEZE)


def laser_shoot():
    """A magic beam: a bright buzzing sweep."""
    return Clip("laser_shoot", [
        tone("synth 0.5 sawtooth 1400-500 synth 0.5 sine fmod 55 lowpass 5000 fade 0.005 0.5 0.25", gain_db=-10),
        tone("synth 0.5 square 700-250 lowpass 3000 tremolo 30 60 fade 0.005 0.5 0.3", gain_db=-12),
        tone("synth 0.16 sine 3000-900 fade l 0 0.16 0.16", gain_db=-6),
    ], post="flanger 0 3 0 70 2")


def lightening_shoot():
    """A lightning beam: a hum of crackling electricity."""
    rng = random.Random(17)
    layers = [tone("synth 0.55 sawtooth 60 synth 0.55 whitenoise fmod highpass 400 lowpass 7000 "
                   "tremolo 37 80 fade 0.003 0.55 0.2", gain_db=-6),
              tone("synth 0.55 square 120 lowpass 2000 tremolo 19 70 fade 0.003 0.55 0.2", gain_db=-14)]
    layers += [crack(0.012, rng.uniform(0.0, 0.45), gain_db=rng.uniform(-6, 0), low=1500, high=10000)
               for _ in range(14)]
    return Clip("lightening_shoot", layers)


def stone_shoot():
    """A stone or bomb thrown: a low swoosh."""
    return Clip("stone_shoot", [
        whoosh(0.26, 150, 1200, noise="brownnoise", gain_db=4),
        whoosh(0.18, 600, 2500, at=0.03, gain_db=-8),
        thud(220, 120, 0.05, gain_db=-8),
    ], post=SQUEEZE)


def poison_shoot():
    """Poison spat: a wet burst of bubbles."""
    rng = random.Random(19)
    layers = [tone("synth 0.3 pinknoise bandpass 1200 1q fade h 0.02 0.3 0.2 gain 6", gain_db=-6)]
    layers += [bubble(rng.uniform(0.0, 0.25), rng.uniform(500, 1300), gain_db=rng.uniform(-6, 0)) for _ in range(9)]
    return Clip("poison_shoot", layers, post="lowpass 5000")


def cannon_shoot():
    """A cannon fires: the blast, the boom and its echo."""
    span, decay = ring(0.25)
    return Clip("cannon_shoot", [
        thud(110, 28, 0.6),
        tone("synth 0.7 brownnoise lowpass 500 fade l 0.002 0.7 0.68 gain 10"),
        tone(f"synth {span} pinknoise lowpass 3500 {decay} gain 8", gain_db=-4),
        crack(0.06, gain_db=-6, low=200, high=4000),
    ], post=f"{SQUEEZE} reverb 30 60 70 100 0 -6")


def cannon_hit():
    """A cannonball bursts: an explosion with scattering debris."""
    rng = random.Random(23)
    layers = [thud(80, 25, 0.5, gain_db=-4),
              tone("synth 0.75 brownnoise lowpass 900 fade l 0.003 0.75 0.72 gain 7"),
              crack(0.1, gain_db=-3, low=300, high=7000)]
    layers += [tone(f"synth 0.06 whitenoise bandpass {rng.uniform(1500, 4000):.0f} 2q fade l 0 0.06 0.06",
                    rng.uniform(0.08, 0.5), rng.uniform(-18, -10)) for _ in range(10)]
    return Clip("cannon_hit", layers,
                post=f"{SQUEEZE} reverb 30 60 70 100 0 -6")


def dragon_fire():
    """A dragon's breath: a long roaring gout of flame over a growl."""
    return Clip("dragon_fire", [
        tone("synth 1.3 brownnoise lowpass 1600 highpass 90 fade h 0.15 1.3 0.6 gain 10"),
        tone("synth 1.3 pinknoise sinc 1500-6000 fade h 0.3 1.3 0.7", gain_db=-10),
        tone("synth 1.0 sawtooth 72 synth 1.0 sine fmod 6 lowpass 600 fade h 0.1 1.0 0.5", gain_db=-6),
    ], post="flanger 0 4 0 60 0.6 phaser 0.8 0.74 3 0.4 0.5 -t")


def enemy_attack():
    """A monster lunges: a snarl, a swipe and a thump."""
    return Clip("enemy_attack", [
        tone("synth 0.3 sawtooth 120-85 synth 0.3 sine fmod 28 lowpass 1500 bandpass 500 0.8q gain 8 "
             "fade h 0.03 0.3 0.15"),
        whoosh(0.2, 300, 3000, at=0.05, gain_db=-6),
        thud(200, 80, 0.07, at=0.18, gain_db=-12),
    ], post=f"overdrive 8 20 {SQUEEZE}")


def enemy_death():
    """A monster dies: a falling groan and a puff."""
    return Clip("enemy_death", [
        tone("synth 0.7 sawtooth 240-70 synth 0.7 sine fmod 9 lowpass 1800 bandpass 600 0.7q gain 10 "
             "fade h 0.02 0.7 0.4"),
        tone("synth 0.45 pinknoise bandpass 900 1q fade h 0.1 0.45 0.3", 0.35, -6),
    ], post="overdrive 6 20 reverb 25 50 40 100 0 -8")


def spawn():
    """A boss rises: a deep swelling rumble that lands with a boom."""
    return Clip("spawn", [
        tone("synth 1.4 sine 35-70 fade h 0.4 1.4 0.5 gain 2"),
        tone("synth 1.4 brownnoise lowpass 400 fade h 0.6 1.4 0.4 gain 8"),
        tone("synth 1.2 sawtooth 55-110 synth 1.2 sine fmod 5 lowpass 900 fade h 0.5 1.2 0.4", 0.1, -8),
        whoosh(0.6, 300, 4000, at=0.7, gain_db=-4),
        thud(120, 35, 0.4, at=1.0, gain_db=0),
    ], post="reverb 40 60 80 100 0 -4")


def siren():
    """The boss warning: two rising and falling wails."""
    layers = []
    for at in (0.0, 0.95):
        layers += [tone("synth 0.45 sawtooth 600:1100 lowpass 3500 fade 0.02 0.45 0.0", at, -6),
                   tone("synth 0.5 sawtooth 1100:600 lowpass 3500 fade 0 0.5 0.06", at + 0.45, -6)]
    return Clip("siren", layers, post="bandpass 900 1.2q gain 6 reverb 30 50 50 100 0 -6")


def skill():
    """A skill unleashed: a rising power swell and a chime."""
    return Clip("skill", [
        tone("synth 0.55 sawtooth 220-880 lowpass 3000 fade h 0.1 0.55 0.3", gain_db=-8),
        tone("synth 0.55 sawtooth 222-888 lowpass 3000 fade h 0.1 0.55 0.3", gain_db=-8),
        whoosh(0.45, 500, 6000, gain_db=-4),
        *chime(1760, 0.3, 0.3, gain_db=-8),
        *chime(2637, 0.36, 0.3, gain_db=-10),
    ], post="reverb 30 50 40 100 0 -6")


def fever():
    """Fever mode: a fast rising arpeggio over a surging buzz."""
    layers = [tone("synth 1.0 sawtooth 110-440 synth 1.0 square amod 16 lowpass 2500 fade h 0.05 1.0 0.4", gain_db=-8),
              whoosh(0.9, 200, 5000, gain_db=-2)]
    for index, freq in enumerate([523, 659, 784, 1047, 1319, 1568]):
        layers += chime(freq, 0.05 + index * 0.07, 0.3, gain_db=-6)
    return Clip("fever", layers, post="reverb 30 50 40 100 0 -6")


def wind():
    """A gust of wind that swells and dies away."""
    return Clip("wind", [
        tone("synth 1.8 pinknoise bandpass 500 0.6q fade h 0.6 1.8 0.9 gain 10"),
        tone("synth 1.8 pinknoise bandpass 1400 2q fade h 0.8 1.8 0.7 gain 10", 0.1, -8),
        tone("synth 1.6 sine 420 bend 0.2,300,0.6 0.8,-400,0.6 fade h 0.7 1.6 0.8", 0.1, -26),
    ], post="phaser 0.6 0.66 3 0.6 0.3 -s lowpass 3500")


# --- the intro's sea voyage ---------------------------------------------------------------------------


def ship_whistle():
    """A ship's steam horn, echoing over the water."""
    horn = "lowpass 1200 fade h 0.12 2.0 0.5 bend 0,-60,0.1"
    return Clip("ship_whistle", [
        tone(f"synth 2.0 sawtooth 146 {horn}"),
        tone(f"synth 2.0 sawtooth 185 {horn}", gain_db=-3),
        tone("synth 2.0 pinknoise bandpass 300 0.5q fade h 0.1 2.0 0.5", gain_db=-22),
    ], post="reverb 60 40 100 100 20 -2")


def see_wave():
    """The open sea: a swell rising and falling."""
    return Clip("see_wave", [
        noise_bed(3.2, "brownnoise", "lowpass 700", 1.3, 1.6, gain_db=8),
        noise_bed(2.6, "pinknoise", "sinc 1000-6000", 1.2, 1.0, gain_db=-10, at=0.4),
    ], post="tremolo 0.6 30")


def beach_wave():
    """A wave rises, breaks on the sand and runs back hissing through the shingle."""
    return Clip("beach_wave", [
        noise_bed(1.2, "brownnoise", "lowpass 900", 0.8, 0.4, gain_db=4),
        tone("synth 1.0 pinknoise lowpass 3000 fade h 0.08 1.0 0.8 gain 6", 0.8),
        noise_bed(2.2, "whitenoise", "highpass 1500 lowpass 7000 tremolo 6 30", 0.3, 1.8, gain_db=-8, at=0.9),
    ])


def thunder():
    """A thunderclap and its long rolling rumble."""
    return Clip("thunder", [
        crack(0.12, gain_db=0, low=400, high=9000),
        tone("synth 2.8 brownnoise lowpass 350 fade l 0.05 2.8 2.7 gain 14 tremolo 4.5 60", 0.04),
        tone("synth 2.2 brownnoise lowpass 150 fade h 0.4 2.2 1.6 gain 14", 0.3, -2),
    ], post="reverb 60 60 100 100 0 -3")


def thunderstorm():
    """Rain drumming on the deck under a rolling thunder."""
    rng = random.Random(29)
    layers = [noise_bed(4.0, "pinknoise", "highpass 1000 lowpass 7000", 0.5, 1.2, gain_db=8),
              tone("synth 3.0 brownnoise lowpass 250 fade h 0.5 3.0 1.8 gain 14 tremolo 3 50", 0.8, -12)]
    # Single drops, each its own pitch, over the hiss of the downpour.
    for _ in range(120):
        span, decay = ring(0.012)
        layers.append(tone(f"synth {span} whitenoise bandpass {rng.uniform(1500, 7000):.0f} 3q {decay} gain 10",
                           rng.uniform(0.1, 3.7), rng.uniform(-16, -6)))
    return Clip("thunderstorm", layers, post="reverb 40 50 80 100 0 -6")


def morse():
    """A radio keying out three short, three long, three short beeps."""
    dot, dash, gap = 0.06, 0.18, 0.06
    layers, at = [], 0.0
    for symbol in "...---...":
        length = dot if symbol == "." else dash
        layers.append(tone(f"synth {length} sine 720 fade 0.004 {length} 0.004", at, -2))
        at += length + gap
    layers.append(noise_bed(at + 0.2, "pinknoise", "sinc 300-3500", 0.05, 0.1, gain_db=-22))
    return Clip("morse", layers, post="highpass 250 lowpass 3800")


def jammer():
    """Radio static with a howling, drifting whistle."""
    return Clip("jammer", [
        noise_bed(2.0, "whitenoise", "sinc 300-3500 tremolo 13 70", 0.05, 0.2, gain_db=-4),
        tone("synth 2.0 sine 1300 bend 0.1,-900,0.6 0.9,1400,0.5 fade 0.05 2.0 0.2", gain_db=-14),
        tone("synth 2.0 square 90 lowpass 1000 tremolo 7 90 fade 0.05 2.0 0.2", gain_db=-18),
    ], post="overdrive 10 30 bandpass 1600 0.5q")


def water_bubble():
    """Sinking: muffled rumble and rising bubbles."""
    rng = random.Random(31)
    layers = [noise_bed(1.9, "brownnoise", "lowpass 300", 0.2, 1.0, gain_db=6)]
    layers += [bubble(rng.uniform(0.0, 1.6), rng.uniform(250, 900), gain_db=rng.uniform(-8, 0)) for _ in range(30)]
    return Clip("water_bubble", layers, post=f"lowpass 2500 {SQUEEZE} reverb 40 70 40 100 0 -6")


# --- voices ---------------------------------------------------------------------------------------------

# Speech shaping: a fuller, more human timbre than the bare synthesiser and a touch of space around it.
VOICE_POLISH = "lowpass 7000 chorus 0.7 0.9 35 0.25 0.3 2 -t bass 3 treble -2 compand 0.01,0.2 -60,-60,-30,-14,0,-6 0 -6 0.01 reverb 15 50 20 100 0 -10"


def voice_ready():
    """An announcer asking "Ready?"."""
    return Clip("voice_ready", [say("Ready?", f"pitch -150 {VOICE_POLISH}", voice="en-us+m7", pitch=40,
                                    words_per_minute=130)])


def voice_go():
    """An announcer calling "Go!"."""
    return Clip("voice_go", [say("Go!", f"pitch -150 {VOICE_POLISH}", voice="en-us+m7", pitch=55,
                                 words_per_minute=150)])


def breath(at, length, centre):
    """The air that a hurt voice lets out after the cry, so that it sounds like a body and not a machine."""
    return noise_bed(length, "pinknoise", f"bandpass {centre} 1q", 0.04, length * 0.8, gain_db=-16, at=at)


def voice_boydeath():
    """A young man's grunt and falling cry."""
    return Clip("voice_boydeath", [
        say("Ugh, ahh...", f"bend 0.3,-400,0.5 {VOICE_POLISH}", voice="en-us+m3", pitch=55, words_per_minute=140),
        breath(0.55, 0.45, 1200),
    ])


def voice_girldeath():
    """A young woman's sharp cry that breaks and falls."""
    return Clip("voice_girldeath", [
        say("Ah, ahh...", f"bend 0.25,-500,0.5 {VOICE_POLISH}", voice="en-us+f3", pitch=80, words_per_minute=140),
        breath(0.55, 0.45, 1800),
    ])


CLIPS = [recipe() for recipe in (
    button, keyboard, typing, coin, item_equip, itemget, upsuccess, upfail, draw, next_day, four_star_voice,
    punch, spear, critical, avoid, arrow_shoot, arrow_hit, fire_shoot, fire_hit, fire_impact, laser_hit,
    laser_shoot, lightening_shoot, stone_shoot, poison_shoot, cannon_shoot, cannon_hit, dragon_fire,
    enemy_attack, enemy_death, spawn, siren, skill, fever, wind,
    ship_whistle, see_wave, beach_wave, thunder, thunderstorm, morse, jammer, water_bubble,
    voice_ready, voice_go, voice_boydeath, voice_girldeath,
)]

# Each piece and the number of bars that make its loop (music/<name>.abc).
MUSIC = [("bgm_title", 16), ("bgm_intro", 16), ("bgm_lobby", 32), ("bgm_boss", 24)]
