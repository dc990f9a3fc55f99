#!/usr/bin/env python3
"""Re-measures the instructions per frame of the guarded benchmarks under callgrind and
compares them with bench/baseline.json: fails when one grew by more than the allowed share.

Each benchmark collects one fixed stretch of frames under callgrind (bench/callgrind_window.h)
and reports its length as the counter "window_frames"."""
import json
import os
import re
import subprocess
import sys
import tempfile


def measure(binary, name):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "result.json")
        run = subprocess.run(
            ["valgrind", "--tool=callgrind", "--collect-atstart=no",
             "--callgrind-out-file=" + os.path.join(tmp, "callgrind.out"),
             binary, "--benchmark_filter=^" + re.escape(name) + "$", "--benchmark_min_time=0.01",
             "--benchmark_out=" + out, "--benchmark_out_format=json"],
            capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"bench check: {name} failed under callgrind:\n{run.stderr}")
        collected = re.search(r"Collected : (\d+)", run.stderr)
        with open(out) as f:
            results = [b for b in json.load(f)["benchmarks"] if b["name"] == name]
        if not collected or not results or "window_frames" not in results[0]:
            sys.exit(f"bench check: {name} reported no collected window")
        return int(collected.group(1)) / results[0]["window_frames"]


def main():
    root, baseline_path = sys.argv[1], sys.argv[2]
    with open(baseline_path) as f:
        baseline = json.load(f)
    allowed = baseline["allowed_growth"]
    failed = False
    for name, entry in baseline["benchmarks"].items():
        now = measure(os.path.join(root, entry["binary"]), name)
        limit = entry["instructions_per_frame"] * (1.0 + allowed)
        verdict = "ok" if now <= limit else "GREW"
        print(f"{name}: {now:,.0f} instructions per frame (baseline {entry['instructions_per_frame']:,}, "
              f"limit {limit:,.0f}) {verdict}")
        failed = failed or now > limit
    sys.exit(1 if failed else 0)


main()
