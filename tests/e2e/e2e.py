#!/usr/bin/python3
"""End-to-end tests of the real memotray.exe under Wine and Xvfb.

Another program (xclip) feeds the X11 clipboard; the window is driven from outside as a person
would (xdotool: clicks, typed text, keys; menus from the keyboard); the checks are on the files
the program writes and on what the X11 clipboard holds afterwards.

    e2e.py LAUNCHER MEMOTRAY_EXE VIEWER_EXE [PART_OF_A_TEST_NAME...]

The window reader winprobe.exe and the file holder holdfile.exe are taken from VIEWER_EXE's
folder. Screenshots go to the folder
named by MEMOTRAY_SCREENSHOTS (a temporary folder when it is not set).
Prints one line per test and ends with "e2e: N passed, N failed, N skipped".
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

LAUNCHER, EXE, VIEWER = (os.path.abspath(a) if os.path.exists(a) else a for a in sys.argv[1:4])
PROBE = os.path.join(os.path.dirname(VIEWER), "winprobe.exe")
HOLD = os.path.join(os.path.dirname(VIEWER), "holdfile.exe")
SHOTS = os.environ.get("MEMOTRAY_SCREENSHOTS") or tempfile.mkdtemp(prefix="memotray-shots-")
CAPTION = "MEMOTRAY Ver2.32"
CLIENT_W, CLIENT_H = 475, 386


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_for(condition, what, timeout=15.0):
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return
        time.sleep(0.1)
    raise Failure("timed out waiting for " + what)


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def settings(folder, fmt=1, name="e2e", n7=0, overwrite=1, auto=1, target=2, picture_format=1):
    """The 17 lines of memotray.ini, for a start in `folder`."""
    lines = [windows_path(folder), fmt, 1, name, 0, 0, 0, n7, overwrite, 0, auto, target,
             picture_format, 1, "TXT", int(target != 1), int(target != 0)]
    with open(os.path.join(folder, "memotray.ini"), "w", newline="") as f:
        f.write("".join(f"{v}\r\n" for v in lines))


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True).stdout


class Program:
    """memotray.exe started in `folder`, its main window found and measured."""

    def __init__(self, folder):
        self.folder = folder
        for w in xdotool("search", "--name", CAPTION).split():
            raise Failure("a main window of an earlier run is still there")
        self.proc = subprocess.Popen([LAUNCHER, EXE], cwd=folder, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        found = []
        wait_for(lambda: found.extend(xdotool("search", "--name", CAPTION).split()) or found,
                 "the main window", 60)
        self.window = found[0]
        time.sleep(1.0)  # the first paint and the start-up reaction
        geometry = xdotool("getwindowgeometry", "--shell", self.window)
        g = dict(line.split("=") for line in geometry.split())
        x, y, w, h = int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])
        border = (w - CLIENT_W) // 2
        self.origin = (x + border, y + h - CLIENT_H - border)

    def click(self, cx, cy, times=1):
        xdotool("mousemove", self.origin[0] + cx, self.origin[1] + cy, "click", "--repeat",
                times, "1")
        time.sleep(0.4)

    def drag(self, cx, cy, screen_x, screen_y):
        """Presses at a client point and lets go at a point of the screen, moving in steps."""
        x, y = self.origin[0] + cx, self.origin[1] + cy
        xdotool("mousemove", x, y, "mousedown", "1")
        for step in range(1, 6):
            time.sleep(0.1)
            xdotool("mousemove", x + (screen_x - x) * step // 5, y + (screen_y - y) * step // 5)
        time.sleep(0.2)
        xdotool("mouseup", "1")
        time.sleep(0.6)

    def texts(self):
        return [c.text for c in controls(CAPTION)[1:] if c.visible]

    def checked(self):
        return {c.text for c in controls(CAPTION) if c.kind == "Button" and c.check == "1"}

    def quit(self):
        """終了(Q), confirmed: the program ends as a person ends it."""
        self.click(429, 350)
        # The question comes first; a key pressed before it is there would go elsewhere.
        wait_for(lambda: xdotool("search", "--name", "プログラムの終了").split(), "the question")
        time.sleep(0.3)
        self.keys("Return")
        wait_for(lambda: self.proc.poll() is not None, "the program to end", 20)
        wait_for(lambda: not xdotool("search", "--name", CAPTION).split(), "the window to go")

    def keys(self, *names):
        for name in names:
            xdotool("key", name)
            time.sleep(0.3)

    def type(self, text):
        xdotool("type", "--delay", "50", text)
        time.sleep(0.3)

    def stop(self):
        self.proc.kill()
        self.proc.wait()
        wait_for(lambda: not xdotool("search", "--name", CAPTION).split(), "the window to go")


class Control:
    """A window as winprobe.exe reports it."""

    def __init__(self, line):
        f = line.split("\t")
        self.kind, self.text, self.check = f[0], f[1], f[2]
        self.visible, self.enabled = f[3] == "1", f[4] == "1"
        self.rect = tuple(int(v) for v in f[5:9])

    def click(self):
        left, top, right, bottom = self.rect
        xdotool("mousemove", (left + right) // 2, (top + bottom) // 2, "click", "1")
        time.sleep(0.5)


def controls(title):
    """The shown window whose title contains `title` (or is it, after "="), then every window
    inside it."""
    out = subprocess.run([LAUNCHER, PROBE, title], capture_output=True, timeout=30).stdout
    return [Control(line) for line in out.decode("utf-8").splitlines()]


def control(title, text):
    found = [c for c in controls(title) if c.text == text]
    check(found, f"{text!r} in the window {title!r}")
    return found[0]


def shown(title):
    return bool(controls(title))


def screenshot(name, rect=None):
    """The screen (or a rectangle of it) as NAME.png in the screenshot folder."""
    os.makedirs(SHOTS, exist_ok=True)
    args = ["import", "-window", "root"]
    if rect:
        left, top, right, bottom = rect
        args += ["-crop", f"{right - left}x{bottom - top}+{max(left, 0)}+{max(top, 0)}"]
    subprocess.run([*args, os.path.join(SHOTS, name + ".png")], check=True, timeout=30)


class Clipboard:
    """The X11 clipboard, fed by xclip as another program."""

    def __init__(self):
        self.owners = []

    def picture(self, bmp_path):
        self._own(["-t", "image/bmp", "-i", bmp_path])

    def text(self, data):
        self._own([], data)

    def _own(self, args, data=None):
        # In the foreground (-quiet), so that the test can end it; it serves until another
        # program takes the clipboard.
        proc = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", *args],
                                stdin=subprocess.PIPE if data is not None else None,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if data is not None:
            proc.stdin.write(data)
            proc.stdin.close()
        self.owners.append(proc)

    def targets(self):
        out = subprocess.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"],
                             capture_output=True, text=True, timeout=5).stdout
        return set(out.split())

    def read_picture(self, path):
        with open(path, "wb") as f:
            subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/bmp", "-o"], stdout=f,
                           timeout=10, check=True)

    def close(self):
        for proc in self.owners:
            if proc.poll() is None:
                proc.kill()
            proc.wait()


def make_picture(path, width=64, height=48, seed=0):
    im = Image.new("RGB", (width, height))
    im.putdata([((x * 4 + seed) % 256, (y * 5 + x) % 256, (128 + x * y + seed) % 256)
                for y in range(height) for x in range(width)])
    im.save(path)
    return im


def same_pixels(a, b):
    return a.size == b.size and list(a.convert("RGB").getdata()) == list(b.convert("RGB").getdata())


def saved(folder, name):
    path = os.path.join(folder, name)
    wait_for(lambda: os.path.exists(path), name)
    return path


def files(folder):
    return sorted(n for n in os.listdir(folder) if n != "memotray.ini")


# --- the tests ---------------------------------------------------------------------------------

def test_pictures_in_each_format(work, clip):
    source = make_picture(os.path.join(work, "source.bmp"))
    ppm = os.path.join(work, "source.ppm")
    source.save(ppm)
    reference = subprocess.run(["cjpeg", "-quality", "90", "-dct", "float", ppm],
                               capture_output=True, check=True).stdout
    for fmt, ext in ((0, "jpg"), (1, "png"), (2, "bmp")):
        folder = os.path.join(work, ext)
        os.mkdir(folder)
        settings(folder, fmt=fmt, target=0, picture_format=fmt)
        program = Program(folder)
        try:
            clip.picture(os.path.join(work, "source.bmp"))
            path = saved(folder, "e2e00." + ext)
            time.sleep(0.5)
            check(files(folder) == ["e2e00." + ext], f"{ext}: one file, got {files(folder)}")
            if ext == "jpg":
                with open(path, "rb") as f:
                    check(f.read() == reference, "jpg: not libjpeg's own encoding at quality 90")
            else:
                check(same_pixels(Image.open(path), source), ext + ": pixels differ")
        finally:
            program.stop()


def test_texts_and_a_picture_after_them(work, clip):
    settings(work, fmt=1, target=2, picture_format=1)
    program = Program(work)
    try:
        clip.text(b"hello world")
        with open(saved(work, "e2e00.txt"), "rb") as f:
            check(f.read() == b"hello world\r\n", "the text file is the text and CR LF")
        clip.text("メモ帳".encode())
        with open(saved(work, "e2e01.txt"), "rb") as f:
            check(f.read() == "メモ帳".encode("shift_jis") + b"\r\n", "Japanese text in Shift-JIS")
        picture = make_picture(os.path.join(work, "p.bmp"), 30, 20, seed=7)
        clip.picture(os.path.join(work, "p.bmp"))
        check(same_pixels(Image.open(saved(work, "e2e02.png")), picture),
              "a picture after a text is saved as a picture")
        time.sleep(0.5)
        check(files(work) == ["e2e00.txt", "e2e01.txt", "e2e02.png", "p.bmp"],
              f"one file per copy, got {files(work)}")
    finally:
        program.stop()


def test_emptying_after_saving_from_the_menu(work, clip):
    settings(work, target=2)
    program = Program(work)
    try:
        program.click(30, 112)  # the window takes the keyboard (a click on a label)
        program.keys("alt+o", "Return")  # オプション > 保存してｸﾘｯﾌﾟﾎﾞｰﾄﾞを空にする
        clip.text(b"to be emptied")
        saved(work, "e2e00.txt")
        time.sleep(1.0)
        check(not clip.targets() & {"UTF8_STRING", "STRING", "TEXT", "text/plain"},
              "the X11 clipboard holds no text afterwards")
        check(files(work) == ["e2e00.txt"], f"one file, got {files(work)}")
    finally:
        program.stop()


def test_typed_name_and_save_button(work, clip):
    settings(work, fmt=2, auto=0)
    program = Program(work)
    try:
        program.click(400, 285)  # the name field, after its text
        program.keys("End")
        program.type("x")
        picture = make_picture(os.path.join(work, "p.bmp"), 16, 16, seed=3)
        clip.picture(os.path.join(work, "p.bmp"))
        time.sleep(1.0)
        check(files(work) == ["p.bmp"], "nothing is saved without automatic saving")
        program.click(429, 319)  # 保存(S)
        check(same_pixels(Image.open(saved(work, "e2ex00.bmp")), picture),
              "the typed name, the saved pixels")
    finally:
        program.stop()


def test_copy_back(work, clip):
    picture = make_picture(os.path.join(work, "a.png"), 40, 30, seed=11)
    settings(work, fmt=1, auto=0)
    program = Program(work)
    try:
        program.click(200, 168)  # the first entry of the file list
        program.click(349, 319)  # コピー(C)
        out = os.path.join(work, "back.bmp")
        time.sleep(1.0)
        clip.read_picture(out)
        check(same_pixels(Image.open(out), picture), "xclip reads the file's pixels back")
    finally:
        program.stop()


class Viewer:
    """The test viewer, another Windows program in the viewer chain."""

    def __init__(self, work, mode):
        self.count = os.path.join(work, "viewer-count.txt")
        self.stop_file = os.path.join(work, "viewer-stop")
        self.proc = subprocess.Popen([LAUNCHER, VIEWER, mode, windows_path(self.count),
                                      windows_path(self.stop_file)], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(self.count), "the viewer to join", 30)

    def heard(self):
        with open(self.count) as f:
            return int(f.read().strip() or 0)

    def stop(self):
        open(self.stop_file, "w").close()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def test_a_viewer_before_memotray_hears_every_change(work, clip):
    viewer = Viewer(work, "pass")
    settings(work, target=1)
    program = Program(work)
    try:
        before = viewer.heard()
        for i in range(3):
            clip.text(f"change {i}".encode())
            saved(work, f"e2e0{i}.txt")
            time.sleep(0.3)
        time.sleep(0.5)
        # Wine's bridge to the X11 clipboard may announce a copy twice: the viewer hears each.
        check(viewer.heard() - before >= 3, f"the viewer heard {viewer.heard() - before} of 3")
        check(files(work) == ["e2e00.txt", "e2e01.txt", "e2e02.txt", "viewer-count.txt"],
              f"every copy saved exactly once, got {files(work)}")
    finally:
        program.stop()
        viewer.stop()


def test_a_swallowing_viewer_after_memotray(work, clip):
    settings(work, target=1)
    program = Program(work)
    viewer = Viewer(work, "swallow")
    try:
        for i in range(3):
            clip.text(f"swallowed {i}".encode())
            saved(work, f"e2e0{i}.txt")
            time.sleep(1.0)
        time.sleep(1.0)
        check(files(work) == ["e2e00.txt", "e2e01.txt", "e2e02.txt", "viewer-count.txt"],
              f"every copy saved exactly once, got {files(work)}")
    finally:
        viewer.stop()
        program.stop()


def test_viewers_that_leave_or_die_keep_the_chain_whole(work, clip):
    settings(work, target=1)
    program = Program(work)
    leaving = Viewer(work, "pass")  # joins after memotray, so it is first in the chain
    dying = None
    try:
        clip.text(b"one")
        saved(work, "e2e00.txt")
        leaving.stop()  # leaves the chain as a viewer should
        clip.text(b"two")
        saved(work, "e2e01.txt")
        dying = Viewer(work, "pass")
        dying.proc.kill()  # destroyed without leaving: the chain's head is a window that is gone
        dying.proc.wait()
        time.sleep(1.0)
        clip.text(b"three")
        saved(work, "e2e02.txt")
        time.sleep(1.5)
        saves = [n for n in files(work) if n.startswith("e2e")]
        check(saves == ["e2e00.txt", "e2e01.txt", "e2e02.txt"],
              f"every copy saved exactly once, got {saves}")
        with open(os.path.join(work, "e2e02.txt"), "rb") as f:
            check(f.read() == b"three\r\n", "the last copy's text")
    finally:
        program.stop()


def test_full_disk_keeps_the_old_file(work, clip):
    mount = os.path.join(work, "small")
    os.mkdir(mount)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", mount],
                      capture_output=True).returncode != 0:
        raise Skip("this machine does not let the test mount a small tmpfs")
    program = None
    try:
        make_picture(os.path.join(mount, "e2e00.png"), 8, 8)
        with open(os.path.join(mount, "e2e00.png"), "rb") as f:
            old_bytes = f.read()
        settings(mount, fmt=1, target=0)
        try:
            with open(os.path.join(mount, "filler"), "wb") as f:
                while True:
                    f.write(b"\0" * 4096)
                    f.flush()
        except OSError:
            pass  # the disk is full
        make_picture(os.path.join(work, "big.bmp"), 300, 300, seed=5)
        program = Program(mount)
        clip.picture(os.path.join(work, "big.bmp"))
        wait_for(lambda: xdotool("search", "--name", "MEMOTRAY 2.32").split(), "the error box")
        with open(os.path.join(mount, "e2e00.png"), "rb") as f:
            check(f.read() == old_bytes, "the old file is intact")
        check(sorted(os.listdir(mount)) == ["e2e00.png", "filler", "memotray.ini"],
              f"no temporary file left: {sorted(os.listdir(mount))}")
    finally:
        if program:
            program.stop()
        subprocess.run(["umount", "-l", mount])


def error_box():
    """The texts of the program's error box, once it is there."""
    wait_for(lambda: xdotool("search", "--name", "MEMOTRAY 2.32").split(), "the error box")
    return [c.text for c in controls("MEMOTRAY 2.32")]


def close_error_box():
    control("MEMOTRAY 2.32", "OK").click()
    wait_for(lambda: not xdotool("search", "--name", "MEMOTRAY 2.32").split(), "the box to go")


class Holder:
    """holdfile.exe keeping a file open, shared with no one, until release()."""

    def __init__(self, path, work):
        self.ready, self.stop = os.path.join(work, "held"), os.path.join(work, "release")
        self.proc = subprocess.Popen([LAUNCHER, HOLD, windows_path(path), windows_path(self.ready),
                                      windows_path(self.stop)], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(self.ready), "the file to be held", 30)

    def release(self):
        open(self.stop, "w").close()
        self.proc.wait(timeout=30)


def test_a_file_held_by_another_program_is_left_alone(work, clip):
    out = os.path.join(work, "out")
    os.mkdir(out)
    make_picture(os.path.join(out, "e2e00.png"), 8, 8)
    with open(os.path.join(out, "e2e00.png"), "rb") as f:
        old_bytes = f.read()
    settings(out, fmt=1, target=0)
    holder = Holder(os.path.join(out, "e2e00.png"), work)
    program = Program(out)
    try:
        make_picture(os.path.join(work, "first.bmp"), 40, 30, seed=3)
        clip.picture(os.path.join(work, "first.bmp"))
        texts = error_box()
        check(any("e2e00.png" in t and "作成できません" in t for t in texts),
              f"the error names the file: {texts}")
        holder.release()
        with open(os.path.join(out, "e2e00.png"), "rb") as f:
            check(f.read() == old_bytes, "the held file is untouched")
        check(files(out) == ["e2e00.png"], f"no temporary file left: {files(out)}")
        close_error_box()
        # The program goes on, and the number did not move: the next copy is e2e00.png again.
        second = make_picture(os.path.join(work, "second.bmp"), 40, 30, seed=9)
        clip.picture(os.path.join(work, "second.bmp"))
        wait_for(lambda: open(os.path.join(out, "e2e00.png"), "rb").read() != old_bytes,
                 "the next save")
        time.sleep(0.5)
        check(same_pixels(Image.open(os.path.join(out, "e2e00.png")), second), "the next picture")
        check(files(out) == ["e2e00.png"], f"one file: {files(out)}")
    finally:
        program.stop()
        if holder.proc.poll() is None:
            holder.release()


def test_a_name_files_cannot_hold(work, clip):
    """A base name with a character no file name holds: the error names the file, nothing is
    written, and the program goes on (the next copy fails the same way, under the same
    number)."""
    settings(work, fmt=1, name="bad?name", target=0)
    program = Program(work)
    try:
        for seed in (1, 2):
            make_picture(os.path.join(work, f"pic{seed}.bmp"), 20, 10, seed=seed)
            clip.picture(os.path.join(work, f"pic{seed}.bmp"))
            texts = error_box()
            check(any("bad?name00.png" in t and "作成できません" in t for t in texts),
                  f"the error names the file: {texts}")
            check(files(work) == ["pic1.bmp", "pic2.bmp"][:seed], f"nothing written: {files(work)}")
            close_error_box()
    finally:
        program.stop()


def test_a_folder_path_of_over_300_characters(work, clip):
    """The program keeps no buffer of its own for paths: a folder path of 320 characters
    (longer than the old 260 of Windows; Wine takes it) is saved to, whole and in place."""
    deep = os.path.join(work, *["d" * 60 + str(i) for i in range(5)])
    os.makedirs(deep)
    settings(deep, fmt=1, target=0)
    os.rename(os.path.join(deep, "memotray.ini"), os.path.join(work, "memotray.ini"))
    check(len(windows_path(deep)) > 300, "the path is long enough")
    program = Program(work)
    try:
        picture = make_picture(os.path.join(work, "pic.bmp"), 20, 10, seed=4)
        clip.picture(os.path.join(work, "pic.bmp"))
        path = saved(deep, "e2e00.png")
        time.sleep(0.5)
        check(same_pixels(Image.open(path), picture), "the saved picture")
        check(files(deep) == ["e2e00.png"], f"one file: {files(deep)}")
    finally:
        program.stop()


def test_killed_while_saving_leaves_old_or_new(work, clip):
    """The program killed while it writes a large file: the target is the old file or the
    whole new one, never a part. Tried at several moments of the write."""
    out = os.path.join(work, "out")
    os.mkdir(out)
    big = os.path.join(work, "big.bmp")
    picture = Image.frombytes("RGB", (4000, 3000), os.urandom(4000 * 3000 * 3))
    picture.save(big)
    old = Image.new("RGB", (4, 4), (1, 2, 3))
    target = os.path.join(out, "e2e00.bmp")
    outcomes = []
    for delay in (0.0, 0.003, 0.01):
        old.save(target)
        with open(target, "rb") as f:
            old_bytes = f.read()
        settings(out, fmt=2, target=0, picture_format=2)
        program = Program(out)
        try:
            clip.picture(big)
            end = time.time() + 60
            # Watched closely: the write of the temporary file takes some milliseconds (a save
            # that ends between two looks is killed after it, which the checks below allow).
            while not [n for n in os.listdir(out) if n.endswith(".tmp")]:
                if os.path.getsize(target) != len(old_bytes):
                    break
                check(time.time() < end, "the save to start")
                time.sleep(0.0005)
            time.sleep(delay)
        finally:
            program.proc.kill()
            program.proc.wait()
            wait_for(lambda: not xdotool("search", "--name", CAPTION).split(), "the window to go")
            clip.close()
        with open(target, "rb") as f:
            now = f.read()
        if now == old_bytes:
            outcomes.append("old")
        else:
            check(same_pixels(Image.open(target), picture), "the target is whole")
            outcomes.append("new")
        for n in os.listdir(out):
            if n.endswith(".tmp"):
                os.remove(os.path.join(out, n))
    print(f"   killed while saving: the target was {', '.join(outcomes)}", flush=True)


def peak_memory_mb(program):
    """The largest resident size the program's process reached, as the kernel keeps it."""
    pids = subprocess.run(["pgrep", "-x", "memotray.exe"], capture_output=True,
                          text=True).stdout.split()
    peak = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/status") as f:
                peak = max(peak, int(f.read().split("VmHWM:")[1].split()[0]) // 1024)
        except (OSError, IndexError):
            pass
    return peak


def test_a_16384_square_picture_on_the_clipboard(work, clip):
    """A picture of 16384 x 16384 (a 1-bit BMP of 32 MB, which Wine's clipboard offers as a
    bitmap of the screen's depth, 1 GiB): no crash and no hang, memory bounded, the program
    answers with its message and goes on saving the next picture."""
    huge = os.path.join(work, "huge.bmp")
    im = Image.new("1", (16384, 16384), 1)
    im.paste(0, (100, 100, 8000, 8000))
    im.save(huge)
    del im
    settings(work, fmt=1, target=0)
    program = Program(work)
    try:
        clip.picture(huge)
        end = time.time() + 180
        while (not xdotool("search", "--name", "MEMOTRAY 2.32").split()
               and "e2e00.png" not in files(work)):
            check(time.time() < end, "an answer within 3 minutes")
            check(program.proc.poll() is None, "the program is running")
            time.sleep(0.5)
        peak = peak_memory_mb(program)
        print(f"   16384 x 16384: answered in {180 - (end - time.time()):.0f} s, "
              f"peak memory {peak} MB, files {files(work)}", flush=True)
        check(peak < 1600, f"memory bounded: {peak} MB")
        if "e2e00.png" not in files(work):
            texts = error_box()
            check("未対応のクリップボード データです" in texts, f"the message: {texts}")
            close_error_box()
        clip.close()
        small = make_picture(os.path.join(work, "small.bmp"), 30, 20, seed=6)
        clip.picture(os.path.join(work, "small.bmp"))
        name = "e2e01.png" if "e2e00.png" in files(work) else "e2e00.png"
        path = saved(work, name)
        time.sleep(0.5)
        check(same_pixels(Image.open(path), small), "the next picture is saved")
    finally:
        program.stop()


def test_settings_are_kept_between_runs(work, clip):
    os.mkdir(os.path.join(work, "keep"))
    program = Program(work)
    try:
        program.click(50, 219, times=2)  # the sub-folder "keep" in the folder list
        program.keys("alt+f", "Down", "Return")  # テキストファイル拡張子: the dialog
        program.keys(*["BackSpace"] * 8, "Delete", "Delete", "Delete")
        program.type("md")
        program.keys("Tab", "space")  # OK; the text format is chosen with it
        program.click(393, 184)  # bmp
        program.click(418, 240)  # #000
        program.click(360, 285)  # the name
        program.type("memo")
        arrows = [c for c in controls(CAPTION) if c.kind == "msctls_updown32"][0].rect
        for _ in range(7):  # the number's upper arrow
            xdotool("mousemove", (arrows[0] + arrows[2]) // 2, arrows[1] + 4, "click", "1")
            time.sleep(0.3)
        program.keys("alt+f", "Return")  # 大文字ファイル名
        program.keys("alt+o", "Return")  # 保存してクリップボードを空にする
        program.click(320, 152)  # 自動保存 on
        program.click(410, 152)  # 上書き off
        program.click(400, 373)  # 設定保存
        texts, checked = program.texts(), program.checked()
        check("MEMO007.BMP" in texts, f"the name as set: {texts}")
        check(any(t.endswith("\\keep") for t in texts), f"the folder as set: {texts}")
        check({"BMP", "#000", "自動保存", "設定保存"} <= checked and "上書き" not in checked,
              f"the choices as set: {checked}")
        check("MD" in texts, f"the text extension as set: {texts}")
        program.quit()
    finally:
        program.stop()
    ini = os.path.join(work, "memotray.ini")
    check(os.path.exists(ini), "the settings file is written on quitting")
    lines = open(ini, "rb").read().split(b"\r\n")
    check(lines[7] == b"1", f"the emptying option is kept: {lines}")

    program = Program(work)
    try:
        check(program.texts() == texts, f"restored: {program.texts()} != {texts}")
        check(program.checked() == checked, f"restored: {program.checked()} != {checked}")
        picture = make_picture(os.path.join(work, "p.bmp"), 20, 10, seed=5)
        clip.picture(os.path.join(work, "p.bmp"))
        out = saved(os.path.join(work, "keep"), "MEMO007.BMP")
        check(same_pixels(Image.open(out), picture), "saved automatically with the kept settings")
        program.click(400, 373)  # 設定保存 off
        program.quit()
    finally:
        program.stop()
    check(not os.path.exists(ini), "without 設定保存 the settings file is gone")


def floating_bars():
    return xdotool("search", "--onlyvisible", "--name", "^メモトレー$").split()


def test_a_second_start_brings_the_first_forward(work, clip):
    program = Program(work)
    try:
        program.drag(300, 12, 300, 800)  # the tool bar's free area, out of the cool bar
        wait_for(lambda: len(floating_bars()) == 1, "the floating tool bar")
        buttons = [c for c in controls("=メモトレー")[2:] if c.kind == "MemotrayWindow"]
        check(buttons, "the floating window can be read")
        min(buttons, key=lambda c: c.rect[0]).click()  # PbBtn6, leftmost: hides the main window
        wait_for(lambda: not xdotool("search", "--onlyvisible", "--name", CAPTION).split(),
                 "the main window to hide")
        screenshot("floating-toolbar-main-hidden")
        second = subprocess.run([LAUNCHER, EXE], cwd=work, timeout=60, capture_output=True)
        check(second.returncode == 0, f"the second start ends: {second.returncode}")
        wait_for(lambda: xdotool("search", "--onlyvisible", "--name", CAPTION).split(),
                 "the main window to come back")
        check(program.proc.poll() is None, "the first copy runs on")
        check(len(xdotool("search", "--name", CAPTION).split()) == 1, "one main window")
    finally:
        program.stop()


def test_screenshots_of_the_viewer_and_the_windows(work, clip):
    make_picture(os.path.join(work, "big.png"), 900, 700, seed=9)
    with open(os.path.join(work, "note.txt"), "wb") as f:
        f.write("メモトレーのテキスト表示\r\n二行目 second line\r\n".encode("cp932") * 40)
    program = Program(work)
    try:
        program.click(318, 202)  # png
        program.click(200, 168)  # the first file
        program.click(350, 80)  # the content box
        wait_for(lambda: shown("ファイルビュー"), "the viewer")
        viewer = controls("ファイルビュー")
        check("900×700 ピクセル" in [c.text for c in viewer], "the picture size text")
        screenshot("viewer-reduced", viewer[0].rect)
        control("ファイルビュー", "実大サイズ").click()
        screenshot("viewer-real-size", viewer[0].rect)
        control("ファイルビュー", "縮小サイズ").click()
        control("ファイルビュー", "閉じる(&C)").click()
        program.click(393, 202)  # txt
        program.click(200, 168)
        program.click(350, 80)
        time.sleep(1.0)
        viewer = controls("ファイルビュー")
        check(any(c.kind == "Edit" and c.visible and "二行目" in c.text for c in viewer),
              "the text in the viewer")
        screenshot("viewer-text", viewer[0].rect)
        control("ファイルビュー", "閉じる(&C)").click()
        program.keys("alt+h", "Down", "Return")
        wait_for(lambda: shown("バージョン情報"), "the version window")
        screenshot("version", controls("バージョン情報")[0].rect)
        program.keys("alt+F4")
        program.click(150, 40)  # the main window's title text
        program.keys("alt+h", "Return")
        wait_for(lambda: shown("使い方"), "the help window")
        screenshot("help", controls("使い方")[0].rect)
    finally:
        program.stop()


TESTS = [test_pictures_in_each_format, test_texts_and_a_picture_after_them,
         test_emptying_after_saving_from_the_menu, test_typed_name_and_save_button,
         test_copy_back, test_a_viewer_before_memotray_hears_every_change,
         test_a_swallowing_viewer_after_memotray,
         test_viewers_that_leave_or_die_keep_the_chain_whole, test_full_disk_keeps_the_old_file,
         test_a_file_held_by_another_program_is_left_alone,
         test_a_name_files_cannot_hold, test_a_folder_path_of_over_300_characters,
         test_killed_while_saving_leaves_old_or_new, test_a_16384_square_picture_on_the_clipboard,
         test_settings_are_kept_between_runs, test_a_second_start_brings_the_first_forward,
         test_screenshots_of_the_viewer_and_the_windows]


def main():
    counts = {"passed": 0, "failed": 0, "skipped": 0}
    wanted = sys.argv[4:]
    for test in TESTS:
        if wanted and not any(w in test.__name__ for w in wanted):
            continue
        work = tempfile.mkdtemp(prefix="memotray-e2e-")
        clip = Clipboard()
        try:
            test(work, clip)
            counts["passed"] += 1
            print(f"e2e {test.__name__}: ok", flush=True)
        except Skip as s:
            counts["skipped"] += 1
            print(f"e2e {test.__name__}: skipped: {s}", flush=True)
        except Exception as e:  # a failure or an error of the test itself
            counts["failed"] += 1
            print(f"FAILED: e2e {test.__name__}: {e}", flush=True)
        finally:
            clip.close()
            shutil.rmtree(work, ignore_errors=True)
    print(f"e2e: {counts['passed']} passed, {counts['failed']} failed, {counts['skipped']} skipped")
    return 1 if counts["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
