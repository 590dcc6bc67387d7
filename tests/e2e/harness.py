"""What the end-to-end tests stand on: the real program started under Wine and read through
winprobe.exe, the X11 clipboard fed by xclip, the other Windows programs of the tests (a
clipboard viewer, a program holding a file, a program that copies), and waits that keep a
screenshot when they time out. The tests themselves are in e2e.py, which passes its arguments
on: LAUNCHER MEMOTRAY_EXE VIEWER_EXE."""
import os
import struct
import subprocess
import sys
import tempfile
import time

from PIL import Image

LAUNCHER, EXE, VIEWER = (os.path.abspath(a) if os.path.exists(a) else a for a in sys.argv[1:4])
PROBE = os.path.join(os.path.dirname(VIEWER), "winprobe.exe")
HOLD = os.path.join(os.path.dirname(VIEWER), "holdfile.exe")
CLIPPUT = os.path.join(os.path.dirname(VIEWER), "clipput.exe")
SHOTS = os.environ.get("MEMOTRAY_SCREENSHOTS") or tempfile.mkdtemp(prefix="memotray-shots-")
VERSION = subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                       "scripts", "version")],
                         capture_output=True, text=True, check=True).stdout.strip()
CAPTION = "MEMOTRAY Ver" + VERSION
TITLE = "MEMOTRAY " + VERSION  # the application's title: its message and error boxes


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_for(condition, what, timeout=15.0, seen=None):
    """Polls `condition` until it holds; the test fails naming `what` (and what `seen` tells
    of the state then) when it never does."""
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return
        time.sleep(0.05)
    try:  # the screen as it was, for a person to look at
        screenshot(f"timed-out-{CURRENT_TEST}")
    except (Failure, subprocess.CalledProcessError):
        pass
    raise Failure("timed out waiting for " + what + (f" (seen: {seen()})" if seen else ""))


CURRENT_TEST = "test"


# A moment in which a save that should not happen would have happened: after the last wanted
# file appears, a second save of the same copy (or a file written twice) comes within it. Only
# checks that something does NOT happen wait for it; everything else waits for its condition.
SETTLE = 0.7


def settle():
    time.sleep(SETTLE)


def run(args, timeout=30, **options):
    """An external command, ended with the test's failure when it does not end in time."""
    try:
        return subprocess.run(args, timeout=timeout, **options)
    except subprocess.TimeoutExpired:
        raise Failure(f"{args[0]} did not end within {timeout} s: {args[1:]}")


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def settings(folder, fmt=1, name="e2e", n7=0, overwrite=1, auto=1, target=2, picture_format=1,
             utf8=0, smallest_png=1, lossy_webp=0, stay_in_tray=0, hot_key=0, rich_text=0, keep=0,
             file=None):
    """The 17 lines of memotray.ini, for a start in `folder`, and those after them as far as one
    differs from its default (18 `utf8`, 19 `smallest_png`, 20 `lossy_webp`, 21 `stay_in_tray`,
    22 `hot_key`: the modifiers above bit 16, the virtual-key code below; 23 `rich_text`). The
    file is `folder`'s unless `file` names another (an installed program's)."""
    lines = [windows_path(folder), fmt, 1, name, 0, 0, 0, n7, overwrite, keep, auto, target,
             picture_format, 1, "TXT", int(target != 1), int(target != 0)]
    after = [utf8, smallest_png, lossy_webp, stay_in_tray, hot_key, rich_text]
    defaults = [0, 1, 0, 0, 0, 0]
    while after and after[-1] == defaults[len(after) - 1]:
        after.pop()
    lines += after
    with open(file or os.path.join(folder, "memotray.ini"), "w", newline="") as f:
        f.write("".join(f"{v}\r\n" for v in lines))


def desktop_ended():
    """Waits until Wine's desktop process has ended after the last program of a test that
    started another (Explorer, Notepad): the next test's program must not start into a desktop
    that is going away, where it would find no notification area."""
    wait_for(lambda: run(["pgrep", "-f", "explorer.exe"], capture_output=True).returncode != 0,
             "Wine's desktop to end", 30)


def xdotool(*args):
    return run(["xdotool", *map(str, args)], timeout=10, capture_output=True, text=True).stdout


def window_ids(name, visible_only=False):
    return xdotool("search", *(["--onlyvisible"] if visible_only else []), "--name", name).split()


def menu_open():
    return run([LAUNCHER, PROBE, "--menu"], capture_output=True).returncode == 0


def control_id(name):
    """The window id the program gives the control of this name (the design's name: EdFname,
    FileListBox1): FNV-1a over its bytes, folded above the ids the system gives meaning to."""
    h = 2166136261
    for byte in name.encode():
        h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
    return 0x1000 + h % 0xF000


class Control:
    """A window as winprobe.exe reports it (or an entry of a list box, kind "ListItem", whose
    `visible` tells whether it is selected)."""

    def __init__(self, line):
        f = line.split("\t")
        self.kind, self.text, self.check = f[0], f[1], f[2]
        self.visible, self.enabled = f[3] == "1", f[4] == "1"
        self.rect = tuple(int(v) for v in f[5:9])
        self.id = int(f[9])

    def click(self, times=1):
        left, top, right, bottom = self.rect
        xdotool("mousemove", (left + right) // 2, (top + bottom) // 2, "click", "--repeat",
                times, "1")


def controls(title):
    """The shown window whose title contains `title` (or is it, after "="), then every window
    inside it, each list box followed by its entries."""
    out = run([LAUNCHER, PROBE, title], capture_output=True).stdout
    # A window that goes while it is read can leave a line cut short.
    return [Control(line) for line in out.decode("utf-8", "replace").splitlines()
            if line.count("\t") == 9]


def find(title, text, kind=None):
    """The first control of the window with this caption (and class), or None."""
    return next((c for c in controls(title)
                 if c.text == text and (kind is None or c.kind == kind)), None)


def control(title, text, kind=None):
    found = find(title, text, kind)
    check(found, f"{text!r} in the window {title!r}")
    return found


def shown(title):
    return bool(controls(title))


class Program:
    """memotray.exe started in `folder`, its main window found once it answers; used as
    `with Program(folder) as program:`, it ends when the block does."""

    def __init__(self, folder, read_controls=True, args=(), exe=None):
        """`read_controls` False: started once its window is there and a moment has passed, for
        a benchmark of a build whose controls cannot be read in time (a list of thousands of
        entries that answers slowly), or for a start whose window stays hidden. `args`: the
        command line's arguments. `exe`: another memotray.exe than the one tested (an
        installed one)."""
        self.folder = folder
        check(not window_ids(CAPTION), "a main window of an earlier run is still there")
        self.proc = subprocess.Popen([LAUNCHER, exe or EXE, *args], cwd=folder, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        try:
            found = []
            wait_for(lambda: found.extend(window_ids(CAPTION)) or found, "the main window", 60)
            self.window = found[0]
            # Its controls answer once start-up is over and the message loop runs.
            if read_controls:
                wait_for(lambda: find(CAPTION, SAVE), "the main window to answer", 30)
            else:
                time.sleep(3.0)
        except BaseException:
            self.stop()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        """Leaving the `with` block ends the program, also when a check in it failed."""
        self.stop()

    def find(self, text, kind=None):
        return find(CAPTION, text, kind)

    def wait_enabled(self, text, kind=None):
        """The control with this caption, once it is there and enabled."""
        found = []
        wait_for(lambda: found.clear() or found.append(self.find(text, kind)) or
                 (found[0] and found[0].enabled), f"{text!r} to be enabled")
        return found[0]

    def press(self, text, kind=None, times=1):
        """Clicks the control with this caption, once it is there and enabled."""
        self.wait_enabled(text, kind).click(times)

    def named(self, name, all_controls=None):
        """The main window's control of this design name (EdFname, FileListBox1), or None."""
        wanted = control_id(name)
        return next((c for c in (all_controls or controls(CAPTION))
                     if c.id == wanted and c.kind != "ListItem"), None)

    def content_box(self):
        """What the content box shows: the picture (Image1), the placeholder (Image5) or the
        text (Memo1), whichever is shown."""
        all_controls = controls(CAPTION)
        shown = [self.named(n, all_controls) for n in ("Image1", "Image5", "Memo1")]
        return next((c for c in shown if c and c.visible), None)

    def checked_state(self, text):
        c = self.find(text, "Button")
        return c is not None and c.check == "1"

    def toggle(self, text):
        """Clicks a check box or radio button and waits until its state has changed."""
        before = self.checked_state(text)
        self.press(text, "Button")
        wait_for(lambda: self.checked_state(text) != before, f"{text!r} to change from {before}",
                 seen=lambda: (vars(self.find(text, "Button")), xdotool("getmouselocation"),
                               xdotool("getwindowfocus"), self.window,
                               run(["xwininfo", "-root", "-children"], capture_output=True,
                                   text=True).stdout.count("\n")))

    def choose(self, text):
        """Clicks a radio button and waits until it is the chosen one."""
        self.press(text, "Button")
        wait_for(lambda: self.checked_state(text), f"{text!r} to be chosen")

    LISTS = {"folders": "DirectoryListBox1", "files": "FileListBox1"}

    def entries(self, which):
        """The entries of the folder list ("folders") or the file list ("files"), in order: the
        probe lists a list box's entries right after it."""
        found, inside = [], False
        wanted = control_id(self.LISTS[which])
        for c in controls(CAPTION):
            if c.kind == "ListItem":
                if inside:
                    found.append(c)
            else:
                inside = c.id == wanted
        return found

    def first(self, which):
        """The first entry of a list, once it has one."""
        wait_for(lambda: self.entries(which), f"an entry in the {which} list")
        return self.entries(which)[0]

    def entry(self, which, text):
        found = [e for e in self.entries(which) if e.text == text]
        check(found, f"{text!r} in the {which} list: {[e.text for e in self.entries(which)]}")
        return found[0]

    def field(self, which):
        """The name field ("name", EdFname) or the number field ("number", EdNumber)."""
        name = {"name": "EdFname", "number": "EdNumber"}[which]
        found = self.named(name)
        check(found, f"the field {name}")
        return found

    def focus(self):
        """Gives the window the keyboard, as a person does, by a click on a label."""
        self.press("保存先")
        wait_for(lambda: xdotool("getwindowfocus").strip() == self.window, "the keyboard")

    def menu(self, opening, *keys):
        """Opens a menu of the main window by its key (Wine keeps menus in their process, so
        they are reached by keyboard), then presses `keys` in the menu; waits until the menu
        is open before, and closed after."""
        xdotool("key", opening)
        wait_for(menu_open, f"the menu of {opening}")
        if keys:
            xdotool("key", *keys)
        wait_for(lambda: not menu_open(), "the menu to close")

    def drag(self, x, y, screen_x, screen_y):
        """Presses at a point of the screen and lets go at another, moving in steps as a hand
        does (each step must reach the program for it to see a drag)."""
        xdotool("mousemove", x, y, "mousedown", "1")
        for step in range(1, 6):
            time.sleep(0.1)
            xdotool("mousemove", x + (screen_x - x) * step // 5, y + (screen_y - y) * step // 5)
        time.sleep(0.2)
        xdotool("mouseup", "1")

    def texts(self):
        return [c.text for c in controls(CAPTION)[1:] if c.visible and c.kind != "ListItem"]

    def checked(self):
        return {c.text for c in controls(CAPTION) if c.kind == "Button" and c.check == "1"}

    def quit(self):
        """終了(Q), confirmed: the program ends as a person ends it."""
        self.press(QUIT)
        wait_for(lambda: find("=プログラムの終了", "OK"), "the question")
        control("=プログラムの終了", "OK").click()
        wait_for(lambda: self.proc.poll() is not None, "the program to end", 20)
        wait_for(lambda: not window_ids(CAPTION), "the window to go")

    def type(self, text):
        xdotool("type", "--delay", "50", text)

    def stop(self):
        self.proc.kill()
        self.proc.wait(timeout=30)
        wait_for(lambda: not window_ids(CAPTION), "the window to go")


SAVE, COPY, QUIT = "保存(&S)", "コピー(&C)", "終了(&Q)"
NAME_ERROR = "ファイル名エラー"  # the caption of the name error


def screenshot(name, rect=None):
    """The screen (or a rectangle of it) as NAME.png in the screenshot folder."""
    os.makedirs(SHOTS, exist_ok=True)
    args = ["import", "-window", "root"]
    if rect:
        left, top, right, bottom = rect
        args += ["-crop", f"{right - left}x{bottom - top}+{max(left, 0)}+{max(top, 0)}"]
    run([*args, os.path.join(SHOTS, name + ".png")], check=True)


class Clipboard:
    """The X11 clipboard, fed by xclip as another program."""

    def __init__(self):
        self.owners = []

    def picture(self, bmp_path):
        self._own(["-t", "image/bmp", "-i", bmp_path])

    def png(self, png_path):
        self._own(["-t", "image/png", "-i", png_path])

    def text(self, data):
        self._own([], data)

    def html(self, data):
        self._own(["-t", "text/html"], data)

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
        out = run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"],
                  capture_output=True, text=True, timeout=5).stdout
        return set(out.split())

    def read(self, target, path):
        with open(path, "wb") as f:
            run(["xclip", "-selection", "clipboard", "-t", target, "-o"], stdout=f, timeout=10,
                check=True)

    def read_picture(self, path):
        with open(path, "wb") as f:
            run(["xclip", "-selection", "clipboard", "-t", "image/bmp", "-o"], stdout=f,
                timeout=10, check=True)

    def close(self):
        for proc in self.owners:
            if proc.poll() is None:
                proc.kill()
            proc.wait(timeout=10)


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


def error_box(title=TITLE):
    """The texts of the program's error box (or of its message box of `title`), once it is
    there."""
    wait_for(lambda: find(title, "OK"), "the error box")
    return [c.text for c in controls(title)]


def close_error_box(title=TITLE):
    control(title, "OK").click()
    wait_for(lambda: not window_ids(title), "the box to go")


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


def peak_memory_mb(program):
    """The largest resident size the program's process reached, as the kernel keeps it."""
    pids = run(["pgrep", "-x", "memotray.exe"], capture_output=True, text=True).stdout.split()
    peak = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/status") as f:
                peak = max(peak, int(f.read().split("VmHWM:")[1].split()[0]) // 1024)
        except (OSError, IndexError):
            pass
    return peak


def floating_bars():
    return xdotool("search", "--onlyvisible", "--name", "^メモトレー$").split()



# --- today's copies: transparency, every character, whole texts, private copies ---------------

# clipput's data and its ready and stop files, out of the folders whose files the tests count.
SCRATCH = tempfile.mkdtemp(prefix="memotray-clipput-")


class WinCopy:
    """clipput.exe: another Windows program copying FORMAT=SOURCE pairs as one copy, in that
    order, and owning the clipboard until done()."""
    count = 0

    def __init__(self, *pairs):
        WinCopy.count += 1
        self.ready = os.path.join(SCRATCH, f"copied{WinCopy.count}")
        self.stop = os.path.join(SCRATCH, f"stop{WinCopy.count}")
        self.proc = subprocess.Popen([LAUNCHER, CLIPPUT, windows_path(self.ready),
                                      windows_path(self.stop), *pairs],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(self.ready) or self.proc.poll() not in (None, 0),
                 "clipput to copy", 30)
        check(os.path.exists(self.ready), f"clipput failed ({self.proc.returncode}): {pairs}")

    def done(self):
        open(self.stop, "w").close()
        self.proc.wait(timeout=30)


def html_format(before, fragment, after, source_url=None):
    """An "HTML Format" copy as a Windows browser writes it: the header with its offsets (ten
    digits each, so the header's length is known first), the context, the fragment in it."""
    before, fragment, after = before.encode(), fragment.encode(), after.encode()
    url = f"SourceURL:{source_url}\r\n" if source_url else ""

    def header(a, b, c, d):
        return (f"Version:0.9\r\nStartHTML:{a:010}\r\nEndHTML:{b:010}\r\n"
                f"StartFragment:{c:010}\r\nEndFragment:{d:010}\r\n{url}").encode()
    start = len(header(0, 0, 0, 0))
    begin = start + len(before)
    end = begin + len(fragment)
    return header(start, end + len(after), begin, end) + before + fragment + after


def data_file(name, data):
    path = os.path.join(SCRATCH, name)
    with open(path, "wb") as f:
        f.write(data)
    return "@" + windows_path(path)


def rgba_picture(width, height, alphas=(0, 64, 128, 192, 255), colours=(0, 255)):
    """Pixels whose colours premultiply and divide back exactly: each channel 0 or 255, each
    alpha one of `alphas`, colour 0 under alpha 0; at least one colour above its alpha."""
    im = Image.new("RGBA", (width, height))
    pixels = []
    for y in range(height):
        for x in range(width):
            a = alphas[(x + y) % len(alphas)]
            r, g, b = (colours[(x * 3 + y) % 2], colours[(x + y * 5) % 2], colours[(x * y) % 2])
            pixels.append((r, g, b, a) if a else (0, 0, 0, 0))
    im.putdata(pixels)
    return im


def packed_dib(im, header=124, top_down=False, bitfields=False, alpha_mask=0xFF000000,
               words_after=0, premultiplied=False):
    """The picture as a 32-bit packed DIB, as browsers, Qt programs and Wine write them."""
    w, h = im.size
    rows = []
    for y in range(h):
        row = bytearray()
        for r, g, b, a in (im.getpixel((x, y)) for x in range(w)):
            if premultiplied:
                r, g, b = ((c * a + 127) // 255 for c in (r, g, b))
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    if not top_down:
        rows.reverse()
    masks = struct.pack("<4I", 0xFF0000, 0xFF00, 0xFF, alpha_mask)
    info = struct.pack("<IiiHHIIiiII", header, w, -h if top_down else h, 1, 32,
                       3 if bitfields else 0, 4 * w * h, 2835, 2835, 0, 0)
    if header > 40:
        info += masks[:header - 40] if header <= 56 else masks + b"\0" * (header - 56)
    return info + masks[:4 * words_after] + b"".join(rows)


def over_white(im):
    return [tuple((c * a + 255 * (255 - a) + 127) // 255 for c in (r, g, b))
            for r, g, b, a in im.getdata()]


def same_rgba(path, im):
    return list(Image.open(path).convert("RGBA").getdata()) == list(im.convert("RGBA").getdata())


def trash_folder():
    """Where Wine's waste bin puts a file: the freedesktop trash of the user."""
    data = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(data, "Trash")


def leftover_programs_ended():
    """A test that failed half-way may leave its programs running: the next test starts with
    none of them."""
    if window_ids(CAPTION):
        run(["pkill", "-x", "memotray.exe"])
        wait_for(lambda: not window_ids(CAPTION), "the programs of the test to end", 30)


RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"


def reg(*args):
    """Wine's `reg` with its output in a file: the first Wine program of a run starts Wine's
    services, which would hold an output pipe open long after `reg` has ended."""
    out = os.path.join(SCRATCH, "reg.txt")
    with open(out, "wb") as f:
        done = run([LAUNCHER, "reg", *args], timeout=30, stdin=subprocess.DEVNULL, stdout=f,
                   stderr=subprocess.DEVNULL)
    with open(out, "rb") as f:
        return done.returncode, f.read().decode("cp932", "replace").strip()


def run_entry():
    """The present user's Run entry of the program, as `reg query` prints it; empty without."""
    code, text = reg("query", RUN_KEY, "/v", "MEMOTRAY")
    return text if code == 0 else ""
