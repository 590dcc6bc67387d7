#!/usr/bin/python3
"""End-to-end tests of the real memotray.exe under Wine and Xvfb.

Another program (xclip) feeds the X11 clipboard; the window is driven from outside as a person
would (xdotool: clicks, typed text, keys; menus from the keyboard); the checks are on the files
the program writes and on what the X11 clipboard holds afterwards.

    e2e.py LAUNCHER MEMOTRAY_EXE VIEWER_EXE [PART_OF_A_TEST_NAME...]

The window reader winprobe.exe, the file holder holdfile.exe and clipput.exe (another Windows
program that copies) are taken from VIEWER_EXE's folder. Screenshots go to the folder
named by MEMOTRAY_SCREENSHOTS (a temporary folder when it is not set).
Prints one line per test and ends with "e2e: N passed, N failed, N skipped".
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

from PIL import Image

import harness
from harness import *  # noqa: F401,F403 (the harness is the tests' vocabulary)



# --- the tests ---------------------------------------------------------------------------------

def test_pictures_in_each_format(work, clip):
    source = make_picture(os.path.join(work, "source.bmp"))
    ppm = os.path.join(work, "source.ppm")
    source.save(ppm)
    reference = run(["cjpeg", "-quality", "90", "-dct", "float", ppm], capture_output=True,
                    check=True).stdout
    for fmt, ext in ((0, "jpg"), (1, "png"), (2, "bmp"), (4, "webp")):
        folder = os.path.join(work, ext)
        os.mkdir(folder)
        settings(folder, fmt=fmt, target=0, picture_format=fmt)
        with Program(folder) as program:
            clip.picture(os.path.join(work, "source.bmp"))
            path = saved(folder, "e2e00." + ext)
            settle()
            check(files(folder) == ["e2e00." + ext], f"{ext}: one file, got {files(folder)}")
            if ext == "jpg":
                with open(path, "rb") as f:
                    check(f.read() == reference, "jpg: not libjpeg's own encoding at quality 90")
            else:
                check(same_pixels(Image.open(path), source), ext + ": pixels differ")


def test_texts_and_a_picture_after_them(work, clip):
    settings(work, fmt=1, target=2, picture_format=1)
    with Program(work) as program:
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
        settle()
        check(files(work) == ["e2e00.txt", "e2e01.txt", "e2e02.png", "p.bmp"],
              f"one file per copy, got {files(work)}")


def test_emptying_after_saving_from_the_menu(work, clip):
    settings(work, target=2)
    with Program(work) as program:
        program.focus()
        program.menu("alt+o", "Return")  # オプション > 保存してｸﾘｯﾌﾟﾎﾞｰﾄﾞを空にする
        clip.text(b"to be emptied")
        saved(work, "e2e00.txt")
        wait_for(lambda: not clip.targets() & {"UTF8_STRING", "STRING", "TEXT", "text/plain"},
                 "the X11 clipboard to hold no text")
        settle()
        check(files(work) == ["e2e00.txt"], f"one file, got {files(work)}")


def test_typed_name_and_save_button(work, clip):
    settings(work, fmt=2, auto=0)
    with Program(work) as program:
        program.field("name").click()
        xdotool("key", "End")
        program.type("x")
        wait_for(lambda: "e2ex00.bmp" in program.texts(), "the typed name")
        picture = make_picture(os.path.join(work, "p.bmp"), 16, 16, seed=3)
        clip.picture(os.path.join(work, "p.bmp"))
        settle()
        check(files(work) == ["p.bmp"], "nothing is saved without automatic saving")
        program.press(SAVE)
        check(same_pixels(Image.open(saved(work, "e2ex00.bmp")), picture),
              "the typed name, the saved pixels")


def test_copy_back(work, clip):
    picture = make_picture(os.path.join(work, "a.png"), 40, 30, seed=11)
    settings(work, fmt=1, auto=0)
    with Program(work) as program:
        program.first("files").click()
        program.press(COPY)
        out = os.path.join(work, "back.bmp")
        wait_for(lambda: "image/bmp" in clip.targets(), "a picture on the X11 clipboard")
        clip.read_picture(out)
        check(same_pixels(Image.open(out), picture), "xclip reads the file's pixels back")


def test_a_copy_back_is_not_saved_again_automatically(work, clip):
    """With automatic saving of pictures and texts on, the file copied back (which Wine's bridge
    hands on to X11) is not saved again as a new file; another program's copy after it is."""
    make_picture(os.path.join(work, "a.png"), 40, 30, seed=12)
    settings(work, fmt=1, auto=1, target=2)
    with Program(work) as program:
        program.first("files").click()
        program.press(COPY)
        wait_for(lambda: "image/png" in clip.targets() or "image/bmp" in clip.targets(),
                 "a picture on the X11 clipboard")
        settle()
        check(files(work) == ["a.png"], f"the copy back is not saved again: {files(work)}")
        clip.text("another program's".encode())
        saved(work, "e2e00.txt")
        settle()
        check(files(work) == ["a.png", "e2e00.txt"], f"one file for the next copy: {files(work)}")


def test_rich_texts_in_their_own_form(work, clip):
    """With the rich-text option on: a Windows browser's copy ("HTML Format" with the page's
    address, and the plain text) is saved as a .html document holding the fragment and the
    address; an RTF copy as its bytes; an X11 text/html copy (which Wine's bridge offers as
    "HTML Format" alone) as a .html too; and a saved file copied back offers its form and text."""
    settings(work, target=1, rich_text=1)
    fragment = '<b>太字</b> and <a href="/wiki/Link">a link</a>'
    html = html_format("<html><body>\r\n<!--StartFragment-->", fragment,
                       "<!--EndFragment-->\r\n</body></html>", "https://example.org/wiki/Page")
    rtf = b"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b bold} text\\par}"
    with Program(work) as program:
        copy = WinCopy("HTML Format=" + data_file("h.bin", html),
                       "CF_UNICODETEXT=" + data_file("h.txt", "太字 and a link\0".encode("utf-16-le")))
        try:
            with open(saved(work, "e2e00.html"), "rb") as f:
                document = f.read().decode()
        finally:
            copy.done()
        print("   e2e00.html begins: " + document[:160].replace("\r\n", "\\r\\n"), flush=True)
        check(fragment in document, f"the fragment in the document: {document!r}")
        check('<meta charset="utf-8"><base href="https://example.org/wiki/Page">' in document,
              f"the charset and the page's address first in the head: {document!r}")
        copy = WinCopy("Rich Text Format=" + data_file("r.rtf", rtf),
                       "CF_UNICODETEXT=" + data_file("r.txt", "bold text\0".encode("utf-16-le")))
        try:
            with open(saved(work, "e2e01.rtf"), "rb") as f:
                kept = f.read()
        finally:
            copy.done()
        print(f"   e2e01.rtf begins: {kept[:40]!r}", flush=True)
        check(kept == rtf, f"the RTF byte for byte: {kept!r}")
        clip.html("<p>from <i>X11</i></p>".encode())
        with open(saved(work, "e2e02.html"), "rb") as f:
            x11 = f.read().decode()
        check("<p>from <i>X11</i></p>" in x11, f"the X11 copy's HTML: {x11!r}")
        settle()
        check(files(work) == ["e2e00.html", "e2e01.rtf", "e2e02.html"], f"got {files(work)}")
        # The first file copied back: its HTML and its text reach X11 through Wine's bridge.
        wait_for(lambda: program.entries("files"), "the list's entries")
        program.entry("files", "e2e00.html").click()
        program.press(COPY)
        wait_for(lambda: "text/html" in clip.targets(), "HTML on the X11 clipboard",
                 seen=clip.targets)
        back = os.path.join(SCRATCH, "back.html")
        clip.read("text/html", back)
        with open(back, "rb") as f:
            pasted = f.read().decode("utf-8", "replace")
        check(fragment in pasted, f"the HTML copied back: {pasted!r}")
        clip.read("UTF8_STRING", back)
        with open(back, "rb") as f:
            text = f.read().decode()
        check(text.startswith("太字 and a link"), f"the text copied back: {text!r}")
        program.entry("files", "e2e01.rtf").click()
        program.press(COPY)
        wait_for(lambda: "text/rtf" in clip.targets(), "RTF on the X11 clipboard",
                 seen=clip.targets)
        clip.read("text/rtf", back)
        with open(back, "rb") as f:
            pasted = f.read()
        check(pasted.rstrip(b"\0") == rtf, f"the RTF copied back: {pasted!r}")


def test_the_viewer_chain_stays_whole(work, clip):
    """Other clipboard viewers in the chain (viewer.exe) joining before or after the program,
    passing changes on or swallowing them, leaving as a viewer should or dying without leaving:
    every copy is saved exactly once, and a viewer before the program hears every change."""
    cases = [
        ("a viewer before memotray", ["viewer pass", "program", "copy", "copy", "copy"]),
        ("a swallowing viewer after memotray", ["program", "viewer swallow", "copy", "copy", "copy"]),
        ("viewers that leave or die", ["program", "viewer pass", "copy", "leave", "copy",
                                       "viewer pass", "die", "copy"]),
    ]
    for n, (what, steps) in enumerate(cases):
        folder = os.path.join(work, f"case{n}")
        os.mkdir(folder)
        settings(folder, target=1)
        program, viewers, copies, heard_before = None, [], 0, None
        try:
            for step in steps:
                if step == "program":
                    program = Program(folder)
                elif step.startswith("viewer"):
                    viewers.append(Viewer(folder, step.split()[1]))
                elif step == "leave":
                    viewers[-1].stop()
                elif step == "die":  # the chain's head becomes a window that is gone
                    viewers[-1].proc.kill()
                    viewers[-1].proc.wait(timeout=30)
                elif step == "copy":
                    if heard_before is None and viewers:
                        heard_before = viewers[0].heard()
                    clip.text(f"{what} {copies}".encode())
                    saved(folder, f"e2e0{copies}.txt")
                    copies += 1
            if steps[0].startswith("viewer"):
                # Wine's bridge to the X11 clipboard may announce a copy twice: it hears each.
                wait_for(lambda: viewers[0].heard() - heard_before >= copies,
                         f"{what}: the viewer to hear the {copies} changes")
            settle()
            saves = [f for f in files(folder) if f.startswith("e2e")]
            check(saves == [f"e2e0{i}.txt" for i in range(copies)],
                  f"{what}: every copy saved exactly once, got {saves}")
            with open(os.path.join(folder, f"e2e0{copies - 1}.txt"), "rb") as f:
                check(f.read() == f"{what} {copies - 1}\r\n".encode(), f"{what}: the last copy's text")
        finally:
            if program:
                program.stop()
            for viewer in viewers:
                viewer.stop()


def test_full_disk_keeps_the_old_file(work, clip):
    mount = os.path.join(work, "small")
    os.mkdir(mount)
    if run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", mount],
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
        wait_for(lambda: window_ids(TITLE), "the error box")
        with open(os.path.join(mount, "e2e00.png"), "rb") as f:
            check(f.read() == old_bytes, "the old file is intact")
        check(sorted(os.listdir(mount)) == ["e2e00.png", "filler", "memotray.ini"],
              f"no temporary file left: {sorted(os.listdir(mount))}")
    finally:
        if program:
            program.stop()
        run(["umount", "-l", mount])


def test_a_file_held_by_another_program_is_left_alone(work, clip):
    """A click that replaces a file another program holds open (overwrite on): the error names
    the file, which is untouched; released, the next click replaces it."""
    out = os.path.join(work, "out")
    os.mkdir(out)
    make_picture(os.path.join(out, "e2e00.png"), 8, 8)
    with open(os.path.join(out, "e2e00.png"), "rb") as f:
        old_bytes = f.read()
    settings(out, fmt=1, auto=0, overwrite=1)
    holder = Holder(os.path.join(out, "e2e00.png"), work)
    program = Program(out)
    try:
        make_picture(os.path.join(work, "first.bmp"), 40, 30, seed=3)
        clip.picture(os.path.join(work, "first.bmp"))
        program.press(SAVE)
        texts = error_box()
        check(any("e2e00.png" in t and "作成できません" in t for t in texts),
              f"the error names the file: {texts}")
        holder.release()
        with open(os.path.join(out, "e2e00.png"), "rb") as f:
            check(f.read() == old_bytes, "the held file is untouched")
        check(files(out) == ["e2e00.png"], f"no temporary file left: {files(out)}")
        close_error_box()
        # The program goes on, and the number did not move: the next save is e2e00.png again.
        second = make_picture(os.path.join(work, "second.bmp"), 40, 30, seed=9)
        clip.picture(os.path.join(work, "second.bmp"))
        program.press(SAVE)
        wait_for(lambda: open(os.path.join(out, "e2e00.png"), "rb").read() != old_bytes,
                 "the next save")
        settle()
        check(same_pixels(Image.open(os.path.join(out, "e2e00.png")), second), "the next picture")
        check(files(out) == ["e2e00.png"], f"one file: {files(out)}")
    finally:
        program.stop()
        if holder.proc.poll() is None:
            holder.release()


def test_a_name_files_cannot_hold(work, clip):
    """A base name with a character no file name holds: the name error names the file before
    anything is written, and the program goes on (the next copy is refused the same way, under
    the same number)."""
    settings(work, fmt=1, name="bad?name", target=0)
    with Program(work) as program:
        for seed in (1, 2):
            make_picture(os.path.join(work, f"pic{seed}.bmp"), 20, 10, seed=seed)
            clip.picture(os.path.join(work, f"pic{seed}.bmp"))
            texts = error_box(NAME_ERROR)
            check(any("bad?name00.png" in t and "使えない文字" in t for t in texts),
                  f"the error names the file: {texts}")
            check(files(work) == ["pic1.bmp", "pic2.bmp"][:seed], f"nothing written: {files(work)}")
            close_error_box(NAME_ERROR)


def test_names_with_the_date_go_into_the_months_folder(work, clip):
    """A base string of the date's fields and a separator: the first save makes the month's
    folder and writes into it, the list goes on showing the chosen folder; with the time's
    fields the shown name follows the clock."""
    settings(work, fmt=1, name="%Y-%m\\shot-", target=0)
    with Program(work) as program:
        month = time.strftime("%Y-%m")
        picture = make_picture(os.path.join(work, "pic.bmp"), 20, 10, seed=5)
        clip.picture(os.path.join(work, "pic.bmp"))
        path = saved(os.path.join(work, month), "shot-00.png")
        settle()
        check(same_pixels(Image.open(path), picture), "the saved picture")
        check(files(work) == [month, "pic.bmp"], f"the month's folder made: {files(work)}")
        wait_for(lambda: f"{month}\\shot-01.png" in program.texts(), "the next name shown",
                 seen=program.texts)
        make_picture(os.path.join(work, "pic2.bmp"), 20, 10, seed=6)
        clip.picture(os.path.join(work, "pic2.bmp"))
        saved(os.path.join(work, month), "shot-01.png")
        settle()
        listing = files(os.path.join(work, month))
        check(listing == ["shot-00.png", "shot-01.png"], f"the month's files: {listing}")
        print(f"   base %Y-%m\\shot-: {files(work)}; {month}: {listing}")
        check([e.text for e in program.entries("files")] == [], "the list shows the chosen folder")
    settings(work, fmt=1, name="%H%M%S-", auto=0)
    with Program(work) as program:
        shown = set()

        def clock_names():
            now = time.time()
            for text in program.texts():
                if len(text) == 13 and text.endswith("-00.png") and text[:6].isdigit():
                    at = time.strftime("%Y%m%d", time.localtime(now)) + text[:6]
                    taken = time.mktime(time.strptime(at, "%Y%m%d%H%M%S"))
                    check(abs(taken - now) < 5, f"{text} is the clock's time")
                    shown.add(text)
            return len(shown) >= 2
        wait_for(clock_names, "the shown name to follow the clock", timeout=10, seen=lambda: shown)


def test_a_folder_path_of_over_300_characters(work, clip):
    """The program keeps no buffer of its own for paths: a folder path of 320 characters
    (longer than the old 260 of Windows; Wine takes it) is saved to, whole and in place."""
    deep = os.path.join(work, *["d" * 60 + str(i) for i in range(5)])
    os.makedirs(deep)
    settings(deep, fmt=1, target=0)
    os.rename(os.path.join(deep, "memotray.ini"), os.path.join(work, "memotray.ini"))
    check(len(windows_path(deep)) > 300, "the path is long enough")
    with Program(work) as program:
        picture = make_picture(os.path.join(work, "pic.bmp"), 20, 10, seed=4)
        clip.picture(os.path.join(work, "pic.bmp"))
        path = saved(deep, "e2e00.png")
        settle()
        check(same_pixels(Image.open(path), picture), "the saved picture")
        check(files(deep) == ["e2e00.png"], f"one file: {files(deep)}")


def test_signing_out_writes_the_copies_still_waiting(work, clip):
    """Signing out (Wine's end of session) while large copies still wait for the saving thread:
    every copy is written whole under its number, no temporary file is left, and the settings
    are kept with the number the next start goes on from."""
    out = os.path.join(work, "out")
    os.mkdir(out)
    settings(out, fmt=4, target=0, picture_format=4, keep=1)
    # Noise as lossless WebP: each takes the saving thread several times as long to write as the
    # window takes to take the next copy, so the later copies wait, whatever the machine's speed.
    copies = 3
    expected = [f"e2e{i:02d}.webp" for i in range(copies)]
    sources = []
    for seed in range(copies):
        path = os.path.join(work, f"noise{seed}.bmp")
        Image.frombytes("RGB", (4000, 3000), os.urandom(4000 * 3000 * 3)).save(path)
        sources.append(path)
    with Program(out) as program:
        for path in sources:
            clip.picture(path)
            time.sleep(0.8)  # the copy taken before the next one replaces it
        waiting = [n for n in expected if n not in files(out)]
        check(waiting, "copies still waiting when the session ends")
        run([LAUNCHER, "wineboot", "--end-session"], timeout=120, capture_output=True)
        ini = os.path.join(out, "memotray.ini")

        def number_kept():
            with open(ini, "rb") as f:
                return f.read().split(b"\r\n")[4]
        wait_for(lambda: files(out) == expected and number_kept() == str(copies).encode(),
                 "every copy written and the next number kept", 60,
                 seen=lambda: (files(out), number_kept()))
        for name, source in zip(expected, sources):
            check(same_pixels(Image.open(os.path.join(out, name)), Image.open(source)),
                  f"{name}: the copy whole")
        print(f"   signed out with {len(waiting)} of {copies} copies waiting; the folder then: "
              f"{', '.join(files(out))}", flush=True)


def test_killed_while_saving_leaves_old_or_new(work, clip):
    """The program killed while a click replaces a file with a large one (overwrite on): the
    target is the old file or the whole new one, never a part. Tried at several moments of the
    write."""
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
        settings(out, fmt=2, auto=0, overwrite=1)
        program = Program(out)
        try:
            clip.picture(big)
            program.press(SAVE)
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
            program.stop()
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


def test_a_16384_square_picture_on_the_clipboard(work, clip):
    """A picture of 16384 x 16384 (a 1-bit BMP of 32 MB, which Wine's clipboard offers as a
    bitmap of the screen's depth, 1 GiB): no crash and no hang, memory bounded, the program
    saves it or answers with its message in words a person reads, and goes on saving the next
    picture."""
    huge = os.path.join(work, "huge.bmp")
    im = Image.new("1", (16384, 16384), 1)
    im.paste(0, (100, 100, 8000, 8000))
    im.save(huge)
    del im
    settings(work, fmt=1, target=0)
    with Program(work) as program:
        clip.picture(huge)
        end = time.time() + 180

        def answered():
            check(program.proc.poll() is None, "the program is running")
            return window_ids(TITLE) or "e2e00.png" in files(work)
        wait_for(answered, "an answer within 3 minutes", 180)
        peak = peak_memory_mb(program)
        print(f"   16384 x 16384: answered in {180 - (end - time.time()):.0f} s, "
              f"peak memory {peak} MB, files {files(work)}", flush=True)
        check(peak < 1600, f"memory bounded: {peak} MB")
        if "e2e00.png" not in files(work):
            # Refused as data it cannot take, or (where the 32-bit program's 4 GB let Wine hand
            # the whole 1 GiB over) for the memory a second copy of it would need.
            texts = error_box()
            check("未対応のクリップボード データです" in texts or
                  "メモリが足りないため、この操作を完了できません" in texts, f"the message: {texts}")
            close_error_box()
        clip.close()
        small = make_picture(os.path.join(work, "small.bmp"), 30, 20, seed=6)
        clip.picture(os.path.join(work, "small.bmp"))
        name = "e2e01.png" if "e2e00.png" in files(work) else "e2e00.png"
        path = saved(work, name)
        check(same_pixels(Image.open(path), small), "the next picture is saved")


def test_settings_are_kept_between_runs(work, clip):
    os.mkdir(os.path.join(work, "keep"))
    with Program(work) as program:
        program.entry("folders", "keep").click(times=2)
        wait_for(lambda: any(t.endswith("\\keep") for t in program.texts()), "the folder keep")
        program.focus()
        program.menu("alt+f", "Down", "Return")  # テキストファイル拡張子: the dialog
        wait_for(lambda: find("=テキストファイル拡張子", "OK"), "the extension dialog")
        xdotool("key", *["BackSpace"] * 8, "Delete", "Delete", "Delete")
        program.type("md")
        wait_for(lambda: find("=テキストファイル拡張子", "md", "Edit"), "the typed extension")
        control("=テキストファイル拡張子", "OK").click()  # the text format is chosen with it
        wait_for(lambda: program.checked_state("md"), "the text format md")
        program.choose("bmp")
        program.choose("#000")
        program.field("name").click()
        program.type("memo")
        wait_for(lambda: "memo000.bmp" in program.texts(), "the typed name")
        arrows = [c for c in controls(CAPTION) if c.kind == "msctls_updown32"][0].rect
        for number in range(1, 8):  # the number's upper arrow
            xdotool("mousemove", (arrows[0] + arrows[2]) // 2, arrows[1] + 4, "click", "1")
            wait_for(lambda: program.field("number").text == f"{number:03d}", f"the number {number}")
        program.menu("alt+f", "Return")  # 大文字ファイル名
        wait_for(lambda: "MEMO007.BMP" in program.texts(), "the name in capitals")
        program.menu("alt+o", "Return")  # 保存してクリップボードを空にする
        program.toggle("自動保存")  # on
        program.toggle("上書き")  # off
        program.toggle("設定保存")  # on
        texts, checked = program.texts(), program.checked()
        check("MEMO007.BMP" in texts, f"the name as set: {texts}")
        check(any(t.endswith("\\keep") for t in texts), f"the folder as set: {texts}")
        check({"BMP", "#000", "自動保存", "設定保存"} <= checked and "上書き" not in checked,
              f"the choices as set: {checked}")
        check("MD" in texts, f"the text extension as set: {texts}")
        program.quit()
    ini = os.path.join(work, "memotray.ini")
    check(os.path.exists(ini), "the settings file is written on quitting")
    lines = open(ini, "rb").read().split(b"\r\n")
    check(lines[7] == b"1", f"the emptying option is kept: {lines}")

    with Program(work) as program:
        check(program.texts() == texts, f"restored: {program.texts()} != {texts}")
        check(program.checked() == checked, f"restored: {program.checked()} != {checked}")
        picture = make_picture(os.path.join(work, "p.bmp"), 20, 10, seed=5)
        clip.picture(os.path.join(work, "p.bmp"))
        out = saved(os.path.join(work, "keep"), "MEMO007.BMP")
        check(same_pixels(Image.open(out), picture), "saved automatically with the kept settings")
        program.toggle("設定保存")  # off
        program.quit()
    check(not os.path.exists(ini), "without 設定保存 the settings file is gone")


def test_a_second_start_brings_the_first_forward(work, clip):
    with Program(work) as program:
        bar = control(CAPTION, "メモトレー", "MemotrayWindow").rect  # the tool bar
        program.drag(bar[2] - 60, (bar[1] + bar[3]) // 2, bar[2] - 60, 800)  # its free area
        wait_for(lambda: len(floating_bars()) == 1, "the floating tool bar")
        buttons = [c for c in controls("=メモトレー")[2:] if c.kind == "MemotrayWindow"]
        check(buttons, "the floating window can be read")
        min(buttons, key=lambda c: c.rect[0]).click()  # the show/hide button, leftmost: hides the window
        wait_for(lambda: not window_ids(CAPTION, visible_only=True), "the main window to hide")
        screenshot("floating-toolbar-main-hidden")
        second = run([LAUNCHER, EXE], cwd=work, timeout=60, capture_output=True)
        check(second.returncode == 0, f"the second start ends: {second.returncode}")
        wait_for(lambda: window_ids(CAPTION, visible_only=True), "the main window to come back")
        check(program.proc.poll() is None, "the first copy runs on")
        check(len(window_ids(CAPTION)) == 1, "one main window")


def test_screenshots_of_the_viewer_and_the_windows(work, clip):
    make_picture(os.path.join(work, "big.png"), 900, 700, seed=9)
    with open(os.path.join(work, "note.txt"), "wb") as f:
        f.write("メモトレーのテキスト表示\r\n二行目 second line\r\n".encode("cp932") * 40)
    with Program(work) as program:
        program.choose("png")
        program.first("files").click()
        program.wait_enabled(COPY)  # a file is chosen
        program.content_box().click()
        wait_for(lambda: shown("ファイルビュー"), "the viewer")
        viewer = controls("ファイルビュー")
        check("900×700 ピクセル" in [c.text for c in viewer], "the picture size text")
        screenshot("viewer-reduced", viewer[0].rect)
        control("ファイルビュー", "実大サイズ").click()
        wait_for(lambda: find("ファイルビュー", "縮小サイズ"), "the real size")
        screenshot("viewer-real-size", viewer[0].rect)
        control("ファイルビュー", "縮小サイズ").click()
        wait_for(lambda: find("ファイルビュー", "実大サイズ"), "the reduced size")
        control("ファイルビュー", "閉じる(&C)").click()
        wait_for(lambda: not shown("ファイルビュー"), "the viewer to close")
        program.choose("txt")
        program.first("files").click()
        wait_for(lambda: (box := program.content_box()) and box.kind == "Edit",
                 "the text in the content box")
        program.content_box().click()

        def text_shown():
            return any(c.kind == "Edit" and c.visible and "二行目" in c.text
                       for c in controls("ファイルビュー"))
        wait_for(text_shown, "the text in the viewer")
        viewer = controls("ファイルビュー")
        screenshot("viewer-text", viewer[0].rect)
        control("ファイルビュー", "閉じる(&C)").click()
        wait_for(lambda: not shown("ファイルビュー"), "the viewer to close")
        program.focus()
        program.menu("alt+h", "Down", "Return")
        wait_for(lambda: shown("バージョン情報"), "the version window")
        screenshot("version", controls("バージョン情報")[0].rect)
        xdotool("key", "alt+F4")
        wait_for(lambda: not shown("バージョン情報"), "the version window to close")
        program.focus()
        program.menu("alt+h", "Return")
        wait_for(lambda: shown("使い方"), "the help window")
        screenshot("help", controls("使い方")[0].rect)


def copied_back_as_png(program, clip, name, im, work):
    """The file chosen and copied back: a PNG on the X11 clipboard with `im`'s RGBA."""
    program.entry("files", name).click()
    program.press(COPY)
    wait_for(lambda: "image/png" in clip.targets(), "a PNG on the X11 clipboard")
    clip.read("image/png", os.path.join(work, "back.png"))
    check(same_rgba(os.path.join(work, "back.png"), im), "xclip reads the same RGBA back")


def test_webp_keeps_every_pixel_lossless_and_its_alpha_lossy(work, clip):
    """A copy with alpha saved as WebP: lossless, every pixel's RGBA as another program reads
    the file; with the lossy option, the alpha still whole and the colours near; and copied
    back, a PNG on the X11 clipboard with the RGBA."""
    settings(work, fmt=4, target=0, picture_format=4)
    with Program(work) as program:
        im = rgba_picture(24, 16)
        im.save(os.path.join(work, "in.png"))
        clip.png(os.path.join(work, "in.png"))
        path = saved(work, "e2e00.webp")
        settle()
        check(same_rgba(path, im), "the lossless WebP keeps every pixel's RGBA")
        copied_back_as_png(program, clip, "e2e00.webp", im, work)
    lossy = os.path.join(work, "lossy")  # a folder of its own: the copy back was saved too
    os.mkdir(lossy)
    settings(lossy, fmt=4, target=0, picture_format=4, lossy_webp=1)
    with Program(lossy) as program:
        smooth = Image.new("RGBA", (64, 48))
        smooth.putdata([(x * 4, y * 5, 128, (x * 8 + y) % 256) for y in range(48) for x in range(64)])
        smooth.save(os.path.join(work, "smooth.png"))
        clip.png(os.path.join(work, "smooth.png"))
        path = saved(lossy, "e2e00.webp")
        settle()
        with open(path, "rb") as f:
            check(b"VP8 " in f.read(), "a lossy WebP")
        got = list(Image.open(path).convert("RGBA").getdata())
        want = list(smooth.getdata())
        check([p[3] for p in got] == [p[3] for p in want], "the lossy WebP keeps the alpha whole")
        near = all(abs(a - b) <= 32 for p, q in zip(got, want) if q[3] for a, b in zip(p[:3], q[:3]))
        check(near, "the lossy WebP's colours are near")


def test_a_png_with_alpha_from_x11_is_saved_with_its_rgba(work, clip):
    settings(work, fmt=1, target=0)
    with Program(work) as program:
        im = rgba_picture(24, 16)
        im.save(os.path.join(work, "in.png"))
        clip.png(os.path.join(work, "in.png"))
        check(same_rgba(saved(work, "e2e00.png"), im), "the PNG keeps every pixel's RGBA")
        icons = [os.path.join("/usr/share/icons/Adwaita/48x48", p) for p in
                 ("places/folder.png", "devices/computer.png", "legacy/accessories-calculator.png")]
        for number, icon in enumerate(icons, 1):  # real pictures no one here made
            clip.png(icon)
            check(same_rgba(saved(work, f"e2e0{number}.png"), Image.open(icon)),
                  f"{icon}: its RGBA")
        copied_back_as_png(program, clip, "e2e00.png", im, work)


def test_windows_programs_copies_with_alpha(work, clip):
    """What browsers, Qt and other programs put on the clipboard, each saved with its RGBA; a
    32-bit CF_DIB whose alpha bytes are all 0 is an ordinary opaque picture."""
    settings(work, fmt=1, target=0)
    with Program(work) as program:
        # Each copy a picture of its own size: the same picture again within a second would
        # count as the same copy announced twice.
        browser, premultiplied, straight = (rgba_picture(20 + i, 12) for i in range(3))
        browser.save(os.path.join(work, "in.png"))
        with open(os.path.join(work, "in.png"), "rb") as f:
            png = f.read()
        cases = [
            ("a browser: PNG then premultiplied CF_DIBV5",
             [f"PNG={data_file('b.png', png)}",
              f"CF_DIBV5={data_file('b.dib', packed_dib(browser, premultiplied=True))}"],
             browser),
            ("CF_DIBV5 alone, premultiplied",
             [f"CF_DIBV5={data_file('p.dib', packed_dib(premultiplied, premultiplied=True))}"],
             premultiplied),
            ("CF_DIBV5, straight, top-down, BI_BITFIELDS and three masks after the header",
             [f"CF_DIBV5={data_file('s.dib', packed_dib(straight, top_down=True, bitfields=True, words_after=3))}"],
             straight),
        ]
        opaque = rgba_picture(8, 6, alphas=(0,), colours=(30, 200))
        opaque.putdata([(r, g, b, 255) for r, g, b, _ in
                        make_picture(os.path.join(work, "o.bmp"), 8, 6).convert("RGBA").getdata()])
        zero = bytearray(packed_dib(opaque, header=40, alpha_mask=0))
        for i in range(40 + 3, len(zero), 4):
            zero[i] = 0
        cases.append(("a 32-bit CF_DIB with zero alpha: opaque",
                      [f"CF_DIB={data_file('z.dib', bytes(zero))}"], opaque))
        for number, (name, pairs, expected) in enumerate(cases):
            copy = WinCopy(*pairs)
            try:
                path = saved(work, f"e2e0{number}.png")
                time.sleep(0.3)  # the file is whole once its name is there; let PIL read it
                check(same_rgba(path, expected), f"{name}: its RGBA")
            finally:
                copy.done()


def test_a_transparent_copy_as_bmp_and_jpeg_is_over_white(work, clip):
    im = rgba_picture(32, 16)
    for y in range(16):  # the left half clear, over black colours
        for x in range(16):
            im.putpixel((x, y), (0, 0, 0, 0))
    im.save(os.path.join(work, "in.png"))
    for fmt, ext in ((2, "bmp"), (0, "jpg")):
        folder = os.path.join(work, ext)
        os.mkdir(folder)
        settings(folder, fmt=fmt, target=0, picture_format=fmt)
        program = Program(folder)
        try:
            clip.png(os.path.join(work, "in.png"))
            path = saved(folder, "e2e00." + ext)
            time.sleep(0.3)
            got = list(Image.open(path).convert("RGB").getdata())
            if ext == "bmp":
                check(got == over_white(im), "bmp: each pixel over white")
            else:  # the left half is clear: white, whatever colour its pixels hold
                clear = [got[y * 32 + x] for y in range(16) for x in range(12)]
                check(min(min(p) for p in clear) > 240, f"jpg: the clear half is white: {clear}")
        finally:
            program.stop()
            clip.close()


TEXT = "絵文字\U0001F600 한국어 €"


def test_the_file_list_follows_saves_and_other_programs(work, clip):
    """A save adds its entry, chosen; a text switches the list to the text files and back; and
    files another program makes or removes come and go while the program runs."""
    settings(work, fmt=1, target=2, picture_format=1)
    make_picture(os.path.join(work, "b.png"))
    make_picture(os.path.join(work, "d.png"))
    program = Program(work)

    def names():
        return [e.text for e in program.entries("files")]

    def shows(expected, what):
        wait_for(lambda: names() == expected, what, seen=lambda: names())

    try:
        shows(["b.png", "d.png"], "the folder's PNG files")
        make_picture(os.path.join(work, "source.bmp"), 30, 20, seed=3)
        clip.picture(os.path.join(work, "source.bmp"))
        saved(work, "e2e00.png")
        shows(["b.png", "d.png", "e2e00.png"], "the saved file in the list")
        chosen = [e.text for e in program.entries("files") if e.visible]
        check(chosen == ["e2e00.png"], f"the saved file chosen alone: {chosen}")
        shutil.copy(os.path.join(work, "b.png"), os.path.join(work, "c.png"))
        os.remove(os.path.join(work, "b.png"))
        shows(["c.png", "d.png", "e2e00.png"], "another program's changes in the list")
        clip.text(b"a text")
        saved(work, "e2e01.txt")
        shows(["e2e01.txt"], "the text files after a text")
        program.choose("png")
        shows(["c.png", "d.png", "e2e00.png"], "the PNG files again")
    finally:
        program.stop()


def test_texts_keep_every_character(work, clip):
    settings(work, target=1)
    with Program(work) as program:
        clip.text(TEXT.encode())
        with open(saved(work, "e2e00.txt"), "rb") as f:
            data = f.read()
        check(data == b"\xef\xbb\xbf" + (TEXT + "\r\n").encode(), f"from X11: {data!r}")
        windows = TEXT + " (Windows)"  # another text: the same one would be the same copy
        utf16 = data_file("t.txt", (windows + "\0").encode("utf-16-le"))
        copy = WinCopy(f"CF_UNICODETEXT={utf16}")
        try:
            with open(saved(work, "e2e01.txt"), "rb") as f:
                data = f.read()
            check(data == b"\xef\xbb\xbf" + (windows + "\r\n").encode(), f"from Windows: {data!r}")
        finally:
            copy.done()
        whole = b"x" * 1500000
        clip.text(whole)
        path = saved(work, "e2e02.txt")
        wait_for(lambda: os.path.getsize(path) == len(whole) + 2, "the whole 1,500,000 bytes",
                 seen=lambda: os.path.getsize(path))
        secret = data_file("s.txt", "hunter2\0".encode("utf-16-le"))
        copy = WinCopy(f"CF_UNICODETEXT={secret}",
                       "ExcludeClipboardContentFromMonitorProcessing=")
        try:
            settle()
            check(files(work) == ["e2e00.txt", "e2e01.txt", "e2e02.txt"],
                  f"no file of a private copy, got {files(work)}")
        finally:
            copy.done()
        clip.text(b"after the secret")
        with open(saved(work, "e2e03.txt"), "rb") as f:
            check(f.read() == b"after the secret\r\n", "the next copy takes the number")
        clip.text(b"y" * (64 * 1024 * 1024 + 1))
        texts = error_box()
        check(any("大きすぎる" in t for t in texts), f"the text above the limit is refused: {texts}")
        close_error_box()
        settle()
        check("e2e04.txt" not in files(work), "nothing written for it")


def test_the_utf8_option_saves_utf8_without_a_mark(work, clip):
    settings(work, target=1, utf8=1)
    with Program(work) as program:
        for number, text in enumerate((TEXT, "メモ帳")):
            clip.text(text.encode())
            with open(saved(work, f"e2e0{number}.txt"), "rb") as f:
                data = f.read()
            check(data == (text + "\r\n").encode(), f"UTF-8 without a mark: {data!r}")

def test_a_restart_keeps_the_files_of_the_day_before(work, clip):
    """Two copies saved as clip00.png and clip01.png, the program ended with its settings not
    kept and started again (its number at 0 again): both files stay as they were, and the copy
    after the restart is clip02.png."""
    out, sources = os.path.join(work, "out"), os.path.join(work, "sources")
    os.mkdir(out)
    os.mkdir(sources)
    settings(out, fmt=1, name="clip", target=0)
    with Program(out) as program:
        for n in range(2):
            make_picture(os.path.join(sources, f"{n}.bmp"), 20, 10, seed=n)
            clip.picture(os.path.join(sources, f"{n}.bmp"))
            saved(out, f"clip0{n}.png")
        program.quit()
    check(not os.path.exists(os.path.join(out, "memotray.ini")), "the settings were not kept")
    before = files(out)
    kept = {n: open(os.path.join(out, n), "rb").read() for n in before}
    settings(out, fmt=1, name="clip", target=0)  # automatic saving on again, the number at 0
    with Program(out) as program:
        picture = make_picture(os.path.join(sources, "2.bmp"), 20, 10, seed=2)
        clip.picture(os.path.join(sources, "2.bmp"))
        path = saved(out, "clip02.png")
        settle()
        after = files(out)
        print(f"   listing before the restart: {before}; after the copy: {after}", flush=True)
        check(before == ["clip00.png", "clip01.png"], f"two files before: {before}")
        check(after == ["clip00.png", "clip01.png", "clip02.png"], f"three files after: {after}")
        for n, data in kept.items():
            check(open(os.path.join(out, n), "rb").read() == data, f"{n} kept as it was")
        check(same_pixels(Image.open(path), picture), "the copy after the restart")
        wait_for(lambda: "clip03.png" in program.texts(), "the next name clip03.png",
                 seen=lambda: program.texts())


def test_101_texts_in_a_row_leave_101_files(work, clip):
    """In the style "#00" from 0, the 101st copy is clip100.txt: the number goes on past 99,
    and no copy replaces the one before."""
    out = os.path.join(work, "out")
    os.mkdir(out)
    settings(out, fmt=3, name="clip", target=1)
    with Program(out) as program:
        for n in range(101):
            clip.text(f"text {n}".encode())
            saved(out, f"clip{n:02d}.txt")
        settle()
        names = files(out)
        print(f"   {len(names)} files: {names[:2]} ... {sorted(names, key=len)[-2:]}", flush=True)
        check(sorted(names) == sorted(f"clip{n:02d}.txt" for n in range(101)),
              f"101 files: {names}")
        for n in range(101):
            with open(os.path.join(out, f"clip{n:02d}.txt"), "rb") as f:
                check(f.read() == f"text {n}\r\n".encode(), f"clip{n:02d}.txt holds its copy")
        wait_for(lambda: "clip101.txt" in program.texts(), "the next name clip101.txt",
                 seen=lambda: program.texts())


def test_a_folder_the_code_page_lacks_is_kept_by_the_settings(work, clip):
    """Started in 保存😀한 (Hangul and an emoji, which Shift-JIS lacks) and closed with 設定保存:
    the settings file is UTF-8 behind its mark and names the folder whole; started with that
    file from another folder, the next copy is saved in 保存😀한."""
    folder, other = os.path.join(work, "保存😀한"), os.path.join(work, "other")
    os.mkdir(folder)
    os.mkdir(other)
    with Program(folder) as program:
        program.toggle("自動保存")  # on
        program.toggle("設定保存")  # on
        program.quit()
    with open(os.path.join(folder, "memotray.ini"), "rb") as f:
        ini = f.read()
    first = ini.split(b"\r\n")[0]
    print(f"   memotray.ini's first line: {first!r}", flush=True)
    check(first == b"\xef\xbb\xbf" + windows_path(folder).encode(), f"the folder whole: {first!r}")
    os.rename(os.path.join(folder, "memotray.ini"), os.path.join(other, "memotray.ini"))
    with Program(other) as program:
        check(windows_path(folder) in program.texts(), f"the folder shown: {program.texts()}")
        make_picture(os.path.join(work, "p.bmp"), 20, 10, seed=12)
        clip.picture(os.path.join(work, "p.bmp"))
        saved(folder, "00.jpg")
        settle()
        check(files(other) == [], f"nothing saved in the start folder: {files(other)}")
        print(f"   saved in {os.path.basename(folder)}: {files(folder)}", flush=True)


def test_deleting_goes_to_the_waste_bin_and_says_what_stays(work, clip):
    """Two files chosen in the list and deleted from the menu 編集 > ファイルの削除: the free one
    goes to the waste bin (Wine's is the freedesktop trash), and the one another program holds
    open stays, named with its reason in a message after the other went."""
    out = os.path.join(work, "out")
    os.mkdir(out)
    run_id = os.path.basename(work)
    free, held = f"free-{run_id}.png", f"held-{run_id}.png"
    make_picture(os.path.join(out, free), 8, 8)
    make_picture(os.path.join(out, held), 8, 8, seed=1)
    settings(out, fmt=1, auto=0)
    program = Program(out)
    holder = None
    trashed = os.path.join(trash_folder(), "files", free)
    try:
        program.entry("files", free).click()
        xdotool("keydown", "ctrl")
        program.entry("files", held).click()
        xdotool("keyup", "ctrl")
        wait_for(lambda: len([e for e in program.entries("files") if e.visible]) == 2,
                 "both files chosen", seen=lambda: [vars(e) for e in program.entries("files")])
        # Held once chosen: a chosen file is previewed, which a held file cannot be.
        holder = Holder(os.path.join(out, held), work)
        program.focus()
        program.menu("alt+e", "Down", "Return")  # 編集 > ファイルの削除
        wait_for(lambda: find("=ファイル削除", "OK"), "the question")
        texts = [c.text for c in controls("=ファイル削除")]
        check("2 個のファイルを削除しますか" in texts, f"the question as ever: {texts}")
        control("=ファイル削除", "OK").click()
        wait_for(lambda: any(held in c.text for c in controls("=ファイル削除")),
                 "the message naming the held file")
        texts = [c.text for c in controls("=ファイル削除")]
        print(f"   said: {[t for t in texts if held in t]}", flush=True)
        check(any("他のプログラムが使用中です" in t for t in texts), f"the reason: {texts}")
        check(not any(free in t for t in texts), f"only what stays is named: {texts}")
        check(os.path.exists(trashed), f"the free file in the trash: {trashed}")
        check(files(out) == [held], f"the held file alone stays: {files(out)}")
        print(f"   in the trash: {trashed}; left in the folder: {files(out)}", flush=True)
        control("=ファイル削除", "OK").click()
        wait_for(lambda: [e.text for e in program.entries("files")] == [held], "the list")
    finally:
        program.stop()
        if holder and holder.proc.poll() is None:
            holder.release()
        for leftover in (trashed, os.path.join(trash_folder(), "info", free + ".trashinfo")):
            if os.path.exists(leftover):
                os.remove(leftover)




# Every function named test_..., in the order of this file.
def test_the_folder_opens_in_the_file_manager(work, clip):
    settings(work, fmt=3, target=1)
    program = Program(work)
    folder = os.path.basename(work)  # Explorer's caption
    try:
        clip.text(b"a file to find")
        saved(work, "e2e00.txt")
        program.focus()
        program.menu("alt+f", "Down", "Down", "Down", "Return")  # ファイル > 保存先を開く
        wait_for(lambda: window_ids(folder, visible_only=True), "Explorer showing the folder")
        screenshot("explorer-opened-on-the-folder")
    finally:
        for window in window_ids(folder):  # closed as a person closes it: the keyboard
            xdotool("windowfocus", window)
            xdotool("key", "--window", window, "alt+F4")
        wait_for(lambda: not window_ids(folder, visible_only=True), "Explorer to close", 10)
        program.stop()
        desktop_ended()


def tray_icon():
    """The program's icon in the notification area: Wine shows it in a window of its own under
    Xvfb, where no desktop has a notification area."""
    found = []
    wait_for(lambda: found.extend(c for c in controls("=Wine System Tray")
                                  if c.kind == "__winex11_tray_icon") or found,
             "the icon in the notification area")
    return found[0]


TRAY_MENU = ["今すぐ保存", "自動保存", "保存先を開く", "ウィンドウを表示", "終了"]


def icon_menu(icon, choice=None):
    """Opens the icon's menu by a click of the right button, then clicks the item `choice` (one
    of TRAY_MENU) with the mouse, as a person does: the keyboard stays with the window that
    shows the icon under Wine. The menu's items are rows of one height."""
    left, top, right, bottom = icon.rect
    xdotool("mousemove", (left + right) // 2, (top + bottom) // 2, "click", "3")
    shown = []
    wait_for(lambda: shown.append(run([LAUNCHER, PROBE, "--menu"], capture_output=True,
                                      text=True).stdout.split()) or shown[-1], "the icon's menu")
    if choice is None:
        return
    m_left, m_top, m_right, m_bottom = map(int, shown[-1])
    row = (m_bottom - m_top) / len(TRAY_MENU)
    y = int(m_top + row * (TRAY_MENU.index(choice) + 0.5))
    xdotool("mousemove", (m_left + m_right) // 2, y, "click", "1")
    wait_for(lambda: not menu_open(), "the menu to close")


def main_window_shown():
    return bool(window_ids(CAPTION, visible_only=True))


def test_the_notification_icon_shows_the_window_and_its_menu_acts(work, clip):
    settings(work, fmt=3, target=1, auto=0)
    with Program(work) as program:
        icon = tray_icon()
        icon.click()
        wait_for(lambda: not main_window_shown(), "the window to hide")
        icon.click()
        wait_for(main_window_shown, "the window to come back")
        clip.text(b"saved from the icon's menu")
        icon_menu(icon, "今すぐ保存")
        saved(work, "e2e00.txt")
        check(not program.checked_state("自動保存"), "automatic saving off at first")
        icon_menu(icon, "自動保存")
        wait_for(lambda: program.checked_state("自動保存"), "the box to follow the menu")
        program.toggle("自動保存")
        icon_menu(icon)
        screenshot("notification-icon-menu")
        program.find("保存先").click()  # a click elsewhere closes it without a choice
        wait_for(lambda: not menu_open(), "the menu to close")
        icon_menu(icon, "終了")
        wait_for(lambda: program.proc.poll() is not None, "the program to end", 20)
        wait_for(lambda: not [c for c in controls("=Wine System Tray")
                              if c.kind == "__winex11_tray_icon"], "the icon to go")


def test_the_close_box_leaves_the_icon_when_the_program_stays(work, clip):
    settings(work, fmt=3, target=1, auto=0, stay_in_tray=1)
    with Program(work) as program:
        program.focus()
        xdotool("key", "alt+F4")
        wait_for(lambda: not main_window_shown(), "the window to hide")
        check(program.proc.poll() is None, "the program still running")
        tray_icon().click()
        wait_for(main_window_shown, "the window to come back")


def test_starting_at_sign_in(work, clip):
    """オプション > Windows の起動時に開始 writes the present user's Run entry and removes it
    (`reg query` under Wine); a start as the entry says, made in another folder, takes the
    settings of the folder it names and, living in the notification area, shows only its icon."""
    settings(work, fmt=3, target=1, auto=1, stay_in_tray=1)
    elsewhere = tempfile.mkdtemp(prefix="memotray-elsewhere-")
    try:
        check(not run_entry(), f"no entry before: {run_entry()}")
        with Program(work) as program:
            program.focus()
            program.menu("alt+o", "Up", "Return")  # オプション > Windows の起動時に開始, the last
            wait_for(run_entry, "the Run entry")
        entry = run_entry()
        print(f"   after turning it on: {entry}", flush=True)
        check("/signin" in entry and windows_path(work) in entry, f"the entry: {entry}")
        with Program(elsewhere, read_controls=False, args=("/signin", windows_path(work))) as program:
            check(not main_window_shown(), "only the icon at sign-in")
            clip.text(b"after sign-in")
            with open(saved(work, "e2e00.txt"), "rb") as f:
                check(f.read() == b"after sign-in\r\n", "saved as the settings say")
            tray_icon().click()
            wait_for(main_window_shown, "the window from the icon")
            program.focus()
            program.menu("alt+o", "Up", "Return")
            wait_for(lambda: not run_entry(), "the entry to go")
        print(f"   after turning it off: {run_entry() or 'no entry'}", flush=True)
    finally:
        reg("delete", RUN_KEY, "/v", "MEMOTRAY", "/f")
        shutil.rmtree(elsewhere, ignore_errors=True)


def test_a_start_at_sign_in_whose_settings_folder_is_gone_runs_in_the_programs_folder(work,
                                                                                     clip):
    """The entry names a folder since removed: the start takes the settings beside the program
    and saves as they say, not with none in the folder the system starts programs in."""
    own = tempfile.mkdtemp(prefix="memotray-own-")
    try:
        exe = os.path.join(own, "memotray.exe")
        shutil.copy(EXE, exe)
        settings(own, fmt=3, target=1, auto=1)
        gone = windows_path(os.path.join(work, "gone"))
        with Program(work, exe=exe, args=("/signin", gone)):
            clip.text(b"the settings folder is gone")
            with open(saved(own, "e2e00.txt"), "rb") as f:
                check(f.read() == b"the settings folder is gone\r\n", "saved as they say")
        check(os.listdir(work) == [], f"nothing in the system's folder: {os.listdir(work)}")
    finally:
        shutil.rmtree(own, ignore_errors=True)


def test_the_hotkey_saves_while_another_program_has_the_keyboard(work, clip):
    ctrl_shift_s = (2 | 4) << 16 | ord("S")
    settings(work, fmt=3, target=1, auto=0, hot_key=ctrl_shift_s)
    program = Program(work)
    notepad = subprocess.Popen([LAUNCHER, "notepad"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        found = []
        wait_for(lambda: found.extend(window_ids("メモ帳|Notepad", visible_only=True)) or found,
                 "Notepad")
        xdotool("windowactivate", "--sync", found[0])
        wait_for(lambda: xdotool("getwindowfocus").strip() == found[0], "Notepad's keyboard")
        clip.text(b"saved by the hotkey")
        xdotool("key", "ctrl+shift+s")
        saved(work, "e2e00.txt")
        check(xdotool("getwindowfocus").strip() == found[0], "Notepad keeps the keyboard")
    finally:
        notepad.kill()
        program.stop()
        desktop_ended()


TESTS = [f for name, f in list(globals().items()) if name.startswith("test_") and callable(f)]


def main():
    counts = {"passed": 0, "failed": 0, "skipped": 0}
    wanted = sys.argv[4:]
    for test in TESTS:
        if wanted and not any(w in test.__name__ for w in wanted):
            continue
        harness.CURRENT_TEST = test.__name__
        work = tempfile.mkdtemp(prefix="memotray-e2e-")
        clip = Clipboard()
        try:
            test(work, clip)
            counts["passed"] += 1
            print(f"e2e {test.__name__}: ok", flush=True)
        except Skip as s:
            counts["skipped"] += 1
            print(f"e2e {test.__name__}: skipped: {s}", flush=True)
        except Failure as e:
            counts["failed"] += 1
            print(f"FAILED: e2e {test.__name__}: {e}", flush=True)
        except Exception:  # an error of the test itself: where it happened
            counts["failed"] += 1
            print(f"FAILED: e2e {test.__name__}: {traceback.format_exc()}", flush=True)
        finally:
            clip.close()
            leftover_programs_ended()
            shutil.rmtree(work, ignore_errors=True)
    print(f"e2e: {counts['passed']} passed, {counts['failed']} failed, {counts['skipped']} skipped")
    return 1 if counts["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())