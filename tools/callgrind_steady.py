#!/usr/bin/env python3
"""Steady-state instructions per evaluation of one benchmark case, counted by valgrind's callgrind.

Runs the fixed-evaluation benchmark twice (20 and 120 evaluations after the same set-up and settling), collects only
inside the node's evaluation, and divides the difference by 100: a count that does not drift with the machine's load.

Usage: callgrind_steady.py BENCH NODE FILTER INDENT LABEL=SYMBOL...
  FILTER is the benchmark filter with {n} for the evaluation count; INDENT prefixes every printed row.
"""
import re
import subprocess
import sys
import tempfile

FEW, MANY = 20, 120


def run(bench, node, bench_filter, n, out_dir):
    profile = f"{out_dir}/cg.{n}"
    log = f"{out_dir}/log.{n}"
    with open(log, "w") as log_file:
        done = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={profile}", f"--toggle-collect={node}*",
                               bench, f"--benchmark_filter={bench_filter.format(n=n)}"], stdout=log_file, stderr=subprocess.STDOUT)
    if done.returncode != 0:
        sys.stdout.write(open(log, errors="replace").read())
        sys.exit(1)
    annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", profile],
                               capture_output=True, text=True, errors="replace").stdout
    costs = {}
    for line in annotated.splitlines():
        m = re.match(r"\s*([\d,]+)\s+\([^)]*\)\s+\S*?:(.*)$", line) or re.match(r"\s*([\d,]+)\s+\S*?:(.*)$", line)
        if m:
            name = re.sub(r"\s*\[[^\]]*\]$", "", m.group(2).strip())
            costs.setdefault(name, int(m.group(1).replace(",", "")))
    return costs


def main():
    bench, node, bench_filter, indent = sys.argv[1:5]
    rows = [arg.split("=", 1) for arg in sys.argv[5:]]
    with tempfile.TemporaryDirectory() as out_dir:
        few = run(bench, node, bench_filter, FEW, out_dir)
        many = run(bench, node, bench_filter, MANY, out_dir)
    for label, key in rows:
        found = [many[name] - few.get(name, 0) for name in many if key in name]
        value = max(found) / (MANY - FEW) if found else None
        print(f"{indent}{label:<22} {'-' if value is None else f'{value:,.0f}':>12} instructions per evaluation")


if __name__ == "__main__":
    main()
