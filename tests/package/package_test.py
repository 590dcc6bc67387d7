#!/usr/bin/python3
"""Checks the release packages that scripts/package made, as a person who downloads one would
meet them: what the zip holds, that the program needs nothing but itself (only the system's own
DLLs, stripped, its resources inside), and that it starts from an empty folder under Wine.

    package_test.py RELEASE_DIR WINE64 [WINE32]

WINE32 is given where this machine starts 32-bit programs; without it the 32-bit package is
checked but not started. Ends with "package: N passed, N failed, N skipped".
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

RELEASE, WINE64 = sys.argv[1:3]
WINE32 = sys.argv[3] if len(sys.argv) > 3 else None
VERSION = subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                       "scripts", "version")],
                         capture_output=True, text=True, check=True).stdout.strip()
CAPTION = "MEMOTRAY Ver" + VERSION
# Every Windows has these: oleacc, oleaut32 and ole32 give screen readers the controls' names;
# advapi32 holds the registry, where the entry that starts the program at sign-in lives.
SYSTEM_DLLS = {"advapi32.dll", "comctl32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
               "ole32.dll", "oleacc.dll", "oleaut32.dll", "shell32.dll", "user32.dll"}
OBJDUMP = {"win32": "i686-w64-mingw32-objdump", "win64": "x86_64-w64-mingw32-objdump"}


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def unpacked(arch, into):
    name = f"memotray-{VERSION}-{arch}"
    with zipfile.ZipFile(os.path.join(RELEASE, name + ".zip")) as z:
        files = sorted(n for n in z.namelist() if not n.endswith("/"))
        check(files == sorted(f"{name}/{f}" for f in [
            "memotray.exe", "README-ja.txt", "README-en.txt", "licenses/zlib.txt",
            "licenses/libjpeg-turbo.txt", "licenses/libdeflate.txt", "licenses/libwebp.txt",
            "licenses/mingw-w64-runtime.txt"]),
            f"the package's files: {files}")
        z.extractall(into)
    return os.path.join(into, name)


def test_contents(arch, folder):
    exe = os.path.join(folder, "memotray.exe")
    dump = subprocess.run([OBJDUMP[arch], "-p", exe], capture_output=True, text=True).stdout
    dlls = {line.split(":")[1].strip().lower() for line in dump.splitlines() if "DLL Name" in line}
    check(dlls and dlls <= SYSTEM_DLLS, f"only the system's DLLs are imported: {sorted(dlls)}")
    check(("pei-i386" if arch == "win32" else "pei-x86-64") in
          subprocess.run([OBJDUMP[arch], "-f", exe], capture_output=True, text=True).stdout,
          "the executable's machine")
    check("large address aware" in dump.lower(),
          "the executable addresses 4 GB on a 64-bit Windows (large-address-aware)")
    symbols = subprocess.run([OBJDUMP[arch], "-t", exe], capture_output=True, text=True).stdout
    check("[" not in symbols, "the executable is stripped")
    data = open(exe, "rb").read()
    check(b"PerMonitorV2" in data and b"true/pm" in data, "the manifest declares DPI awareness")
    check(VERSION.encode("utf-16-le") in data and "MEMOTRAY".encode("utf-16-le") in data,
          "the version information")
    check(f'version="{VERSION}.0.0"'.encode() in data, "the manifest's version")
    check("MAINICON".encode("utf-16-le") in data, "the icon resource")
    for readme, needle in [("README-ja.txt", "memotray.ini"), ("README-en.txt", "memotray.ini")]:
        raw = open(os.path.join(folder, readme), "rb").read()
        check(raw.startswith(b"\xef\xbb\xbf") and b"\r\n" in raw and needle.encode() in raw,
              f"{readme}: UTF-8 with a byte-order mark, CR LF lines, where the settings are")
        first = raw[3:].split(b"\r\n")[0].decode()
        check(f"MEMOTRAY {VERSION} - " in first,
              f"{readme}: the version in its first line: {first!r}")
    zlib = open(os.path.join(folder, "licenses", "zlib.txt"), "rb").read()
    check(b"Jean-loup Gailly and Mark Adler" in zlib and b"3. This notice" in zlib, "zlib notice")
    jpeg = open(os.path.join(folder, "licenses", "libjpeg-turbo.txt"), "rb").read()
    check(b"Independent JPEG Group" in jpeg and b"BSD" in jpeg, "libjpeg-turbo notice")
    deflate = open(os.path.join(folder, "licenses", "libdeflate.txt"), "rb").read()
    check(b"Eric Biggers" in deflate and b"Permission is hereby granted" in deflate,
          "libdeflate notice")
    webp = open(os.path.join(folder, "licenses", "libwebp.txt"), "rb").read()
    check(b"Copyright (c) 2010, Google Inc." in webp and b"Additional IP Rights Grant" in webp,
          "libwebp notice and patent grant")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def test_starts_from_an_empty_folder(launcher, folder):
    check(not xdotool("search", "--name", CAPTION), "no main window of an earlier run")
    before = sorted(os.listdir(folder))
    proc = subprocess.Popen([launcher, "memotray.exe"], cwd=folder, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        end = time.time() + 60
        while time.time() < end and not xdotool("search", "--onlyvisible", "--name", CAPTION):
            check(proc.poll() is None, f"the program ended at start with {proc.returncode}")
            time.sleep(0.3)
        check(xdotool("search", "--onlyvisible", "--name", CAPTION), "the main window appears")
        check(sorted(os.listdir(folder)) == before, "starting writes nothing into its folder")
    finally:
        proc.kill()
        proc.wait()
        end = time.time() + 15
        while time.time() < end and xdotool("search", "--name", CAPTION):
            time.sleep(0.2)


def main():
    counts = {"passed": 0, "failed": 0, "skipped": 0}

    def run(name, f, *args):
        try:
            f(*args)
            counts["passed"] += 1
            print(f"package {name}: ok", flush=True)
        except Exception as e:  # a failure or an error of the check itself
            counts["failed"] += 1
            print(f"FAILED: package {name}: {e}", flush=True)

    for arch, launcher in [("win64", WINE64), ("win32", WINE32)]:
        work = tempfile.mkdtemp(prefix="memotray-package-")
        try:
            folder = unpacked(arch, work)
            run(f"{arch} contents", test_contents, arch, folder)
            if launcher:
                run(f"{arch} starts from an empty folder", test_starts_from_an_empty_folder,
                    launcher, folder)
            else:
                counts["skipped"] += 1
                print(f"package {arch} start: skipped (this machine cannot start it)")
        except Exception as e:
            counts["failed"] += 1
            print(f"FAILED: package {arch}: {e}", flush=True)
        finally:
            shutil.rmtree(work, ignore_errors=True)
    print(f"package: {counts['passed']} passed, {counts['failed']} failed, "
          f"{counts['skipped']} skipped")
    return 1 if counts["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
