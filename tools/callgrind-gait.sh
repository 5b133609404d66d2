#!/usr/bin/env bash
# Instructions per evaluation of the gait node on the Horse at a walk and the Spider at a run, counted by valgrind's
# callgrind: a count that does not drift with the machine's load. Runs each fixed-evaluation benchmark twice (20 and
# 120 evaluations after the same set-up and settling), collects only inside the node's evaluation, and divides the
# difference by 100: the steady state alone. Prints the node's figure and that of its main stages.
# Usage: tools/callgrind-gait.sh [build dir, default build/default]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/default}"
BENCH="$BUILD/Binaries/QuivaraBench"
[ -x "$BENCH" ] || { echo "no benchmark binary at $BENCH (build the default preset first)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed (tools/install-deps.sh)" >&2; exit 1; }
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT

NODE='FAnimNode_QuivaraGait::EvaluateSkeletalControl_AnyThread'
for CASE in HorseWalkFixed SpiderRunFixed; do
	for N in 20 120; do
		valgrind --tool=callgrind --callgrind-out-file="$OUT/cg.$CASE.$N" --toggle-collect="$NODE*" \
			"$BENCH" --benchmark_filter="BM_QuivaraGait_$CASE/iterations:$N/" >"$OUT/log.$CASE.$N" 2>&1 \
			|| { cat "$OUT/log.$CASE.$N"; exit 1; }
		callgrind_annotate --inclusive=yes --threshold=100 "$OUT/cg.$CASE.$N" >"$OUT/annotate.$CASE.$N" 2>/dev/null
	done
	echo "$CASE"
	python3 - "$OUT/annotate.$CASE.20" "$OUT/annotate.$CASE.120" <<'PY'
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
    ("node evaluation", "FAnimNode_QuivaraGait::EvaluateSkeletalControl_AnyThread"),
    ("  body bones", "QVGait::PoseQuadrupedBody"),
    ("  legs", "FAnimNode_QuivaraGait::PoseQuadrupedLegs_AnyThread"),
    ("  output", "FAnimNode_QuivaraGait::WriteQuadrupedOutput_AnyThread"),
    ("  many-legged pose", "QVGait::EvaluateMultiLegPose"),
    ("    limbs", "QVGait::EvaluateMultiLimb"),
    ("  output conversion", "QVGait::ComposedFrameToTransform"),
    ("  RotationBetween", "QVGait::RotationBetween"),
]
for label, key in rows:
    value = per_eval(key)
    if value is not None:
        print(f"  {label:<22} {value:>10,.0f} instructions per evaluation")
PY
done
