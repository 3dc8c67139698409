#!/usr/bin/env python3
"""Prints the length, peak, RMS and perceived level of every clip in resources/Sounds, and for the music the
levels on either side of the loop seam beside those at a bar line inside the loop. Exits non-zero when a clip
peaks above -1 dBFS.

    art/sounds/check.py [name...]
"""

import math
import re
import subprocess
import sys
from pathlib import Path

import effects
import mixing
import render

SOUNDS = Path(__file__).resolve().parent.parent.parent / "resources" / "Sounds"
SEAM_SECONDS = 0.05


def sox_stat(path):
    """sox's own figures: length, and the peak and RMS levels in dBFS of the loudest channel."""
    length = float(subprocess.run(["soxi", "-D", str(path)], capture_output=True, text=True, check=True).stdout)
    report = subprocess.run(["sox", str(path), "-n", "stats"], capture_output=True, text=True, check=True).stderr
    figures = dict(re.findall(r"^(Pk lev dB|RMS lev dB)\s+(-?[\d.]+|-inf)", report, re.M))
    return length, float(figures["Pk lev dB"]), float(figures["RMS lev dB"])


def db(amplitude):
    return 20 * math.log10(amplitude) if amplitude > 0 else -200.0


def rms_db(values, start, width):
    part = values[start:start + width]
    return db(math.sqrt(sum(v * v for v in part) / len(part)))


def seam(path, channels, bars):
    """The RMS of the 50 ms before and after the loop's seam, then the same at the bar line halfway through
    the loop for comparison, and the jump between the last and the first sample, all in dBFS."""
    values = mixing.samples(path)
    width = int(SEAM_SECONDS * mixing.RATE) * channels
    middle = (bars // 2) * round(render.score_timing(render.HERE / "music" / f"{path.stem}.abc") * mixing.RATE)
    middle *= channels
    jump = max(abs(values[-channels + c] - values[c]) for c in range(channels))
    return (rms_db(values, len(values) - width, width), rms_db(values, 0, width),
            rms_db(values, middle - width, width), rms_db(values, middle, width), db(jump))


def main(names):
    paths = [SOUNDS / f"{name}.ogg" for name in names] or sorted(SOUNDS.glob("*.ogg"))
    over = []
    print(f"{'clip':18} {'length s':>8} {'peak dB':>8} {'RMS dB':>7} {'LUFS':>6}  {'kB':>5}")
    for path in paths:
        length, peak, rms = sox_stat(path)
        music = path.stem.startswith("bgm_")
        channels = 2 if music else 1
        level = mixing.loudness(path, channels, whole=music)
        line = f"{path.stem:18} {length:8.2f} {peak:8.2f} {rms:7.1f} {level:6.1f}  {path.stat().st_size // 1024:5}"
        if music:
            end, start, before, after, jump = seam(path, channels, dict(effects.MUSIC)[path.stem])
            line += (f"   seam {end:.1f} | {start:.1f} dB (mid-loop bar line {before:.1f} | {after:.1f} dB),"
                     f" step {jump:.1f} dB")
        print(line)
        if peak > mixing.PEAK_CEILING_DB:
            over.append(path.stem)
    total = sum(path.stat().st_size for path in paths)
    print(f"{len(paths)} clips, {total / 1024 / 1024:.2f} MB")
    if over:
        sys.exit(f"peaks above {mixing.PEAK_CEILING_DB} dBFS: {', '.join(over)}")


if __name__ == "__main__":
    main(sys.argv[1:])
