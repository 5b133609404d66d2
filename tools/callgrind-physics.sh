#!/usr/bin/env bash
# Instructions per evaluation of the physics node on the Hero at the node's defaults, counted by valgrind's callgrind:
# a count that does not drift with the machine's load. Runs the fixed-evaluation Hero benchmark twice (20 and 120
# evaluations after the same set-up and settling), collects only inside the node's evaluation, and divides the
# difference by 100: the steady state alone. Prints the node's figure and that of each solver pass.
# Usage: tools/callgrind-physics.sh [build dir, default build/default]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/default}"
BENCH="$BUILD/Binaries/QuivaraBench"
[ -x "$BENCH" ] || { echo "no benchmark binary at $BENCH (build the default preset first)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed (tools/install-deps.sh)" >&2; exit 1; }
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT

NODE='FAnimNode_QuivaraPhysics::EvaluateSkeletalControl_AnyThread'
for N in 20 120; do
	valgrind --tool=callgrind --callgrind-out-file="$OUT/cg.$N" --toggle-collect="$NODE*" \
		"$BENCH" --benchmark_filter="BM_QuivaraPhysics_HeroFixed/iterations:$N\$" >"$OUT/log.$N" 2>&1 \
		|| { cat "$OUT/log.$N"; exit 1; }
	callgrind_annotate --inclusive=yes --threshold=100 "$OUT/cg.$N" >"$OUT/annotate.$N" 2>/dev/null
done

python3 - "$OUT/annotate.20" "$OUT/annotate.120" <<'PY'
import re
import sys

def inclusive(path):
    costs = {}
    for line in open(path, errors="replace"):
        m = re.match(r"\s*([\d,]+)\s+\([^)]*\)\s+\S*?:(.*)$", line) or re.match(r"\s*([\d,]+)\s+\S*?:(.*)$", line)
        if m:
            name = m.group(2).strip()
            name = re.sub(r"\s*\[[^\]]*\]$", "", name)
            costs.setdefault(name, int(m.group(1).replace(",", "")))
    return costs

few, many = inclusive(sys.argv[1]), inclusive(sys.argv[2])
evaluations = 100

def per_eval(key):
    total = 0
    found = False
    for name in many:
        if key in name:
            found = True
            total = max(total, many[name] - few.get(name, 0))
    return total / evaluations if found else None

rows = [
    ("node evaluation", "FAnimNode_QuivaraPhysics::EvaluateSkeletalControl_AnyThread"),
    ("  pose read", "FAnimNode_QuivaraPhysics::ReadAnimatedPose"),
    ("  solver steps", "FAnimNode_QuivaraPhysics::StepChains"),
    ("    integration", "QVPhysics::IntegrateChain"),
    ("    rings", "QVPhysics::SolveRings"),
    ("    hard collision", "QVPhysics::HardCollide"),
    ("  output projection", "QVPhysics::ProjectOutput"),
    ("  write-back", "FAnimNode_QuivaraPhysics::WriteBackBones"),
]
for label, key in rows:
    value = per_eval(key)
    print(f"{label:<22} {'-' if value is None else f'{value:,.0f}':>12} instructions per evaluation")
PY
