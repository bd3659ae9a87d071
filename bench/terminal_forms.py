#!/usr/bin/env python3
"""Runs vordel_terminal_forms_bench (every picture form of the terminal,
and the project's writers beside chafa's, on the pinned picture) and
prints, for each size, each frame's bytes and CPU time (chafa's threads
counted), and the ratios of the project's kitty, braille, block and ASCII
frames to chafa's (block symbols also to chafa left the least work it can
do): bytes and CPU. The aim is every terminal frame under 15 ms of CPU.

  terminal_forms.py BUILD/bench/vordel_terminal_forms_bench tests/fixtures/picture.png
"""
import json
import subprocess
import sys

AIM_MS = 15


def medians(binary, picture):
    run = subprocess.run([binary, picture, "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true"], capture_output=True, text=True, check=True)
    found = {}
    for result in json.loads(run.stdout)["benchmarks"]:
        if result.get("aggregate_name") == "median":
            form, columns, rows = result["run_name"].split("/")[:3]
            found[(form, columns.split(":")[1] + " x " + rows.split(":")[1])] = (
                result["cpu_time"], result["bytes_per_frame"])
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    found = medians(*sys.argv[1:3])
    for (form, size), (cpu_ms, bytes_per_frame) in sorted(found.items(), key=lambda item: (item[0][1], item[0][0])):
        over = "  over the aim" if cpu_ms > AIM_MS else ""
        print(f"{size:9s} {form:14s} {bytes_per_frame / 1000:8.1f} kB {cpu_ms:7.2f} ms CPU{over}")
    # Each of chafa's ways of drawing a form: as it chooses, and with the
    # least work it can be left.
    for form in ("kitty", "braille", "blocks", "ascii"):
        for chafa in (form + "_chafa", form + "_chafa_least"):
            for (name, size), (cpu_ms, bytes_per_frame) in sorted(found.items()):
                if name == form + "_own" and (chafa, size) in found:
                    chafa_ms, chafa_bytes = found[(chafa, size)]
                    print(f"{form} at {size}: own / {chafa} = {bytes_per_frame / chafa_bytes:.3f} in bytes, "
                          f"{cpu_ms / chafa_ms:.2f} in CPU")


if __name__ == "__main__":
    main()
