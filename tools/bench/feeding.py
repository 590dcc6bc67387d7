"""Changes fed to the real program through the X11 clipboard at a steady rate, as the
benchmarks of saving do it: texts and pictures alternating, automatic saving of both."""
import os
import re
import time


def settings_for_both(e2e, folder, fmt=1):
    """Automatic saving of pictures (in `fmt`) and texts, name "e2e", style "#000"."""
    e2e.settings(folder, fmt=fmt, target=2, picture_format=fmt)
    path = os.path.join(folder, "memotray.ini")
    lines = open(path, newline="").read().split("\r\n")
    lines[2] = "2"  # style "#000"
    open(path, "w", newline="").write("\r\n".join(lines))


def source_pictures(e2e, folder, count=8, width=200, height=150):
    pictures = []
    for i in range(count):
        path = os.path.join(folder, f"src{i}.bmp")
        e2e.make_picture(path, width, height, seed=i * 31)
        pictures.append(path)
    return pictures


def feed(clip, pictures, rate, count, after_each=None):
    """`count` changes at `rate` per second: odd ones texts (each its own), even ones pictures.
    `after_each(i)` runs after change i."""
    start = time.time()
    for i in range(count):
        time.sleep(max(0.0, start + i / rate - time.time()))
        if i % 2:
            clip.text(f"text number {i}".encode())
        else:
            clip.picture(pictures[(i // 2) % len(pictures)])
        if len(clip.owners) > 4:  # ended owners: keep the process table small
            old = clip.owners.pop(0)
            old.kill()
            old.wait()
        if after_each:
            after_each(i)


def saved(folder, ext="png"):
    """The numbered files the program saved: how many, and numbers used twice."""
    names = [n for n in os.listdir(folder) if re.match(rf"e2e\d{{3}}\.({ext}|txt)$", n)]
    numbers = [int(n[3:6]) for n in names]
    return len(names), len(numbers) - len(set(numbers))
