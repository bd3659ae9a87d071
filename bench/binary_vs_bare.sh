#!/usr/bin/env bash
# Wall time of a headless run of the whole binary beside a bare program
# that computes the same picture, as the median of many runs each.
set -euo pipefail
build=${1:-build}
runs=${2:-50}
python3 - "$build" "$runs" <<'PY'
import os, statistics, subprocess, sys, time
build, runs = sys.argv[1], int(sys.argv[2])
env = dict(os.environ, VORDEL_DISPLAY="none")
def median_ms(cmd):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, env=env, check=True)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)
program = median_ms([f"{build}/app/vordel"])
bare = median_ms([f"{build}/bench/vordel_bare_picture"])
print(f"vordel (headless): {program:.2f} ms   bare picture: {bare:.2f} ms   ratio {program / bare:.2f}")
PY
