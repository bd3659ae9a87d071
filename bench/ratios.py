#!/usr/bin/env python3
"""Runs a Google Benchmark binary and prints the ratio of each service
benchmark to its bare counterpart (NAME_service(s) over NAME_bare)."""
import json
import subprocess
import sys

binary = sys.argv[1]
run = subprocess.run([binary, "--benchmark_format=json", "--benchmark_repetitions=5",
                      "--benchmark_report_aggregates_only=true"], capture_output=True, text=True, check=True)
times = {}
for result in json.loads(run.stdout)["benchmarks"]:
    if result.get("aggregate_name") == "median":
        times[result["run_name"]] = result["real_time"]
for name, time in sorted(times.items()):
    print(f"{name:32s} {time:12.1f} ns")
for name, time in sorted(times.items()):
    for suffix in ("_services", "_service", "_checked"):
        if name.endswith(suffix):
            base = name[: -len(suffix)] + "_bare"
            if base in times:
                print(f"{name} / {base} = {time / times[base]:.2f}")
