#include "Animation/AnimNode_AssetPlayerBase.h"

#include "Animation/AnimationAsset.h"

void FAnimNode_AssetPlayerBase::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_Base::Initialize_AnyThread(Context);
	BlendWeight = 0.f;
}

void FAnimNode_AssetPlayerBase::Update_AnyThread(const FAnimationUpdateContext& Context)
{
	BlendWeight = Context.GetFinalBlendWeight();
	UpdateAssetPlayer(Context);
}

float FAnimNode_AssetPlayerBase::GetCurrentAssetLength() const
{
	const UAnimationAsset* Asset = GetAnimAsset();
	return Asset ? Asset->GetPlayLength() : 0.f;
}
