#!/usr/bin/python3
"""Pictures with transparency copied as "PNG", measured on the real program under Wine (a
benchmark: it prints figures, it does not pass or fail).

    alpha_copy.py LAUNCHER MEMOTRAY_EXE IMGTOOL_EXE

1. A 1920 x 1080 picture with alpha copied through the X11 clipboard as image/png (Wine hands it
   over as "PNG"): the time from the change to the PNG file on disk (median of 5), beside the
   codec's own decode and encode of the same picture, run by IMGTOOL_EXE under the same Wine.
2. The program's peak resident memory while a 4096 x 4096 "PNG" copy is saved, and before it.
Run it on an X display with the project's Wine prefix, as scripts/test sets it up.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

launcher, exe, imgtool = sys.argv[1:4]
# The window reader and the other test programs sit beside the clip viewer in the build's tests.
sys.argv = [sys.argv[0], launcher, exe,
            os.path.join(os.path.dirname(os.path.abspath(exe)), "tests", "clipviewer.exe")]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/e2e"))
import harness as e2e  # noqa: E402
from winprocess import ms_until, program_pid, rss_kb  # noqa: E402


def alpha_picture(path, width, height, seed):
    """A screenshot-like picture (flat areas, gradients, edges) with alpha of every kind."""
    im = Image.new("RGBA", (width, height))
    im.putdata([((x * 3 + seed) % 256, (y * 2 + x // 7) % 256, (x * y // 97 + seed) % 256,
                 255 if (x // 64 + y // 64) % 3 else (x + y) % 256)
                for y in range(height) for x in range(width)])
    im.save(path)


def median_ms(args):
    out = subprocess.run([launcher, imgtool, *args], capture_output=True, text=True,
                         check=True).stdout
    return float(re.search(r"median_ms=([0-9.]+)", out).group(1))


def codec_ms(png, work):
    pam = os.path.join(work, "decoded.pam")
    decode = median_ms(["decode", "--repeat", "5", png, pam])
    encode = median_ms(["encode-png", "--alpha", "--repeat", "5", pam,
                        os.path.join(work, "encoded.png")])
    return decode, encode


def change_to_file(work):
    folder = os.path.join(work, "saves")
    os.mkdir(folder)
    e2e.settings(folder, fmt=1, target=0)
    sources = []
    for i in range(5):  # each copy a picture of its own: the same one again is one copy
        sources.append(os.path.join(work, f"hd{i}.png"))
        alpha_picture(sources[-1], 1920, 1080, seed=i * 40)
    clip = e2e.Clipboard()
    program = e2e.Program(folder)
    times = []
    try:
        for i, source in enumerate(sources):
            target = os.path.join(folder, f"e2e{i:02d}.png")
            t0 = time.time()
            clip.png(source)
            times.append(ms_until(target, t0, 30))
            time.sleep(1.5)
    finally:
        program.stop()
        clip.close()
    return sorted(times)[2], sources[0]


def peak_memory(work):
    folder = os.path.join(work, "big")
    os.mkdir(folder)
    big = os.path.join(work, "big.png")
    alpha_picture(big, 4096, 4096, seed=9)
    e2e.settings(folder, fmt=1, target=0)
    clip = e2e.Clipboard()
    program = e2e.Program(folder)
    try:
        pids = program_pid()
        before = rss_kb(pids)
        peak = before
        t0 = time.time()
        clip.png(big)
        target = os.path.join(folder, "e2e00.png")
        while not os.path.exists(target) and time.time() - t0 < 120:
            peak = max(peak, rss_kb(pids))
            time.sleep(0.005)
        seconds = time.time() - t0
        end = time.time() + 1
        while time.time() < end:
            peak = max(peak, rss_kb(pids))
            time.sleep(0.005)
        saved = os.path.exists(target)
    finally:
        program.stop()
        clip.close()
    return before // 1024, peak // 1024, seconds, saved


def main():
    work = tempfile.mkdtemp(prefix="memotray-alpha-")
    try:
        took, source = change_to_file(work)
        decode, encode = codec_ms(source, work)
        print(f"1920 x 1080 with alpha as \"PNG\": change to file {took:.0f} ms (median of 5); "
              f"the codec under the same Wine: decode {decode:.0f} ms + encode {encode:.0f} ms = "
              f"{decode + encode:.0f} ms; the rest {took - decode - encode:.0f} ms", flush=True)
        before, peak, seconds, saved = peak_memory(work)
        print(f"4096 x 4096 with alpha as \"PNG\": peak resident memory {peak} MB "
              f"({before} MB before the copy, {peak - before} MB for it), "
              f"{'saved' if saved else 'NOT saved'} in {seconds:.1f} s", flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
