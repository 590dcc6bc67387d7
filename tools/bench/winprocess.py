"""The program's processes under Wine, as the benchmarks watch them."""
import os
import re
import subprocess
import time


def program_pid():
    out = subprocess.run(["pgrep", "-f", "memotray.exe"], capture_output=True, text=True).stdout
    return [int(p) for p in out.split()]


def rss_kb(pids, field="VmRSS"):
    """The largest resident size of the processes, in kB (Wine's loader and the program); with
    field "VmHWM", the largest they have had so far."""
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/status") as f:
                total = max(total, int(re.search(field + r":\s+(\d+)", f.read()).group(1)))
        except (OSError, AttributeError):
            pass
    return total


def ms_until(path, start, limit):
    """Waits until the file at `path` is there, at most `limit` seconds after `start` (a
    time.time()); the milliseconds from `start` to then."""
    while not os.path.exists(path) and time.time() - start < limit:
        time.sleep(0.001)
    return (time.time() - start) * 1000
