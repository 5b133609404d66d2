// Chain discovery and capsule set-up of the physics node.
#include "AnimNode_QuivaraPhysics.h"

void FAnimNode_QuivaraPhysics::BuildChains(const FBoneContainer& RequiredBones)
{
}
