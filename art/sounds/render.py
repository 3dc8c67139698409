#!/usr/bin/env python3
"""Renders every sound of the game from its recipe into resources/Sounds/<name>.ogg.

    art/sounds/render.py              all clips
    art/sounds/render.py coin siren   only these

Effects and voices come from effects.py; the music from the ABC scores in music/ through abc2midi and
fluidsynth with the General MIDI soundfont. Needs the `sound` group of scripts/install-packages.
"""

import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import effects
import mixing
from mixing import Clip, mix, render_layer, sox, trim_silence

HERE = Path(__file__).resolve().parent
OUTPUT = HERE.parent.parent / "resources" / "Sounds"
SOUNDFONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
# The music sits a little below the effects, so that hits and voices stand out over it.
MUSIC_LOUDNESS = -20.0
MUSIC_QUALITY = 1
# Bars of rest at the end of each score, rendered only for the reverb and release tails.
TAIL_BARS = 2


def render_effect(clip, folder):
    parts = []
    for index, layer in enumerate(clip.layers):
        part = folder / f"{clip.name}.{index}.wav"
        render_layer(layer, part, clip.channels)
        parts.append(part)
    mixed = folder / f"{clip.name}.mix.wav"
    mix(parts, mixed)
    shaped = folder / f"{clip.name}.shaped.wav"
    # The high-pass keeps any offset of the synthesis out of the clip.
    sox(str(mixed), *mixing.FLOAT, str(shaped), *clip.post.split(), "highpass", "20")
    trimmed = folder / f"{clip.name}.trimmed.wav"
    trim_silence(shaped, trimmed)
    mixing.level(trimmed, OUTPUT / f"{clip.name}.ogg", clip, whole=False)


def score_timing(score):
    """Seconds per bar from the score's meter (M:) and tempo (Q:) lines."""
    text = score.read_text()
    beats, unit = map(int, re.search(r"^M:\s*(\d+)/(\d+)", text, re.M).groups())
    q_unit, q_rate = re.search(r"^Q:\s*(\d+/\d+)\s*=\s*(\d+)", text, re.M).groups()
    q_num, q_den = map(int, q_unit.split("/"))
    beats_per_bar_in_q = (beats / unit) / (q_num / q_den)
    return beats_per_bar_in_q * 60.0 / int(q_rate)


def render_music(name, bars, folder):
    score = HERE / "music" / f"{name}.abc"
    midi = folder / f"{name}.mid"
    subprocess.run(["abc2midi", str(score), "-o", str(midi)], check=True, stdout=subprocess.DEVNULL)
    played = folder / f"{name}.played.wav"
    subprocess.run(
        ["fluidsynth", "-ni", "-q", "-r", str(mixing.RATE), "-g", "0.5", "-O", "float", "-T", "wav",
         "-F", str(played), str(SOUNDFONT), str(midi)],
        check=True, stdout=subprocess.DEVNULL,
    )
    loop = round(bars * score_timing(score) * mixing.RATE)
    head, tail, looped = (folder / f"{name}.{part}.wav" for part in ("head", "tail", "looped"))
    sox(str(played), *mixing.FLOAT, str(head), "trim", "0", f"{loop}s")
    sox(str(played), *mixing.FLOAT, str(tail), "trim", f"{loop}s")
    # The notes still ringing at the loop's end are heard again over its start: the seam is inaudible.
    sox("-m", "-v", "1", str(head), "-v", "1", str(tail), *mixing.FLOAT, str(looped), "trim", "0", f"{loop}s")
    clip = Clip(name, [], loudness=MUSIC_LOUDNESS, quality=MUSIC_QUALITY, channels=2)
    mixing.level(looped, OUTPUT / f"{name}.ogg", clip, whole=True)


def main(names):
    OUTPUT.mkdir(parents=True, exist_ok=True)
    clips = {clip.name: clip for clip in effects.CLIPS}
    pieces = dict(effects.MUSIC)
    wanted = names or [*clips, *pieces]
    unknown = [name for name in wanted if name not in clips and name not in pieces]
    if unknown:
        sys.exit(f"no recipe for {', '.join(unknown)}")
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor() as pool:
        jobs = {}
        for name in wanted:
            if name in clips:
                jobs[name] = pool.submit(render_effect, clips[name], Path(folder))
            else:
                jobs[name] = pool.submit(render_music, name, pieces[name], Path(folder))
        failed = False
        for name, job in jobs.items():
            try:
                job.result()
            except (subprocess.CalledProcessError, RuntimeError) as error:
                detail = getattr(error, "stderr", b"") or b""
                print(f"{name}: {error} {detail.decode(errors='replace').strip()}", file=sys.stderr)
                failed = True
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main(sys.argv[1:])
