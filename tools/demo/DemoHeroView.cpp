#include "DemoHeroView.h"

#include "Components/SkeletalMeshComponent.h"
#include "DemoCharacter.h"
#include "Dom/JsonObject.h"
#include "HostViewport/HostViewportFrame.h"
#include "Misc/FileHelper.h"
#include "ReferenceSkeleton.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

namespace
{
	/** Segments of each ring and half circle of a capsule outline. */
	constexpr int32 RingSegments = 16;
	/** Every stored reference clearance gives up this much, cm (positions are single precision). */
	constexpr double ClearanceSlack = 0.3;

	bool IsHairKind(const FString& Kind)
	{
		return Kind.Equals(TEXT("hair"), ESearchCase::IgnoreCase);
	}

	bool IsClothKind(const FString& Kind)
	{
		return Kind.Equals(TEXT("skirt"), ESearchCase::IgnoreCase) || Kind.Equals(TEXT("cape"), ESearchCase::IgnoreCase);
	}

	/** Distance from P to the segment A-B. */
	double SegmentDistance(const FVector& P, const FVector& A, const FVector& B)
	{
		const FVector AB = B - A;
		const double LengthSquared = AB.SizeSquared();
		const double T = LengthSquared > 1e-12 ? FMath::Clamp(FVector::DotProduct(P - A, AB) / LengthSquared, 0.0, 1.0) : 0.0;
		return FVector::Dist(P, A + AB * T);
	}

	/** Two unit directions across Axis (unit), at right angles to it and to each other. */
	void AcrossAxis(const FVector& Axis, FVector& OutU, FVector& OutV)
	{
		const FVector Helper = FMath::Abs(Axis.Z) < 0.9 ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
		OutU = FVector::CrossProduct(Axis, Helper).GetSafeNormal();
		OutV = FVector::CrossProduct(Axis, OutU);
	}
}

namespace DemoHeroView
{
	const FColor CapsuleColor(95, 200, 235, 255);
	const FColor VelocityColor(250, 205, 70, 255);
	const FColor WindColor(120, 235, 150, 255);

	bool LoadCapsules(const FString& PresetPath, const FReferenceSkeleton& Skeleton, TArray<FDemoCapsule>& OutCapsules, FString& OutError)
	{
		OutCapsules.Reset();
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *PresetPath))
		{
			OutError = FString::Printf(TEXT("cannot read the collider preset %s"), *PresetPath);
			return false;
		}
		TSharedPtr<FJsonObject> Root;
		const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Root) || !Root.IsValid() || !Root->TryGetArrayField(TEXT("capsules"), Entries))
		{
			OutError = FString::Printf(TEXT("the collider preset %s holds no capsule list"), *PresetPath);
			return false;
		}
		for (const TSharedPtr<FJsonValue>& Entry : *Entries)
		{
			const TSharedPtr<FJsonObject> Object = Entry.IsValid() ? Entry->AsObject() : nullptr;
			FString Driving;
			FString End;
			double Radius = 0.0;
			if (!Object.IsValid() || !Object->TryGetStringField(TEXT("driving_bone"), Driving) || !Object->TryGetNumberField(TEXT("radius_cm"), Radius))
			{
				continue;
			}
			FDemoCapsule Capsule;
			Capsule.BoneA = Skeleton.FindBoneIndex(FName(*Driving));
			Capsule.BoneB = Object->TryGetStringField(TEXT("end_bone"), End) ? Skeleton.FindBoneIndex(FName(*End)) : Capsule.BoneA;
			Capsule.Radius = Radius;
			const TArray<TSharedPtr<FJsonValue>>* Kinds = nullptr;
			if (Object->TryGetArrayField(TEXT("collides_with"), Kinds))
			{
				for (const TSharedPtr<FJsonValue>& Kind : *Kinds)
				{
					const FString Name = Kind.IsValid() ? Kind->AsString() : FString();
					Capsule.bHair |= IsHairKind(Name);
					Capsule.bCloth |= IsClothKind(Name) || Name.Equals(TEXT("cloth"), ESearchCase::IgnoreCase);
				}
			}
			if (Capsule.BoneA != INDEX_NONE && Capsule.BoneB != INDEX_NONE)
			{
				OutCapsules.Add(Capsule);
			}
		}
		return true;
	}

	void AddCapsules(FHostViewportFrame& Frame, const TArray<FDemoCapsule>& Capsules, const USkeletalMeshComponent& Component)
	{
		const TArray<FTransform>& Pose = Component.GetComponentSpaceTransforms();
		const FTransform& ToWorld = Component.GetComponentTransform();
		for (const FDemoCapsule& Capsule : Capsules)
		{
			if (!Pose.IsValidIndex(Capsule.BoneA) || !Pose.IsValidIndex(Capsule.BoneB))
			{
				continue;
			}
			const FVector A = ToWorld.TransformPosition(Pose[Capsule.BoneA].GetTranslation());
			const FVector B = ToWorld.TransformPosition(Pose[Capsule.BoneB].GetTranslation());
			const double R = Capsule.Radius;
			const FVector AB = B - A;
			const FVector Axis = AB.SizeSquared() > 1e-6 ? AB.GetSafeNormal() : FVector(0.0, 0.0, 1.0);
			FVector U;
			FVector V;
			AcrossAxis(Axis, U, V);
			for (int32 Step = 0; Step < RingSegments; ++Step)
			{
				// Rings round both ends of the axis.
				const double A0 = UE_TWO_PI * Step / RingSegments;
				const double A1 = UE_TWO_PI * (Step + 1) / RingSegments;
				const FVector P0 = (U * FMath::Cos(A0) + V * FMath::Sin(A0)) * R;
				const FVector P1 = (U * FMath::Cos(A1) + V * FMath::Sin(A1)) * R;
				Frame.AddLine(A + P0, A + P1, CapsuleColor, 1.f, EHostViewportLayer::Grid);
				Frame.AddLine(B + P0, B + P1, CapsuleColor, 1.f, EHostViewportLayer::Grid);
			}
			const FVector Across[4] = { U, V, -U, -V };
			for (const FVector& Side : Across)
			{
				Frame.AddLine(A + Side * R, B + Side * R, CapsuleColor, 1.f, EHostViewportLayer::Grid);
			}
			// Half circles over the two ends, in the planes of the axis and each across direction.
			for (const FVector& Side : { U, V })
			{
				for (int32 Step = 0; Step < RingSegments / 2; ++Step)
				{
					const double A0 = UE_PI * Step / (RingSegments / 2);
					const double A1 = UE_PI * (Step + 1) / (RingSegments / 2);
					Frame.AddLine(B + (Side * FMath::Cos(A0) + Axis * FMath::Sin(A0)) * R, B + (Side * FMath::Cos(A1) + Axis * FMath::Sin(A1)) * R, CapsuleColor, 1.f,
						EHostViewportLayer::Grid);
					Frame.AddLine(A + (Side * FMath::Cos(A0) - Axis * FMath::Sin(A0)) * R, A + (Side * FMath::Cos(A1) - Axis * FMath::Sin(A1)) * R, CapsuleColor, 1.f,
						EHostViewportLayer::Grid);
				}
			}
			Frame.AddLine(A, B, CapsuleColor, 1.f, EHostViewportLayer::Grid);
		}
	}

	void AddArrow(FHostViewportFrame& Frame, const FVector& From, const FVector& Vector, const FColor& Color)
	{
		const double Length = Vector.Size();
		if (Length < 1.0)
		{
			Frame.AddPoint(From, Color, 6.f);
			return;
		}
		const FVector To = From + Vector;
		const FVector Along = Vector / Length;
		FVector U;
		FVector V;
		AcrossAxis(Along, U, V);
		const double Head = FMath::Min(12.0, 0.35 * Length);
		Frame.AddLine(From, To, Color, 2.5f);
		for (const FVector& Side : { U, -U, V, -V })
		{
			Frame.AddLine(To, To - Along * Head + Side * (0.5 * Head), Color, 2.5f);
		}
	}

	void AddLegend(FHostViewportFrame& Frame, double SpeedSeconds, double WindCmPerUnit)
	{
		Frame.AddCaptionLine(TEXT("legend:  bones"), FHostViewportFrame::BoneColor);
		Frame.AddCaptionLine(TEXT("         simulated chains (hair, jiggle, skirt)"), FHostViewportFrame::ChainColor);
		Frame.AddCaptionLine(TEXT("         body capsules at their radius (collider preset)"), CapsuleColor);
		Frame.AddCaptionLine(FString::Printf(TEXT("         arrow: body velocity (%.2f s of travel)"), SpeedSeconds), VelocityColor);
		Frame.AddCaptionLine(FString::Printf(TEXT("         arrow: scene wind (%.1f cm per unit of strength)"), WindCmPerUnit), WindColor);
	}

	double DeepestInCapsule(const TArray<FDemoChain>& Chains, const TArray<FDemoCapsule>& Capsules, const TArray<FTransform>& Pose,
		const TArray<FTransform>& RefPose, FString* OutWhere)
	{
		double Deepest = -TNumericLimits<double>::Max();
		for (const FDemoChain& Chain : Chains)
		{
			const bool bHair = IsHairKind(Chain.Kind);
			const bool bCloth = IsClothKind(Chain.Kind);
			if (!bHair && !bCloth)
			{
				continue;
			}
			for (int32 Joint = 1; Joint < Chain.Bones.Num(); ++Joint)
			{
				const int32 Bone = Chain.Bones[Joint];
				for (const FDemoCapsule& Capsule : Capsules)
				{
					if (!(bHair ? Capsule.bHair : Capsule.bCloth))
					{
						continue;
					}
					const double Reference = SegmentDistance(RefPose[Bone].GetTranslation(), RefPose[Capsule.BoneA].GetTranslation(), RefPose[Capsule.BoneB].GetTranslation());
					const double Allowed = FMath::Min(Capsule.Radius, FMath::Max(Reference - ClearanceSlack, 0.0));
					const double Depth = Allowed - SegmentDistance(Pose[Bone].GetTranslation(), Pose[Capsule.BoneA].GetTranslation(), Pose[Capsule.BoneB].GetTranslation());
					if (Depth > Deepest)
					{
						Deepest = Depth;
						if (OutWhere != nullptr)
						{
							*OutWhere = FString::Printf(TEXT("%s chain joint %d"), *Chain.Kind, Joint);
						}
					}
				}
			}
		}
		return Deepest;
	}

	FString Slug(const FString& Label)
	{
		FString Result;
		for (const TCHAR C : Label)
		{
			Result.AppendChar(FChar::IsAlnum(C) ? FChar::ToLower(C) : TEXT('_'));
		}
		return Result;
	}
}
