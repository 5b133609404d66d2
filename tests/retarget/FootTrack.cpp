/*
 * Plays an animation on a skeletal mesh frame by frame and records where both feet are, so tests
 * can compare strides as plain arrays of numbers. The overload taking a mesh and a sequence builds
 * a component with a sequence player and passes it to the component overload, which does the
 * measuring and destroys the component. A recorded height array can then be turned into step
 * times. Assets outlive the tracking and are destroyed by a separate call.
 */
#include "FootTrack.h"

#include "AnimNodes/AnimNode_SequencePlayer.h"
#include "Animation/AnimSequence.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/HostAnimInstance.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace RetargetTest
{
	FFootTrack TrackFeet(USkeletalMesh* Mesh, UAnimSequence* Sequence, int32 Frames, float DeltaSeconds)
	{
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>();
		Component->SetSkeletalMesh(Mesh);
		Component->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		FAnimNode_SequencePlayer& Player = Cast<UHostAnimInstance>(Component->GetAnimInstance())->SetPoseSource<FAnimNode_SequencePlayer>();
		Player.SetSequence(Sequence);
		return TrackFeet(Component, Frames, DeltaSeconds);
	}

	FFootTrack TrackFeet(USkeletalMeshComponent* Component, int32 Frames, float DeltaSeconds)
	{
		FFootTrack Track;
		const FReferenceSkeleton& Ref = Component->GetSkeletalMeshAsset()->GetRefSkeleton();
		const int32 Feet[2] = { Ref.FindBoneIndex(TEXT("foot_l")), Ref.FindBoneIndex(TEXT("foot_r")) };
		double RestHeight[2] = { 0.0, 0.0 };
		for (int32 Side = 0; Side < 2; ++Side)
		{
			check(Feet[Side] != INDEX_NONE);
			FTransform Global = FTransform::Identity;
			// Local poses are multiplied from the foot up to the root, child on the left, giving
			// the foot's transform in component space.
			for (int32 Bone = Feet[Side]; Bone != INDEX_NONE; Bone = Ref.GetParentIndex(Bone))
			{
				Global = Global * Ref.GetRefBonePose()[Bone];
			}
			RestHeight[Side] = Global.GetTranslation().Z;
		}
		FHostAnimationRunner Runner;
		Runner.AddComponent(Component);
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Runner.Run(1, DeltaSeconds);
			for (int32 Side = 0; Side < 2; ++Side)
			{
				const FVector Foot = Component->GetComponentSpaceTransforms()[Feet[Side]].GetTranslation();
				// Zero means the foot is at its reference height; the forward value stays
				// absolute.
				Track.Height[Side].Add(Foot.Z - RestHeight[Side]);
				Track.Forward[Side].Add(Foot.X);
			}
		}
		UE::CoreUObject::Host::DestroyObject(Component);
		return Track;
	}

	void DestroyAssetPackages(const TArray<UObject*>& Assets)
	{
		TArray<UObject*> Packages;
		for (UObject* Asset : Assets)
		{
			if (Asset)
			{
				// Assets sharing a package must not get it destroyed twice.
				Packages.AddUnique(Asset->GetPackage());
			}
		}
		for (UObject* Package : Packages)
		{
			UE::CoreUObject::Host::DestroyObject(Package);
		}
	}

	TArray<int32> LiftOffFrames(const TArray<double>& Heights, double Threshold)
	{
		TArray<int32> Frames;
		// Starts at 1 to have a previous frame: heights 0, 0.5, 0.8, 0.9 with threshold 0.5 give
		// only frame 2.
		for (int32 Frame = 1; Frame < Heights.Num(); ++Frame)
		{
			if (Heights[Frame - 1] <= Threshold && Heights[Frame] > Threshold)
			{
				Frames.Add(Frame);
			}
		}
		return Frames;
	}
}
