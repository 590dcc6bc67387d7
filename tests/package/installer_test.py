#!/usr/bin/python3
"""The installer as a person meets it, under Wine: the silent install (/S) puts the program, its
Start menu entry and its "Apps & features" entry in place; the installed program keeps its
settings in the user's application data whichever folder it starts in, and saves a copy;
installing again over it keeps the settings; while the program runs, install and uninstall
change nothing; the silent uninstall removes all the install put in
place with the program's sign-in entry, leaving the saved files and the settings; run by a
person, the uninstaller asks about the settings.

    installer_test.py LAUNCHER SETUP_EXE VIEWER_EXE

(the viewer's folder holds winprobe.exe, which reads the windows). The steps build on each other
and run in order; ends with "installer: N passed, N failed, N skipped".
"""
import getpass
import os
import shutil
import subprocess
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import (EXE as SETUP, LAUNCHER, RUN_KEY, VERSION, Clipboard, Program,  # noqa: E402
                     check, control, find, leftover_programs_ended, reg, run, run_entry, saved,
                     screenshot, settings, shown, wait_for)

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\MEMOTRAY"
USER = getpass.getuser()  # Wine's user is the Unix one
HOME = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", USER)
INSTALLED = os.path.join(HOME, "AppData", "Local", "Programs", "MEMOTRAY")
INSTALLED_WINDOWS = rf"C:\users\{USER}\AppData\Local\Programs\MEMOTRAY"
SETTINGS = os.path.join(HOME, "AppData", "Roaming", "MEMOTRAY", "memotray.ini")
LINK = os.path.join(HOME, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
                    "MEMOTRAY.lnk")
PROGRAM_FILES = sorted(["memotray.exe", "uninstall.exe", "README-ja.txt", "README-en.txt",
                        *(os.path.join("licenses", n) for n in [
                            "libdeflate.txt", "libjpeg-turbo.txt", "libwebp.txt",
                            "mingw-w64-runtime.txt", "zlib.txt"])])


def installed_files():
    return sorted(os.path.relpath(os.path.join(d, n), INSTALLED)
                  for d, _, names in os.walk(INSTALLED) for n in names)


def uninstall_entry():
    """The "Apps & features" entry's values by name; empty without the entry."""
    code, text = reg("query", UNINSTALL_KEY)
    if code != 0:
        return {}
    values = {}
    for line in text.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2]
    return values


def uninstallers_ended():
    """The uninstaller runs on as a copy of itself (Un.exe) from the temporary folder."""
    subprocess.run(["pkill", "-f", r"\\Un\.exe _\?="])


def remove_leftovers():
    """What an earlier run that failed half-way left in the Wine prefix."""
    leftover_programs_ended()
    uninstallers_ended()
    shutil.rmtree(INSTALLED, ignore_errors=True)
    shutil.rmtree(os.path.dirname(SETTINGS), ignore_errors=True)
    if os.path.exists(LINK):
        os.remove(LINK)
    reg("delete", UNINSTALL_KEY, "/f")
    reg("delete", RUN_KEY, "/v", "MEMOTRAY", "/f")


def install():
    done = run([LAUNCHER, SETUP, "/S"], timeout=120, stdout=subprocess.DEVNULL,
               stderr=subprocess.DEVNULL)
    check(done.returncode == 0, f"the silent install ends with {done.returncode}")


def test_the_silent_install_puts_everything_in_place(work, clip):
    install()
    check(installed_files() == PROGRAM_FILES, f"the program's folder: {installed_files()}")
    check(os.path.isfile(LINK), "the Start menu entry")
    entry = uninstall_entry()
    check(entry.get("DisplayVersion") == VERSION and entry.get("Publisher") == "MEMOTRAY project"
          and entry.get("DisplayName") == "MEMOTRAY", f"the Apps & features entry: {entry}")
    check(entry.get("InstallLocation") == INSTALLED_WINDOWS
          and entry.get("QuietUninstallString") == f'"{INSTALLED_WINDOWS}\\uninstall.exe" /S',
          f"where the entry says the program is: {entry}")
    print(f"   program: {INSTALLED_WINDOWS}: {', '.join(installed_files())}")
    print(f"   Start menu: {os.path.relpath(LINK, HOME)}; uninstall entry: {UNINSTALL_KEY}")


def test_the_installed_program_keeps_its_settings_in_the_users_own_folder(work, clip):
    """Started from its own folder as the Start menu starts it: it takes the settings from the
    user's application data, saves a copy where they say, and turns on its start at sign-in."""
    os.makedirs(os.path.dirname(SETTINGS), exist_ok=True)
    settings(work, fmt=3, target=1, auto=1, keep=1, file=SETTINGS)
    before = open(SETTINGS, "rb").read()
    exe = os.path.join(INSTALLED, "memotray.exe")
    with Program(INSTALLED, exe=exe) as program:
        clip.text(b"from the installed program")
        with open(saved(work, "e2e00.txt"), "rb") as f:
            check(f.read() == b"from the installed program\r\n", "the copy saved")
        program.focus()
        program.menu("alt+o", "Up", "Return")  # オプション > Windows の起動時に開始
        wait_for(run_entry, "the Run entry")
        program.quit()
    check(f'"{INSTALLED_WINDOWS}\\memotray.exe" /signin' in run_entry(),
          f"the entry starts the installed program: {run_entry()}")
    check(open(SETTINGS, "rb").read() != before, "the settings written back where they were read")
    check("memotray.ini" not in os.listdir(INSTALLED), "no settings file in the program's folder")


def test_installing_again_keeps_the_settings(work, clip):
    before = open(SETTINGS, "rb").read()
    install()
    check(open(SETTINGS, "rb").read() == before, "the settings file as it was")
    check(installed_files() == PROGRAM_FILES, f"the program's folder: {installed_files()}")


def test_a_running_program_holds_back_install_and_uninstall(work, clip):
    """The installed program running: the silent install ends with an error and replaces
    nothing; the silent uninstall removes nothing."""
    exe = os.path.join(INSTALLED, "memotray.exe")
    before = open(exe, "rb").read()
    with Program(INSTALLED, exe=exe):
        done = run([LAUNCHER, SETUP, "/S"], timeout=120, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        check(done.returncode == 2, f"the install ends with 2, not {done.returncode}")
        # Run in place (_?=), the uninstaller ends when it has done, and says how.
        done = run([LAUNCHER, os.path.join(INSTALLED, "uninstall.exe"), "/S",
                    f"_?={INSTALLED_WINDOWS}"], timeout=60, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        check(done.returncode == 2, f"the uninstall ends with 2, not {done.returncode}")
        check(installed_files() == PROGRAM_FILES, f"the program's folder: {installed_files()}")
        check(uninstall_entry(), "the Apps & features entry kept")
    check(open(exe, "rb").read() == before, "the program as it was")


def test_the_silent_uninstall_removes_what_the_install_put_in_place(work, clip):
    check(run_entry(), "the Run entry of the step before")
    saved_file = os.path.join(work, "kept.txt")
    open(saved_file, "w").write("a file the program saved")
    done = run([LAUNCHER, os.path.join(INSTALLED, "uninstall.exe"), "/S"], timeout=60,
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check(done.returncode == 0, f"the silent uninstall ends with {done.returncode}")
    # The uninstaller runs on from a copy of itself, so that it can remove its own file.
    wait_for(lambda: not os.path.exists(INSTALLED), "the program's folder to go", 60)
    check(not os.path.exists(LINK), "the Start menu entry gone")
    check(not uninstall_entry(), "the Apps & features entry gone")
    check(not run_entry(), f"the Run entry gone: {run_entry()}")
    check(os.path.isfile(SETTINGS), "the settings kept in the silent mode")
    check(os.path.isfile(saved_file), "the saved file untouched")
    print(f"   left: {os.path.relpath(SETTINGS, HOME)} and the saved files")


def test_the_uninstaller_asks_about_the_settings(work, clip):
    """Installed again and uninstalled by a person, it asks whether the settings go too:
    「はい」 removes them with the rest (the saved files stay whatever the answer)."""
    install()
    proc = subprocess.Popen([LAUNCHER, os.path.join(INSTALLED, "uninstall.exe")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    title = f"MEMOTRAY {VERSION} アンインストール"
    try:
        wait_for(lambda: find(title, "ｱﾝｲﾝｽﾄｰﾙ(&U)"), "the uninstaller's confirmation", 60)
        control(title, "ｱﾝｲﾝｽﾄｰﾙ(&U)").click()
        # The question's caption is the uninstaller's; its window alone has it without the
        # trailing blank.
        wait_for(lambda: find("=" + title, "はい(&Y)"), "the question about the settings", 60)
        screenshot("uninstaller-question")
        control("=" + title, "はい(&Y)").click()
        wait_for(lambda: not os.path.exists(SETTINGS), "the settings to go", 30)
        wait_for(lambda: find(title, "閉じる(&C)", "Button") and
                 find(title, "閉じる(&C)", "Button").enabled, "the uninstaller's last page", 30)
        control(title, "閉じる(&C)", "Button").click()
        wait_for(lambda: not shown(title), "the uninstaller to end", 30)
    finally:
        proc.kill()
        uninstallers_ended()
    check(not os.path.exists(os.path.dirname(SETTINGS)), "the settings' folder gone")
    check(not uninstall_entry(), "the Apps & features entry gone")
    check(os.path.isfile(os.path.join(work, "kept.txt")), "the saved file untouched")


TESTS = [f for name, f in list(globals().items()) if name.startswith("test_") and callable(f)]


def main():
    counts = {"passed": 0, "failed": 0, "skipped": 0}
    work = tempfile.mkdtemp(prefix="memotray-installer-")
    clip = Clipboard()
    remove_leftovers()
    try:
        for test in TESTS:
            try:
                test(work, clip)
                counts["passed"] += 1
                print(f"installer {test.__name__}: ok", flush=True)
            except Exception as e:  # a failure, or an error of the test itself
                counts["failed"] += 1
                what = e if type(e).__name__ == "Failure" else traceback.format_exc()
                print(f"FAILED: installer {test.__name__}: {what}", flush=True)
                break  # the steps after it stand on this one
    finally:
        clip.close()
        remove_leftovers()
        shutil.rmtree(work, ignore_errors=True)
    counts["skipped"] = len(TESTS) - counts["passed"] - counts["failed"]
    print(f"installer: {counts['passed']} passed, {counts['failed']} failed, "
          f"{counts['skipped']} skipped")
    return 1 if counts["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
