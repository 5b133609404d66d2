#!/usr/bin/env bash
# Instructions per evaluation of the physics node on the Hero at the node's defaults, counted by valgrind's callgrind
# (tools/callgrind_steady.py: the steady state alone, a count that does not drift with the machine's load). Prints the
# node's figure and that of each solver pass.
# Usage: tools/callgrind-physics.sh [build dir, default build/default]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/default}"
BENCH="$BUILD/Binaries/QuivaraBench"
[ -x "$BENCH" ] || { echo "no benchmark binary at $BENCH (build the default preset first)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed (tools/install-deps.sh)" >&2; exit 1; }

python3 tools/callgrind_steady.py "$BENCH" 'FAnimNode_QuivaraPhysics::EvaluateSkeletalControl_AnyThread' \
	'BM_QuivaraPhysics_HeroFixed/iterations:{n}$' '' \
	'node evaluation=FAnimNode_QuivaraPhysics::EvaluateSkeletalControl_AnyThread' \
	'  pose read=FAnimNode_QuivaraPhysics::ReadAnimatedPose' \
	'  solver steps=StepChains(' \
	'    integration=QVPhysics::IntegrateChain' \
	'    rings=QVPhysics::SolveRings' \
	'    hard collision=QVPhysics::HardCollide' \
	'  output projection=QVPhysics::ProjectOutput' \
	'  write-back=FAnimNode_QuivaraPhysics::WriteBackBones'
