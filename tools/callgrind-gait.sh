#!/usr/bin/env bash
# Instructions per evaluation of the gait node on the Horse at a walk and the Spider at a run, counted by valgrind's
# callgrind (tools/callgrind_steady.py: the steady state alone, a count that does not drift with the machine's load).
# Prints the node's figure and that of its main stages ("-" for a stage the creature does not run).
# Usage: tools/callgrind-gait.sh [build dir, default build/default]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/default}"
BENCH="$BUILD/Binaries/QuivaraBench"
[ -x "$BENCH" ] || { echo "no benchmark binary at $BENCH (build the default preset first)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed (tools/install-deps.sh)" >&2; exit 1; }

for CASE in HorseWalkFixed SpiderRunFixed; do
	echo "$CASE"
	python3 tools/callgrind_steady.py "$BENCH" 'FAnimNode_QuivaraGait::EvaluateSkeletalControl_AnyThread' \
		"BM_QuivaraGait_$CASE/iterations:{n}/" '  ' \
		'node evaluation=FAnimNode_QuivaraGait::EvaluateSkeletalControl_AnyThread' \
		'  body bones=QVGait::PoseQuadrupedBody' \
		'  legs=FAnimNode_QuivaraGait::PoseQuadrupedLegs_AnyThread' \
		'  output=FAnimNode_QuivaraGait::WriteQuadrupedOutput_AnyThread' \
		'  many-legged pose=QVGait::EvaluateMultiLegPose' \
		'    limb reach chains=SolveFabrikChains' \
		'  RotationBetween=QVGait::RotationBetween'
done
