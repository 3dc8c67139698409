"""The building blocks of the sound recipes and the steps that turn a recipe into a level, trimmed OGG.

A clip is a few layers, each rendered alone by sox (a synthesised tone or noise, or a spoken line), delayed
to its start and mixed; the mix goes through the clip's own effects, is trimmed of silence, brought to its
loudness and encoded. Everything runs through sox and espeak-ng, so a recipe is its sox effects as written.
"""

import array
import math
import shlex
import subprocess
from dataclasses import dataclass
from pathlib import Path

RATE = 44100
# Intermediate audio is 32-bit float, so that layers can sum above full scale before the level is set.
FLOAT = ["-r", str(RATE), "-e", "floating-point", "-b", "32"]
PEAK_CEILING_DB = -1.0
# What the encoder's ringing may add to a peak; the decoded file is checked against the ceiling anyway.
ENCODER_MARGIN_DB = 0.6


@dataclass
class Layer:
    """One sound of a clip: sox effects after `sox -n`, or a spoken line when `speech` is set."""

    effects: str
    at: float = 0.0
    gain_db: float = 0.0
    speech: "Speech | None" = None


@dataclass
class Speech:
    text: str
    voice: str = "en-us"
    pitch: int = 50
    words_per_minute: int = 160


@dataclass
class Clip:
    name: str
    layers: list
    post: str = ""
    # The perceived level: effects and voices share one, the music sits lower.
    loudness: float = -16.0
    quality: int = 3
    channels: int = 1


def tone(effects, at=0.0, gain_db=0.0):
    return Layer(effects, at, gain_db)


def say(text, effects="", at=0.0, gain_db=0.0, **speech):
    return Layer(effects, at, gain_db, Speech(text, **speech))


class Clipped(RuntimeError):
    pass


def run(command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox(*arguments):
    """Runs sox and fails on clipping: sox holds samples as integers inside, so every step must stay below
    full scale, whatever the file format."""
    result = subprocess.run(["sox", "-V2", "-R", *arguments], check=True, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    if b"clipped" in result.stderr:
        raise Clipped(f"sox {' '.join(arguments)}: {result.stderr.decode(errors='replace').strip()}")


SYNTH_WORDS = {"synth", "sine", "square", "triangle", "sawtooth", "trapezium", "exp", "noise", "whitenoise",
               "tpdfnoise", "pinknoise", "brownnoise", "pluck", "create", "mix", "amod", "fmod"}
# Synthesis starts at full scale; the effects after it work 15 dB lower so that filters and gains have room.
HEADROOM = ["gain", "-15"]


def with_headroom(effects):
    """The effects with HEADROOM inserted where the synthesis ends and the shaping begins."""
    for index, word in enumerate(effects):
        if word.isalpha() and word not in SYNTH_WORDS:
            return effects[:index] + HEADROOM + effects[index:]
    return effects + HEADROOM


def render_layer(layer, target, channels):
    shape = ["-c", str(channels), *FLOAT]
    effects = shlex.split(layer.effects)
    if layer.speech:
        spoken = target.with_suffix(".speech.wav")
        s = layer.speech
        run(["espeak-ng", "-v", s.voice, "-p", str(s.pitch), "-s", str(s.words_per_minute), "-w", str(spoken), s.text])
        sox(str(spoken), *shape, str(target), "remix", "-", *HEADROOM, *effects)
    else:
        sox("-n", *shape, str(target), *with_headroom(effects))
    if layer.at > 0 or layer.gain_db != 0:
        moved = target.with_suffix(".moved.wav")
        sox(str(target), str(moved), "pad", f"{layer.at:.4f}", "gain", f"{layer.gain_db:.2f}")
        moved.replace(target)


def mix(parts, target):
    if len(parts) == 1:
        parts[0].replace(target)
        return
    inputs = []
    for part in parts:
        inputs += ["-v", "1", str(part)]
    sox("-m", *inputs, str(target))


def trim_silence(source, target, threshold_db=-58):
    """Cuts the silent lead-in and the inaudible end, and closes with a short fade so the cut never clicks."""
    cut = target.with_suffix(".cut.wav")
    sox(
        str(source), str(cut),
        "silence", "1", "0.001", f"{threshold_db}d",
        "reverse", "silence", "1", "0.001", f"{threshold_db}d", "reverse",
    )
    sox(str(cut), str(target), "fade", "t", "0.002", "-0", "0.015")


def samples(path, *effects):
    """The file's samples as floats, channels interleaved, after the given sox effects."""
    raw = subprocess.run(["sox", "-V1", str(path), "-t", "f32", "-", *effects], check=True,
                         capture_output=True).stdout
    values = array.array("f")
    values.frombytes(raw)
    return values


def peak_db(path):
    values = samples(path)
    top = max((abs(v) for v in values), default=0.0)
    return 20 * math.log10(top) if top > 0 else -200.0


def to_db(mean_square):
    return 10 * math.log10(mean_square) if mean_square > 0 else -200.0


def k_weighting():
    """The two filters of loudness meters, a +4 dB shelf above 1.7 kHz and a 38 Hz high-pass, as sox biquads."""
    w = 2 * math.pi * 1681.974450955533 / RATE
    a = 10 ** (3.999843853973347 / 40)
    c, root = math.cos(w), 2 * math.sqrt(a) * math.sin(w) / (2 * 0.7071752369554196)
    shelf = [a * ((a + 1) + (a - 1) * c + root), -2 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - root),
             (a + 1) - (a - 1) * c + root, 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - root]
    w = 2 * math.pi * 38.13547087602444 / RATE
    c, alpha = math.cos(w), math.sin(w) / (2 * 0.5003270373238773)
    high_pass = [(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha]
    return ["biquad", *(f"{v:.12g}" for v in shelf), "biquad", *(f"{v:.12g}" for v in high_pass)]


def weighted_energy(path, channels):
    """Running sums of the signal's energy after the K weighting, summed over the channels; the weighting runs
    6 dB down to keep the shelf's boost below full scale."""
    values = samples(path, "gain", "-6", *k_weighting())
    running = [0.0]
    for frame in range(len(values) // channels):
        running.append(running[-1] + sum(values[frame * channels + c] ** 2 for c in range(channels)))
    return running


# The ear sums a sound over a few tenths of a second: an effect is as loud as its loudest 400 ms, and one
# shorter than that is heard over its own length, though no less than 200 ms.
EFFECT_WINDOW = 0.4
SHORTEST_WINDOW = 0.2
MUSIC_WINDOW = 3.0


def loudness(path, channels, whole):
    """Perceived level in LUFS-like units: the loudest window for an effect, the mean over the piece for music."""
    running = weighted_energy(path, channels)
    frames = len(running) - 1
    if whole:
        window = MUSIC_WINDOW
    else:
        window = max(SHORTEST_WINDOW, min(EFFECT_WINDOW, frames / RATE))
    block = max(1, int(window * RATE))
    starts = range(0, max(frames - block, 0) + 1, max(1, block // 4))
    means = [(running[min(start + block, frames)] - running[start]) / block for start in starts]
    value = sum(means) / len(means) if whole else max(means)
    return -0.691 + to_db(value) + 6


def level(source, target, clip, whole):
    """Sets the clip to its loudness, or lower when its peak would pass the ceiling, and encodes it."""
    measured = loudness(source, clip.channels, whole)
    headroom = PEAK_CEILING_DB - ENCODER_MARGIN_DB - peak_db(source)
    gain = min(clip.loudness - measured, headroom)
    for _ in range(4):
        sox(str(source), "-C", str(clip.quality), str(target), "gain", f"{gain:.2f}")
        over = peak_db(target) - (PEAK_CEILING_DB - 0.1)
        if over <= 0:
            return
        gain -= over + 0.1
    raise RuntimeError(f"{clip.name}: the encoded peak stays above {PEAK_CEILING_DB} dBFS")
