#!/usr/bin/env python3
"""What a waiting process costs: the share of one core it takes and how
often its threads wake, over a span of seconds. A thread that sleeps and
wakes makes one voluntary context switch; they are summed over every thread
of the process (/proc/PID/task/*/status).

  idle_cost.py PID SECONDS
      prints "CPU PERCENT % of one core, WAKE-UPS wake-ups a second"

As a module: idle_cost(pid, seconds) -> (cpu_percent, wakeups_per_second)."""

import os
import pathlib
import sys
import time


def cpu_seconds(pid):
    """CPU time of every thread, in nanoseconds where the kernel keeps
    scheduler statistics (clock ticks are too coarse for a tenth of a
    percent over seconds)."""
    total = 0.0
    for task in pathlib.Path(f"/proc/{pid}/task").iterdir():
        try:
            total += int((task / "schedstat").read_text().split()[0]) / 1e9
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total


def voluntary_switches(pid):
    total = 0
    for status in pathlib.Path(f"/proc/{pid}/task").glob("*/status"):
        try:
            for line in status.read_text().splitlines():
                if line.startswith("voluntary_ctxt_switches:"):
                    total += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total


def idle_cost(pid, seconds):
    cpu_before, switches_before, start = cpu_seconds(pid), voluntary_switches(pid), time.monotonic()
    time.sleep(seconds)
    cpu_after, switches_after, spent = cpu_seconds(pid), voluntary_switches(pid), time.monotonic() - start
    return (cpu_after - cpu_before) / spent * 100, (switches_after - switches_before) / spent


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    share, wakeups = idle_cost(int(sys.argv[1]), float(sys.argv[2]))
    print(f"{share:.2f} % of one core, {wakeups:.1f} wake-ups a second")
