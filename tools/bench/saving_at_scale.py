#!/usr/bin/python3
"""Saving at scale, measured on the real program under Wine (a benchmark: it prints figures, it
does not pass or fail).

    saving_at_scale.py LAUNCHER MEMOTRAY_EXE [PART...]

PART is crowded, first, long, big or window; all five when none is given.
- crowded: a folder of 10,000 PNG files; 100 changes at 5 per second, texts and pictures
  alternating, both saved automatically: files saved, and how long the main window took to
  answer meanwhile (winping.exe sends it a message every 50 ms); then faster rates, up to the
  first that loses a change.
- first: the time from the first copy after start to its file, in an empty folder and in one
  of 10,000 PNG files (median of 5 starts each).
- long: 1,000 changes at 5 per second into an empty folder: files saved, resident memory after
  every 250 changes, the window's answers; then 1,000 at higher rates, up to the first that loses
  a change.
- big: the program's peak resident memory (VmHWM) while an 8192 x 8192 copy is saved as PNG,
  JPEG and BMP, and the time to the file: copied through X11 (Wine's bridge holds copies of its
  own in the program's process) and by a Windows program (clipput.exe) as a CF_DIB.
- window: how long the main window takes to answer while a 3840 x 2160 screenshot copied through
  X11 as PNG is saved, and while an 8192 x 8192 copy from a Windows program is (winping.exe, a
  message every 50 ms), with the time to each file; then the screenshot followed at once by four
  texts 150 ms apart: the files saved of the five.
Run it on an X display with the project's Wine prefix, as scripts/test sets it up. winping.exe
is looked for beside MEMOTRAY_EXE, else in the project's Windows build. The program counts as
started 3 s after its window appears: earlier builds answered a window reader too slowly with
10,000 entries in the file list to be waited for that way.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

launcher, exe = sys.argv[1:3]
parts = sys.argv[3:] or ["crowded", "first", "long", "big", "window"]
here = os.path.dirname(os.path.abspath(__file__))
winping = os.path.join(os.path.dirname(os.path.abspath(exe)), "winping.exe")
if not os.path.exists(winping):
    winping = os.path.join(here, "../../build/win32/winping.exe")
# The end-to-end tests' helpers read their command line when imported; the window reader and
# the other test programs sit beside the clip viewer in the build's tests.
sys.argv = [sys.argv[0], launcher, exe,
            os.path.join(os.path.dirname(os.path.abspath(exe)), "tests", "clipviewer.exe")]
sys.path.insert(0, os.path.join(here, "../../tests/e2e"))
import harness as e2e  # noqa: E402
import feeding  # noqa: E402
from winprocess import ms_until, program_pid, rss_kb  # noqa: E402

CROWD = 10000


def crowd(folder, files=CROWD):
    """`files` small PNG files (all alike) named old00000.png and on."""
    sample = os.path.join(folder, "old00000.png")
    Image.new("RGB", (16, 16), (200, 100, 50)).save(sample)
    data = open(sample, "rb").read()
    for i in range(1, files):
        with open(os.path.join(folder, f"old{i:05d}.png"), "wb") as f:
            f.write(data)


class Answers:
    """winping.exe beside the program: how long its main window takes to answer."""

    def __init__(self):
        self.stop_dir = tempfile.mkdtemp(prefix="memotray-ping-")
        self.stop = os.path.join(self.stop_dir, "stop")
        self.proc = subprocess.Popen([launcher, winping, "MEMOTRAY", e2e.windows_path(self.stop),
                                      "50"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True)

    def result(self):
        open(self.stop, "w").close()
        try:
            out = self.proc.communicate(timeout=60)[0].strip()
        except subprocess.TimeoutExpired:
            self.proc.kill()
            out = "no answer from winping"
        shutil.rmtree(self.stop_dir, ignore_errors=True)
        return out


def run_changes(folder, rate, count, checkpoints=()):
    """`count` changes at `rate` into `folder` (set up for both kinds): files saved, numbers
    doubled, the window's answers, resident MB at each checkpoint (changes made so far)."""
    pictures = feeding.source_pictures(e2e, tempfile.mkdtemp(prefix="memotray-src-"))
    feeding.settings_for_both(e2e, folder)
    clip = e2e.Clipboard()
    program = e2e.Program(folder, read_controls=False)
    pids = program_pid()
    memory = {0: rss_kb(pids) // 1024}
    answers = Answers()
    try:
        def after(i):
            if i + 1 in checkpoints:
                memory[i + 1] = rss_kb(pids) // 1024
        feeding.feed(clip, pictures, rate, count, after)
        time.sleep(3.0)
        memory["end"] = rss_kb(pids) // 1024
        answered = answers.result()
    finally:
        program.stop()
        clip.close()
        shutil.rmtree(os.path.dirname(pictures[0]), ignore_errors=True)
    files, doubles = feeding.saved(folder)
    return files, doubles, answered, memory


def report(label, count, files, doubles, answered, memory=None):
    line = f"  {label}: {files} of {count} saved, {count - files} missing, {doubles} doubled; {answered}"
    if memory:
        line += "; resident MB " + ", ".join(f"{k}: {v}" for k, v in memory.items())
    print(line, flush=True)


def crowded():
    print(f"a folder of {CROWD:,} PNG files, texts and pictures alternating:", flush=True)
    for rate in (5, 10, 20, 40):
        work = tempfile.mkdtemp(prefix="memotray-crowd-")
        crowd(work)
        files, doubles, answered, _ = run_changes(work, rate, 100)
        shutil.rmtree(work, ignore_errors=True)
        report(f"100 changes at {rate}/s", 100, files, doubles, answered)
        if files < 100:
            break


def first_copy_ms(folder):
    """The median of 5 starts in `folder`: each the first copy after start, saved as e2e00.png."""
    source = os.path.join(tempfile.mkdtemp(prefix="memotray-src-"), "first.bmp")
    e2e.make_picture(source, 200, 150, seed=5)
    target = os.path.join(folder, "e2e00.png")
    times = []
    for _ in range(5):
        e2e.settings(folder, fmt=1, target=0, picture_format=1)  # numbered from 00 again
        if os.path.exists(target):
            os.remove(target)
        clip = e2e.Clipboard()
        program = e2e.Program(folder, read_controls=False)
        try:
            t0 = time.time()
            clip.picture(source)
            times.append(ms_until(target, t0, 30))
        finally:
            program.stop()
            clip.close()
    shutil.rmtree(os.path.dirname(source), ignore_errors=True)
    return sorted(times)[2]


def first():
    empty = tempfile.mkdtemp(prefix="memotray-first-")
    full = tempfile.mkdtemp(prefix="memotray-first-")
    crowd(full)
    a, b = first_copy_ms(empty), first_copy_ms(full)
    print(f"first copy after start, change to file (median of 5 starts, ms): empty folder {a:.0f}, "
          f"{CROWD:,} files {b:.0f}, ratio {b / a:.2f}", flush=True)
    shutil.rmtree(empty, ignore_errors=True)
    shutil.rmtree(full, ignore_errors=True)


def long_run():
    print("1,000 changes into an empty folder, texts and pictures alternating:", flush=True)
    for rate in (5, 10, 20, 40):
        work = tempfile.mkdtemp(prefix="memotray-long-")
        files, doubles, answered, memory = run_changes(work, rate, 1000, (250, 500, 750, 1000))
        shutil.rmtree(work, ignore_errors=True)
        report(f"at {rate}/s", 1000, files, doubles, answered, memory)
        if files < 1000:
            break


def big_picture(path):
    """8192 x 8192, 24 bits: gradients and rings, made by the library in moments."""
    side = 8192
    red = Image.linear_gradient("L").resize((side, side))
    green = red.rotate(90)
    blue = Image.radial_gradient("L").resize((side, side))
    Image.merge("RGB", (red, green, blue)).save(path)


def big_dib(work):
    """The 8192 x 8192 picture as a BMP file and as its packed DIB (the file without its 14-byte
    header), as another program copies it."""
    source = os.path.join(work, "big.bmp")
    big_picture(source)
    dib = os.path.join(work, "big.dib")
    with open(source, "rb") as f, open(dib, "wb") as out:
        f.seek(14)
        shutil.copyfileobj(f, out)
    return source, dib


def one_copy(folder, copy, target, answers=False):
    """One copy into the program started in `folder`: resident MB before it, ms until `target`
    is written, peak resident MB (VmHWM), and winping's figures meanwhile when asked for."""
    clip = e2e.Clipboard()
    program = e2e.Program(folder, read_controls=False)
    owner = None
    try:
        pids = program_pid()
        before = rss_kb(pids) // 1024
        ping = Answers() if answers else None
        t0 = time.time()
        owner = copy(clip)
        ms = ms_until(target, t0, 180)
        time.sleep(0.5 if answers else 1.0)
        answered = ping.result() if ping else None
        peak = rss_kb(pids, "VmHWM") // 1024
    finally:
        program.stop()
        clip.close()
        if isinstance(owner, e2e.WinCopy):
            owner.done()
    return before, ms, peak, answered


def big():
    work = tempfile.mkdtemp(prefix="memotray-big-")
    source, dib = big_dib(work)
    sources = (("through X11 as image/bmp", lambda clip: clip.picture(source)),
               ("from a Windows program as CF_DIB",
                lambda clip: e2e.WinCopy("CF_DIB=@" + e2e.windows_path(dib))))
    for label, copy in sources:
        print(f"an 8192 x 8192 copy (192 MiB of pixels) {label}:", flush=True)
        for fmt, ext in ((1, "png"), (0, "jpg"), (2, "bmp")):
            folder = tempfile.mkdtemp(prefix="memotray-big-", dir=work)
            e2e.settings(folder, fmt=fmt, target=0, picture_format=fmt)
            before, ms, peak, _ = one_copy(folder, copy, os.path.join(folder, f"e2e00.{ext}"))
            print(f"  {ext}: peak resident {peak} MB (before the copy {before} MB), "
                  f"file after {ms / 1000:.1f} s", flush=True)
    shutil.rmtree(work, ignore_errors=True)


def screenshot_png(path):
    """A 3840 x 2160 screenshot: the size benchmark's web page (when the native build has it)
    four times, else the end-to-end tests' pattern."""
    size_bench = os.path.join(here, "../../build/native/tools/bench/size_bench")
    scenes = tempfile.mkdtemp(prefix="memotray-scenes-")
    try:
        subprocess.run([size_bench, "write", scenes], check=True, stdout=subprocess.DEVNULL)
        page = Image.open(os.path.join(scenes, "web-page.bmp")).convert("RGB")
        shot = Image.new("RGB", (3840, 2160))
        for x, y in ((0, 0), (1920, 0), (0, 1080), (1920, 1080)):
            shot.paste(page, (x, y))
    except (OSError, subprocess.CalledProcessError):
        shot = e2e.make_picture(os.path.join(scenes, "shot.bmp"), 3840, 2160, seed=7)
    shot.save(path)
    shutil.rmtree(scenes, ignore_errors=True)


def answers_while(label, copy, folder):
    """The window's answers while one copy is saved as PNG into `folder`, and the time to it."""
    e2e.settings(folder, fmt=1, target=2, picture_format=1)
    _, ms, peak, answered = one_copy(folder, copy, os.path.join(folder, "e2e00.png"), True)
    print(f"  {label}: file after {ms:.0f} ms, peak resident {peak} MB; window: {answered}",
          flush=True)


def window():
    work = tempfile.mkdtemp(prefix="memotray-window-")
    shot = os.path.join(work, "shot.png")
    screenshot_png(shot)
    print("the window while big copies are saved as PNG:", flush=True)
    answers_while("3840 x 2160 screenshot through X11 as image/png", lambda c: c.png(shot),
                  tempfile.mkdtemp(prefix="out-", dir=work))
    source, dib = big_dib(work)
    os.remove(source)
    answers_while("8192 x 8192 from a Windows program as CF_DIB",
                  lambda c: e2e.WinCopy("CF_DIB=@" + e2e.windows_path(dib)),
                  tempfile.mkdtemp(prefix="out-", dir=work))
    # The screenshot, then four texts 150 ms apart while it is saved.
    folder = tempfile.mkdtemp(prefix="out-", dir=work)
    e2e.settings(folder, fmt=1, target=2, picture_format=1)
    clip = e2e.Clipboard()
    program = e2e.Program(folder, read_controls=False)
    try:
        clip.png(shot)
        for i in range(4):
            time.sleep(0.15)
            clip.text(f"text {i} copied while the picture is saved".encode())
        time.sleep(8.0)
    finally:
        program.stop()
        clip.close()
    saved = sorted(n for n in os.listdir(folder) if n.startswith("e2e"))
    print(f"  the screenshot and four texts 150 ms apart: {len(saved)} of 5 saved {saved}",
          flush=True)
    shutil.rmtree(work, ignore_errors=True)


def main():
    for part in parts:
        {"crowded": crowded, "first": first, "long": long_run, "big": big,
         "window": window}[part]()


if __name__ == "__main__":
    main()
