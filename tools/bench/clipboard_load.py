#!/usr/bin/python3
"""Load and speed of the real program under Wine (a benchmark: it prints figures, it does not
pass or fail).

    clipboard_load.py LAUNCHER MEMOTRAY_EXE [CHANGES | latency [PICTURE.bmp]]

1. Pictures and texts alternating through the X11 clipboard, automatic saving of both, style
   "#000": at 5 changes per second, then at higher rates until files are lost or doubled.
   Reports files, gaps, doubles and the program's peak memory.
2. The time from a change to the file on disk for a 1920 x 1080 picture (or the one given) as
   PNG (smallest, and as before), WebP (lossless and lossy), JPEG and BMP. `latency` measures
   this alone.
3. A save into a folder of 10,000 files of the format against one into an empty folder.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

launcher, exe = sys.argv[1:3]
only_latency = len(sys.argv) > 3 and sys.argv[3] == "latency"
latency_picture = sys.argv[4] if only_latency and len(sys.argv) > 4 else None
changes = int(sys.argv[3]) if len(sys.argv) > 3 and not only_latency else 300
# The end-to-end tests' helpers (program, clipboard, settings file) read their command line when
# imported: they get the launcher and program measured here.
# The window reader and the other test programs sit beside the clip viewer in the build's tests.
sys.argv = [sys.argv[0], launcher, exe,
            os.path.join(os.path.dirname(os.path.abspath(exe)), "tests", "clipviewer.exe")]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/e2e"))
import harness as e2e  # noqa: E402
import feeding  # noqa: E402
from winprocess import ms_until, program_pid, rss_kb  # noqa: E402


def alternate(rate, count):
    work = tempfile.mkdtemp(prefix="memotray-load-")
    feeding.settings_for_both(e2e, work)
    pictures = feeding.source_pictures(e2e, work)
    clip = e2e.Clipboard()
    program = e2e.Program(work)
    pids = program_pid()
    peak = [rss_kb(pids)]
    try:
        feeding.feed(clip, pictures, rate, count,
                     lambda i: peak.append(max(peak[-1], rss_kb(pids))))
        time.sleep(3.0)
        peak.append(rss_kb(pids))
    finally:
        program.stop()
        clip.close()
    files, doubles = feeding.saved(work)
    contents = [open(os.path.join(work, n), "rb").read() for n in os.listdir(work)
                if re.match(r"e2e\d{3}\.txt$", n)]
    repeated_texts = len(contents) - len(set(contents))
    shutil.rmtree(work, ignore_errors=True)
    return files, repeated_texts, doubles, max(peak)


def latency():
    results = {}
    work = tempfile.mkdtemp(prefix="memotray-lat-")
    big = latency_picture or os.path.join(work, "big.bmp")
    if not latency_picture:
        e2e.make_picture(big, 1920, 1080, seed=3)
    ways = (("png", 1, "png", {}), ("png as before", 1, "png", {"smallest_png": 0}),
            ("webp", 4, "webp", {}), ("webp lossy", 4, "webp", {"lossy_webp": 1}),
            ("jpg", 0, "jpg", {}), ("bmp", 2, "bmp", {}))
    for name, fmt, ext, options in ways:
        folder = os.path.join(work, name.replace(" ", "-"))
        os.mkdir(folder)
        e2e.settings(folder, fmt=fmt, target=0, picture_format=fmt, **options)
        clip = e2e.Clipboard()
        program = e2e.Program(folder)
        try:
            times = []
            for i in range(3):
                target = os.path.join(folder, f"e2e{i:02d}.{ext}")
                t0 = time.time()
                clip.picture(big)
                times.append(ms_until(target, t0, 20))
                time.sleep(1.5)
            results[name] = sorted(times)[1]
        finally:
            program.stop()
            clip.close()
    shutil.rmtree(work, ignore_errors=True)
    return results


def crowded_folder(files):
    work = tempfile.mkdtemp(prefix="memotray-many-")
    for i in range(files):
        open(os.path.join(work, f"old{i:05d}.txt"), "w").close()
    e2e.settings(work, fmt=3, target=1)
    clip = e2e.Clipboard()
    program = e2e.Program(work)
    times = []
    try:
        for i in range(5):
            target = os.path.join(work, f"e2e{i:02d}.txt")
            t0 = time.time()
            clip.text(f"save {i}".encode())
            times.append(ms_until(target, t0, 20))
            time.sleep(2.1)
    finally:
        program.stop()
        clip.close()
    shutil.rmtree(work, ignore_errors=True)
    return sorted(times)[2]


def main():
    if only_latency:
        lat = latency()
        print("change to file, median of 3, ms: " + ", ".join(f"{k} {v:.0f}" for k, v in lat.items()))
        return
    print(f"alternating pictures and texts, {changes} changes:")
    for rate in (5, 10, 20):
        count = changes if rate == 5 else min(changes, 100)
        files, repeated, doubles, peak = alternate(rate, count)
        print(f"  {rate:3d}/s: {files} files of {count} changes, {count - files} missing, "
              f"{doubles} numbers doubled, {repeated} texts saved twice, peak memory {peak // 1024} MB",
              flush=True)
    lat = latency()
    print("change to file, 1920 x 1080 picture (median of 3, ms): " +
          ", ".join(f"{k} {v:.0f}" for k, v in lat.items()), flush=True)
    empty, crowded = crowded_folder(0), crowded_folder(10000)
    print(f"text save, change to file (median of 5, ms; 20000 = not saved in 20 s): empty folder {empty:.0f}, "
          f"10,000 files {crowded:.0f}, difference {crowded - empty:.0f}")


if __name__ == "__main__":
    main()
