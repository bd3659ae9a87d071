#!/usr/bin/env bash
# Wall time of a headless run of the whole binary beside two yardsticks: a
# bare program with the same arithmetic and no services, and the least-work
# program (double arithmetic, the same pixels). The three are run in turn,
# round after round, so that a drift of the machine's speed falls on all
# alike; the medians and both ratios are printed. Then each one's
# instructions, start to end: the processor's count (perf stat) where the
# machine gives it, else valgrind's count of the same program.
#   bench/binary_vs_bare.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build}
rounds=${2:-50}
python3 - "$build" "$rounds" <<'PY'
import os, re, shutil, statistics, subprocess, sys, tempfile, time
build, rounds = sys.argv[1], int(sys.argv[2])
env = dict(os.environ, VORDEL_DISPLAY="none")
programs = {
    "vordel (headless)": [f"{build}/app/vordel"],
    "same arithmetic, bare": [f"{build}/bench/vordel_bare_picture"],
    "least work": [f"{build}/bench/vordel_least_work_picture"],
}


def run(command, **kwargs):
    return subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, env=env, **kwargs)


def perf_instructions(command):
    result = run(["perf", "stat", "-x,", "-e", "instructions:u", *command], stderr=subprocess.PIPE, text=True)
    for line in result.stderr.splitlines():
        fields = line.split(",")
        if len(fields) > 2 and fields[2].startswith("instructions") and fields[0].isdigit():
            return int(fields[0])
    return None


def valgrind_instructions(command):
    with tempfile.TemporaryDirectory() as folder:
        result = run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={folder}/counts", *command],
                     stderr=subprocess.PIPE, text=True)
    found = re.search(r"Collected : (\d+)", result.stderr)
    return int(found.group(1)) if found else None


def ratios(label, values, unit):
    for name, value in values.items():
        print(f"{name:24} {value:8.2f} {unit}")
    program = values["vordel (headless)"]
    print(f"{label} ratio to the same arithmetic: {program / values['same arithmetic, bare']:.2f}")
    print(f"{label} ratio to the least work:      {program / values['least work']:.2f}")


times = {name: [] for name in programs}
for _ in range(rounds):
    for name, command in programs.items():
        start = time.perf_counter()
        run(command, check=True)
        times[name].append((time.perf_counter() - start) * 1000)
ratios("wall", {name: statistics.median(values) for name, values in times.items()}, "ms")

counters = [("perf stat", perf_instructions)] if shutil.which("perf") else []
counters += [("valgrind", valgrind_instructions)] if shutil.which("valgrind") else []
for counter, count in counters:
    counts = {name: count(command) for name, command in programs.items()}
    if all(counts.values()):
        print(f"instructions, by {counter}:")
        ratios("instructions", {name: value / 1e6 for name, value in counts.items()}, "M")
        break
else:
    print("instructions: neither perf's counter nor valgrind is at hand")
PY
