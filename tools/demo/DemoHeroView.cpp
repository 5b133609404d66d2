/*
 * Draws the physics capsules, arrows and colour legend into a viewport frame, and measures how
 * deep chain joints sink into those capsules. CapsulesOf comes first: it resolves the node's
 * capsules to bone indices and final radii, and both AddCapsules and DeepestInCapsule work from
 * that list. Cloth radii go through FDemoCapsule::ClothRadiusAt in both, so the outline drawn is
 * the radius judged. The code keeps no state; the caller holds the list and the frame.
 */
#include "DemoHeroView.h"

#include "AnimNode_QuivaraPhysics.h"
#include "Components/SkeletalMeshComponent.h"
#include "DemoCharacter.h"
#include "HostViewport/HostViewportFrame.h"
#include "ReferenceSkeleton.h"

namespace
{
	/** Segments of each ring and half circle of a capsule outline. */
	constexpr int32 RingSegments = 16;
	/** Every stored reference clearance gives up this much, cm (positions are single precision). */
	constexpr double ClearanceSlack = 0.3;

	bool IsHairKind(const FString& Kind)
	{
		// Matches the whole word in either case: "Hair" passes, "hair_long" does not. A kind that
		// neither this nor IsClothKind accepts is left out of the depth measure.
		return Kind.Equals(TEXT("hair"), ESearchCase::IgnoreCase);
	}

	bool IsClothKind(const FString& Kind)
	{
		return Kind.Equals(TEXT("skirt"), ESearchCase::IgnoreCase) || Kind.Equals(TEXT("cape"), ESearchCase::IgnoreCase);
	}

	/** Two unit directions across Axis (unit), at right angles to it and to each other. */
	void AcrossAxis(const FVector& Axis, FVector& OutU, FVector& OutV)
	{
		// The helper must not be nearly parallel to Axis, or the cross product shrinks towards
		// zero and has no usable direction. An upright axis (0, 0, 1) therefore takes X, giving U
		// = (0, 1, 0) and V = (-1, 0, 0).
		const FVector Helper = FMath::Abs(Axis.Z) < 0.9 ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
		OutU = FVector::CrossProduct(Axis, Helper).GetSafeNormal();
		// Needs no normalising, since Axis and OutU are already unit length and at right angles.
		OutV = FVector::CrossProduct(Axis, OutU);
	}

	/** Fraction of the segment A-B closest to P (0 for a segment too short to have a direction). */
	double SegmentFraction(const FVector& P, const FVector& A, const FVector& B)
	{
		const FVector AB = B - A;
		const double LengthSquared = AB.SizeSquared();
		// For A = (0, 0, 0), B = (10, 0, 0) and P = (4, 3, 0) this is 40 / 100 = 0.4. The clamp
		// sends points beyond an end to that end, which gives the capsule its round caps. The
		// length test avoids dividing by zero when both ends coincide.
		return LengthSquared > 1e-12 ? FMath::Clamp(FVector::DotProduct(P - A, AB) / LengthSquared, 0.0, 1.0) : 0.0;
	}

	/**
	 * A capsule's wire outline from A to B whose radius at fraction T is RadiusAt(T): a ring at both ends and at each
	 * inner value of a profile of NumProfile values, four side lines through them, half circles over the ends.
	 */
	void AddOutline(FHostViewportFrame& Frame, const FVector& A, const FVector& B, const TFunctionRef<double(double)>& RadiusAt, int32 NumProfile)
	{
		const FColor& Color = DemoHeroView::CapsuleColor;
		const FVector AB = B - A;
		// Two joints in one place give no direction; the up axis then lets the outline still be
		// drawn as a ball.
		const FVector Axis = AB.SizeSquared() > 1e-6 ? AB.GetSafeNormal() : FVector(0.0, 0.0, 1.0);
		FVector U;
		FVector V;
		AcrossAxis(Axis, U, V);
		// At least two rings, so both ends get one and the division by NumRings - 1 is never by
		// zero. A profile of five values puts rings at 0, 0.25, 0.5, 0.75 and 1, right on its
		// values.
		const int32 NumRings = FMath::Max(NumProfile, 2);
		const FVector Across[4] = { U, V, -U, -V };
		for (int32 Ring = 0; Ring < NumRings; ++Ring)
		{
			const double T = static_cast<double>(Ring) / (NumRings - 1);
			const FVector Centre = A + AB * T;
			const double R = RadiusAt(T);
			for (int32 Step = 0; Step < RingSegments; ++Step)
			{
				const double A0 = UE_TWO_PI * Step / RingSegments;
				const double A1 = UE_TWO_PI * (Step + 1) / RingSegments;
				Frame.AddLine(Centre + (U * FMath::Cos(A0) + V * FMath::Sin(A0)) * R, Centre + (U * FMath::Cos(A1) + V * FMath::Sin(A1)) * R, Color, 1.f,
					EHostViewportLayer::Grid);
			}
			if (Ring + 1 < NumRings)
			{
				// Straight lines to the next ring match the linear blend ClothRadiusAt makes
				// between profile values. The last ring has no next one.
				const double TNext = static_cast<double>(Ring + 1) / (NumRings - 1);
				const FVector NextCentre = A + AB * TNext;
				const double RNext = RadiusAt(TNext);
				for (const FVector& Side : Across)
				{
					Frame.AddLine(Centre + Side * R, NextCentre + Side * RNext, Color, 1.f, EHostViewportLayer::Grid);
				}
			}
		}
		// Half circles over the two ends, in the planes of the axis and each across direction.
		const double RA = RadiusAt(0.0);
		// The ends are read separately because a profile may be wider at one end than at the
		// other.
		const double RB = RadiusAt(1.0);
		for (const FVector& Side : { U, V })
		{
			// The angle runs from 0 to pi in eight steps, from +Side over the tip to -Side, so U
			// and V alone cover all four side lines. Adding Axis at B and subtracting it at A
			// makes both caps bulge outwards.
			for (int32 Step = 0; Step < RingSegments / 2; ++Step)
			{
				const double A0 = UE_PI * Step / (RingSegments / 2);
				const double A1 = UE_PI * (Step + 1) / (RingSegments / 2);
				Frame.AddLine(B + (Side * FMath::Cos(A0) + Axis * FMath::Sin(A0)) * RB, B + (Side * FMath::Cos(A1) + Axis * FMath::Sin(A1)) * RB, Color, 1.f,
					EHostViewportLayer::Grid);
				Frame.AddLine(A + (Side * FMath::Cos(A0) - Axis * FMath::Sin(A0)) * RA, A + (Side * FMath::Cos(A1) - Axis * FMath::Sin(A1)) * RA, Color, 1.f,
					EHostViewportLayer::Grid);
			}
		}
	}
}

double FDemoCapsule::ClothRadiusAt(double T) const
{
	const int32 NumValues = ClothProfile.Num();
	if (NumValues < 2)
	{
		return ClothRadius;
	}
	// Position counted in profile steps: for the values 10, 14, 12 and T = 0.75, X is 1.5, so the
	// result lies halfway between 14 and 12, at 13.
	const double X = FMath::Clamp(T, 0.0, 1.0) * (NumValues - 1);
	// At T = 1 the floor would be the last value, with none after it to blend towards. The Min
	// steps back one, and the fraction of 1 then returns the last value exactly.
	const int32 Index = FMath::Min(FMath::FloorToInt32(X), NumValues - 2);
	return ClothProfile[Index] + (ClothProfile[Index + 1] - ClothProfile[Index]) * (X - Index);
}

namespace DemoHeroView
{
	// A const at namespace scope is private to its source file unless declared extern, so these
	// rely on the header's extern declarations being included above.
	const FColor CapsuleColor(95, 200, 235, 255);
	const FColor VelocityColor(250, 205, 70, 255);
	const FColor WindColor(120, 235, 150, 255);

	TArray<FDemoCapsule> CapsulesOf(const FAnimNode_QuivaraPhysics& Node, const FReferenceSkeleton& Skeleton)
	{
		TArray<FDemoCapsule> Out;
		for (const FQVCapsule& Authored : Node.Capsules)
		{
			FDemoCapsule Capsule;
			Capsule.BoneA = Skeleton.FindBoneIndex(Authored.BoneA);
			Capsule.BoneB = Skeleton.FindBoneIndex(Authored.BoneB);
			// Capsules dropped here leave no gap, so positions in the result need not match those
			// in Node.Capsules. DeepestInCapsule uses both bone indices directly on the poses and
			// depends on the missing ones being gone.
			if (!Authored.bEnabled || Capsule.BoneA == INDEX_NONE || Capsule.BoneB == INDEX_NONE)
			{
				continue;
			}
			// As the node resolves them: the global scale unless the radius is fixed, the cloth scale on cloth-only
			// capsules, and a cloth profile of two values or more in place of the plain radius for cloth.
			const double Plain = Authored.RadiusCm * (Authored.bFixedRadius ? 1.0 : Node.CapsuleRadiusScale);
			Capsule.EndUpCm = Authored.EndUpCm;
			Capsule.HairRadius = Plain;
			// With a radius of 10, a global scale of 1.2 and a cloth scale of 0.9, a capsule that
			// hair also meets gives cloth 12, a cloth-only one 10.8, and a cloth-only one with
			// fixed radius 9.
			Capsule.ClothRadius = Authored.bCollidesHair ? Plain : Plain * Node.ClothCapsuleScale;
			// Profile values are copied as they are, with neither scale applied. A single value is
			// ignored, and ClothRadiusAt then returns ClothRadius.
			if (Authored.ClothProfileCm.Num() >= 2)
			{
				for (const float Value : Authored.ClothProfileCm)
				{
					Capsule.ClothProfile.Add(Value);
				}
			}
			Capsule.bHair = Authored.bCollidesHair;
			Capsule.bCloth = Authored.bCollidesCloth;
			Out.Add(MoveTemp(Capsule));
		}
		return Out;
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
			// The lift is added after the transform, so it runs along world Z however the
			// component is turned.
			const FVector B = ToWorld.TransformPosition(Pose[Capsule.BoneB].GetTranslation()) + FVector(0.0, 0.0, Capsule.EndUpCm);
			if (Capsule.bCloth)
			{
				AddOutline(Frame, A, B, [&Capsule](double T) { return Capsule.ClothRadiusAt(T); }, Capsule.ClothProfile.Num());
			}
			// A second outline is drawn only where it can be told apart: hair 12 against cloth
			// 10.8 at an end gives two, 12 against 11.8 at both ends gives one. Only the ends are
			// compared, not the profile between them.
			if (Capsule.bHair
				&& (!Capsule.bCloth || FMath::Abs(Capsule.HairRadius - Capsule.ClothRadiusAt(0.0)) > 0.5 || FMath::Abs(Capsule.HairRadius - Capsule.ClothRadiusAt(1.0)) > 0.5))
			{
				AddOutline(Frame, A, B, [&Capsule](double) { return Capsule.HairRadius; }, 0);
			}
			Frame.AddLine(A, B, CapsuleColor, 1.f, EHostViewportLayer::Grid);
		}
	}

	void AddArrow(FHostViewportFrame& Frame, const FVector& From, const FVector& Vector, const FColor& Color)
	{
		const double Length = Vector.Size();
		// Under 1 cm a dot stands for the arrow, which also keeps the division by Length below
		// away from zero.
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
		// The head takes 35% of the arrow up to 12 cm: an arrow of 20 cm gets 7 cm, one of 100 cm
		// gets 12.
		const double Head = FMath::Min(12.0, 0.35 * Length);
		Frame.AddLine(From, To, Color, 2.5f);
		// Four barbs in two crossed planes, so the head still shows when one plane is seen edge
		// on.
		for (const FVector& Side : { U, -U, V, -V })
		{
			Frame.AddLine(To, To - Along * Head + Side * (0.5 * Head), Color, 2.5f);
		}
	}

	// The two factors are only printed here; the caller must scale the vectors it gives AddArrow
	// by the same ones for the legend to hold.
	void AddLegend(FHostViewportFrame& Frame, double SpeedSeconds, double WindCmPerUnit)
	{
		Frame.AddCaptionLine(TEXT("legend:  bones"), FHostViewportFrame::BoneColor);
		Frame.AddCaptionLine(TEXT("         simulated chains (hair, jiggle, skirt)"), FHostViewportFrame::ChainColor);
		Frame.AddCaptionLine(TEXT("         body capsules at the radius the chains meet (cloth profile where set)"), CapsuleColor);
		Frame.AddCaptionLine(FString::Printf(TEXT("         arrow: body velocity (%.2f s of travel)"), SpeedSeconds), VelocityColor);
		Frame.AddCaptionLine(FString::Printf(TEXT("         arrow: scene wind (%.1f cm per unit of strength)"), WindCmPerUnit), WindColor);
	}

	double DeepestInCapsule(const TArray<FDemoChain>& Chains, const TArray<FDemoCapsule>& Capsules, const TArray<FTransform>& Pose,
		const TArray<FTransform>& RefPose, FString* OutWhere)
	{
		// Starts at the lowest double, so any measured pair replaces it, even a clear one with
		// negative depth. If no joint meets a capsule of its kind, this value is returned and
		// OutWhere is left untouched.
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
					// The same lift goes on the reference and the current pose, so both distances
					// are measured to the same kind of axis.
					const FVector Up(0.0, 0.0, Capsule.EndUpCm);
					const FVector RefA = RefPose[Capsule.BoneA].GetTranslation();
					const FVector RefB = RefPose[Capsule.BoneB].GetTranslation() + Up;
					const FVector RefP = RefPose[Bone].GetTranslation();
					const double Reference = FVector::Dist(RefP, FMath::Lerp(RefA, RefB, SegmentFraction(RefP, RefA, RefB)));
					const FVector A = Pose[Capsule.BoneA].GetTranslation();
					const FVector B = Pose[Capsule.BoneB].GetTranslation() + Up;
					const FVector P = Pose[Bone].GetTranslation();
					const double T = SegmentFraction(P, A, B);
					const double Radius = bHair ? Capsule.HairRadius : Capsule.ClothRadiusAt(T);
					// A joint that starts out inside a capsule is not blamed for it. With radius
					// 12 and a reference distance of 10, the allowed distance is 9.7: a joint now
					// at 9 is 0.7 deep, one at 11 gives -1.3. With a reference distance of 20 the
					// radius of 12 decides. The Max stops the slack from making the distance
					// negative.
					const double Allowed = FMath::Min(Radius, FMath::Max(Reference - ClearanceSlack, 0.0));
					const double Depth = Allowed - FVector::Dist(P, FMath::Lerp(A, B, T));
					// Strictly greater, so the first of equally deep pairs is the one named.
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
			// Replaces character by character without merging: "Run, stop" becomes "run__stop".
			// Labels that need separate files must differ in more than case or punctuation.
			Result.AppendChar(FChar::IsAlnum(C) ? FChar::ToLower(C) : TEXT('_'));
		}
		return Result;
	}
}
