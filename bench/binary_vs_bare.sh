#!/usr/bin/env bash
# Wall time of a headless run of the whole binary beside two yardsticks: a
# bare program with the same arithmetic and no services, and the least-work
# program (double arithmetic, the same pixels). The three are run in turn,
# round after round, so that a drift of the machine's speed falls on all
# alike; the medians and both ratios are printed.
#   bench/binary_vs_bare.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build}
rounds=${2:-50}
python3 - "$build" "$rounds" <<'PY'
import os, statistics, subprocess, sys, time
build, rounds = sys.argv[1], int(sys.argv[2])
env = dict(os.environ, VORDEL_DISPLAY="none")
programs = {
    "vordel (headless)": [f"{build}/app/vordel"],
    "same arithmetic, bare": [f"{build}/bench/vordel_bare_picture"],
    "least work": [f"{build}/bench/vordel_least_work_picture"],
}
times = {name: [] for name in programs}
for _ in range(rounds):
    for name, command in programs.items():
        start = time.perf_counter()
        subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, env=env, check=True)
        times[name].append((time.perf_counter() - start) * 1000)
medians = {name: statistics.median(values) for name, values in times.items()}
for name, value in medians.items():
    print(f"{name:24} {value:6.2f} ms")
program = medians["vordel (headless)"]
print(f"ratio to the same arithmetic: {program / medians['same arithmetic, bare']:.2f}")
print(f"ratio to the least work:      {program / medians['least work']:.2f}")
PY
