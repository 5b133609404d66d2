#include "HostFbxAnimationSampler.h"

#include "HostFbx/HostFbxReader.h"

#include <assimp/anim.h>

namespace
{
	/** Longest take sampled: 10 minutes at the sampling rate keeps a hostile duration bounded. */
	constexpr double MaxTakeSeconds = 600.0;
	constexpr int32 MaxFrames = 100000;

	template <typename KeyType>
	int32 FindKeyBefore(const KeyType* Keys, uint32 NumKeys, double Tick)
	{
		// Last key at or before Tick (0 when Tick is before every key); keys are sorted by time.
		int32 Low = 0;
		int32 High = (int32)NumKeys - 1;
		while (Low < High)
		{
			const int32 Mid = (Low + High + 1) / 2;
			if (Keys[Mid].mTime <= Tick)
			{
				Low = Mid;
			}
			else
			{
				High = Mid - 1;
			}
		}
		return Low;
	}

	template <typename KeyType>
	double KeyFraction(const KeyType* Keys, uint32 NumKeys, int32 Before, double Tick)
	{
		if (Before + 1 >= (int32)NumKeys)
		{
			return 0.0;
		}
		const double Span = Keys[Before + 1].mTime - Keys[Before].mTime;
		return Span > 0.0 ? FMath::Clamp((Tick - Keys[Before].mTime) / Span, 0.0, 1.0) : 0.0;
	}

	FVector SampleVector(const aiVectorKey* Keys, uint32 NumKeys, double Tick, const FVector& Default)
	{
		if (NumKeys == 0 || Keys == nullptr)
		{
			return Default;
		}
		const int32 Before = FindKeyBefore(Keys, NumKeys, Tick);
		const FVector A(Keys[Before].mValue.x, Keys[Before].mValue.y, Keys[Before].mValue.z);
		if (Before + 1 >= (int32)NumKeys)
		{
			return A;
		}
		const FVector B(Keys[Before + 1].mValue.x, Keys[Before + 1].mValue.y, Keys[Before + 1].mValue.z);
		return A + (B - A) * KeyFraction(Keys, NumKeys, Before, Tick);
	}

	/** Column-vector rotation of a key as the engine quaternion of the same (file-space) rotation. */
	FQuat ToQuat(const aiQuaternion& Q)
	{
		return FQuat(Q.x, Q.y, Q.z, Q.w);
	}

	FQuat SampleRotation(const aiQuatKey* Keys, uint32 NumKeys, double Tick, const FQuat& Default)
	{
		if (NumKeys == 0 || Keys == nullptr)
		{
			return Default;
		}
		const int32 Before = FindKeyBefore(Keys, NumKeys, Tick);
		const FQuat A = ToQuat(Keys[Before].mValue).GetNormalized();
		if (Before + 1 >= (int32)NumKeys)
		{
			return A;
		}
		const FQuat B = ToQuat(Keys[Before + 1].mValue).GetNormalized();
		return FQuat::Slerp(A, B, KeyFraction(Keys, NumKeys, Before, Tick)).GetNormalized();
	}

	/**
	 * File-space local matrix (engine row layout) from scale, rotation and translation: a column
	 * vector is scaled, then rotated, then moved, so the row layout is S * R^T * T.
	 */
	FMatrix ComposeLocal(const FVector& Scale, const FQuat& Rotation, const FVector& Translation)
	{
		// An engine transform applies scale, rotation, translation to row vectors in that order; the
		// quaternion here is the file's rotation of column vectors, the same rotation of points.
		return FTransform(Rotation, Translation, Scale).ToMatrixWithScale();
	}

	/** The rest decomposition of a node's local matrix, for channels that lack some keys. */
	void DecomposeLocal(const aiMatrix4x4& Matrix, FVector& OutScale, FQuat& OutRotation, FVector& OutTranslation)
	{
		aiVector3D Scaling;
		aiQuaternion Rotation;
		aiVector3D Position;
		Matrix.Decompose(Scaling, Rotation, Position);
		OutScale = FVector(Scaling.x, Scaling.y, Scaling.z);
		OutRotation = ToQuat(Rotation).GetNormalized();
		OutTranslation = FVector(Position.x, Position.y, Position.z);
	}
}

namespace HostFbx::Private
{
	void SampleAnimation(const aiAnimation& Animation, const FSceneGraph& Graph,
		const FHostFbxAxisSystem& FileAxes, double FrameRate, double FallbackTicksPerSecond, FHostFbxAnimation& OutAnimation)
	{
		OutAnimation = FHostFbxAnimation();
		OutAnimation.Name = UTF8_TO_TCHAR(Animation.mName.C_Str());
		const double TicksPerSecond = (FMath::IsFinite(Animation.mTicksPerSecond) && Animation.mTicksPerSecond > 0.0) ? Animation.mTicksPerSecond : FallbackTicksPerSecond;
		// Without a declared frame rate, one frame per tick, within a sane range of rates.
		const double Rate = FMath::Clamp((FMath::IsFinite(FrameRate) && FrameRate > 0.0) ? FrameRate : TicksPerSecond, 1.0, 1000.0);
		OutAnimation.FrameRate = Rate;
		double DurationSeconds = (FMath::IsFinite(Animation.mDuration) && Animation.mDuration > 0.0) ? Animation.mDuration / TicksPerSecond : 0.0;
		DurationSeconds = FMath::Min(DurationSeconds, MaxTakeSeconds);
		const int32 NumFrames = (int32)FMath::RoundToDouble(FMath::Min(DurationSeconds * Rate, (double)(MaxFrames - 1))) + 1;
		OutAnimation.Duration = (NumFrames - 1) / Rate;

		// Channel of every node (by name), and which nodes are animated.
		const int32 NumNodes = Graph.Nodes.Num();
		TArray<const aiNodeAnim*> Channels;
		Channels.Init(nullptr, NumNodes);
		for (uint32 ChannelIndex = 0; ChannelIndex < Animation.mNumChannels; ++ChannelIndex)
		{
			const aiNodeAnim* Channel = Animation.mChannels[ChannelIndex];
			if (Channel == nullptr)
			{
				continue;
			}
			const int32 NodeIndex = Graph.FindNode(FName(UTF8_TO_TCHAR(Channel->mNodeName.C_Str())));
			if (NodeIndex != INDEX_NONE)
			{
				Channels[NodeIndex] = Channel;
			}
		}

		// A bone gets a track when a node on its path from its parent bone (the scene root for the
		// root bone) down to itself is animated.
		TArray<int32> TrackBones;
		for (int32 NodeIndex = 0; NodeIndex < NumNodes; ++NodeIndex)
		{
			const FSceneNode& Node = Graph.Nodes[NodeIndex];
			if (!Node.bIsBone)
			{
				continue;
			}
			const int32 ParentBoneNode = Graph.FindParentBoneNode(NodeIndex);
			bool bAnimated = false;
			for (int32 Up = NodeIndex; Up != INDEX_NONE && Up != ParentBoneNode; Up = Graph.Nodes[Up].Parent)
			{
				bAnimated |= Channels[Up] != nullptr;
			}
			if (bAnimated)
			{
				TrackBones.Add(NodeIndex);
			}
		}
		if (TrackBones.Num() == 0)
		{
			return;
		}

		struct FRest
		{
			FVector Scale;
			FQuat Rotation;
			FVector Translation;
		};
		TArray<FRest> Rest;
		Rest.SetNum(NumNodes);
		for (int32 NodeIndex = 0; NodeIndex < NumNodes; ++NodeIndex)
		{
			if (Channels[NodeIndex] != nullptr)
			{
				DecomposeLocal(Graph.Nodes[NodeIndex].Node->mTransformation, Rest[NodeIndex].Scale, Rest[NodeIndex].Rotation, Rest[NodeIndex].Translation);
			}
		}

		OutAnimation.TrackBoneNames.Reserve(TrackBones.Num());
		OutAnimation.TrackFrames.SetNum(TrackBones.Num());
		for (const int32 NodeIndex : TrackBones)
		{
			OutAnimation.TrackBoneNames.Add(Graph.Nodes[NodeIndex].Name);
		}
		for (TArray<FTransform>& Frames : OutAnimation.TrackFrames)
		{
			Frames.SetNum(NumFrames);
		}

		TArray<FMatrix> Globals;
		Globals.SetNum(NumNodes);
		for (int32 Frame = 0; Frame < NumFrames; ++Frame)
		{
			const double Tick = (Frame / Rate) * TicksPerSecond;
			for (int32 NodeIndex = 0; NodeIndex < NumNodes; ++NodeIndex)
			{
				const FSceneNode& Node = Graph.Nodes[NodeIndex];
				FMatrix Local = Node.Local;
				if (const aiNodeAnim* Channel = Channels[NodeIndex])
				{
					const FRest& R = Rest[NodeIndex];
					Local = ComposeLocal(
						SampleVector(Channel->mScalingKeys, Channel->mNumScalingKeys, Tick, R.Scale),
						SampleRotation(Channel->mRotationKeys, Channel->mNumRotationKeys, Tick, R.Rotation),
						SampleVector(Channel->mPositionKeys, Channel->mNumPositionKeys, Tick, R.Translation));
				}
				Globals[NodeIndex] = Node.Parent == INDEX_NONE ? Local : Local * Globals[Node.Parent];
			}
			for (int32 Track = 0; Track < TrackBones.Num(); ++Track)
			{
				const int32 NodeIndex = TrackBones[Track];
				const int32 ParentBoneNode = Graph.FindParentBoneNode(NodeIndex);
				const FMatrix Relative = ParentBoneNode == INDEX_NONE ? Globals[NodeIndex] : Globals[NodeIndex] * Globals[ParentBoneNode].Inverse();
				OutAnimation.TrackFrames[Track][Frame] = ConvertTransform(Relative, FileAxes);
			}
		}
	}
}
