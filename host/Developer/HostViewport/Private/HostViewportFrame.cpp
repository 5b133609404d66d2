#include "HostViewport/HostViewportFrame.h"

#include "Animation/AnimInstanceProxy.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"

namespace
{
	/** Segments of a drawn circle. */
	constexpr int32 CircleSegments = 24;

	void AddCircle(FHostViewportFrame& Frame, const FVector& Center, const FVector& AxisA, const FVector& AxisB, double Radius, const FColor& Color, float Width)
	{
		FVector Previous = Center + AxisA * Radius;
		for (int32 Segment = 1; Segment <= CircleSegments; ++Segment)
		{
			const double Angle = 2.0 * UE_DOUBLE_PI * Segment / CircleSegments;
			const FVector Next = Center + (AxisA * FMath::Cos(Angle) + AxisB * FMath::Sin(Angle)) * Radius;
			Frame.AddLine(Previous, Next, Color, Width, EHostViewportLayer::Debug);
			Previous = Next;
		}
	}
}

const FColor FHostViewportFrame::GridColor(70, 74, 80, 255);
const FColor FHostViewportFrame::BoneColor(200, 200, 205, 255);
const FColor FHostViewportFrame::ChainColor(255, 150, 40, 255);
const FColor FHostViewportFrame::BackgroundColor(33, 36, 41, 255);
const FColor FHostViewportFrame::GeometryColor(118, 128, 146, 255);
const FColor FHostViewportFrame::CaptionColor(230, 230, 235, 255);

void FHostViewportFrame::AddLine(const FVector& Start, const FVector& End, const FColor& Color, float WidthPixels, EHostViewportLayer Layer)
{
	FHostViewportLine& Line = Lines.AddDefaulted_GetRef();
	Line.Start = Start;
	Line.End = End;
	Line.Color = Color;
	Line.WidthPixels = FMath::Max(WidthPixels, 1.f);
	Line.Layer = Layer;
}

void FHostViewportFrame::AddPoint(const FVector& At, const FColor& Color, float DiameterPixels, EHostViewportLayer Layer)
{
	// A line of no length with round caps renders as a dot as wide as the line.
	AddLine(At, At, Color, DiameterPixels, Layer);
}

void FHostViewportFrame::AddGroundGrid(const FVector& Center, double HalfSizeCm, double SpacingCm, double GroundZ)
{
	const double Spacing = FMath::Max(SpacingCm, 1.0);
	const int32 HalfCount = FMath::Clamp((int32)(HalfSizeCm / Spacing), 1, 200);
	const double OriginX = FMath::RoundToDouble(Center.X / Spacing) * Spacing;
	const double OriginY = FMath::RoundToDouble(Center.Y / Spacing) * Spacing;
	const double Extent = HalfCount * Spacing;
	for (int32 Step = -HalfCount; Step <= HalfCount; ++Step)
	{
		const double X = OriginX + Step * Spacing;
		const double Y = OriginY + Step * Spacing;
		// Lines through the world axes stand out, so motion over the ground reads at a glance.
		const FColor ColorX = FMath::IsNearlyZero(X) ? FColor(110, 70, 70, 255) : GridColor;
		const FColor ColorY = FMath::IsNearlyZero(Y) ? FColor(70, 110, 70, 255) : GridColor;
		AddLine(FVector(X, OriginY - Extent, GroundZ), FVector(X, OriginY + Extent, GroundZ), ColorX, 1.f, EHostViewportLayer::Grid);
		AddLine(FVector(OriginX - Extent, Y, GroundZ), FVector(OriginX + Extent, Y, GroundZ), ColorY, 1.f, EHostViewportLayer::Grid);
	}
}

void FHostViewportFrame::AddSkeleton(const USkeletalMeshComponent& Component, const TSet<int32>& HighlightedBones)
{
	AddSkeleton(Component, HighlightedBones, TSet<int32>());
}

void FHostViewportFrame::AddSkeleton(const USkeletalMeshComponent& Component, const TSet<int32>& HighlightedBones, const TSet<int32>& HiddenBones)
{
	const USkeletalMesh* Mesh = Component.GetSkeletalMeshAsset();
	const TArray<FTransform>& ComponentSpace = Component.GetComponentSpaceTransforms();
	if (Mesh == nullptr || ComponentSpace.Num() != Mesh->GetRefSkeleton().GetNum())
	{
		return;
	}
	const FReferenceSkeleton& RefSkeleton = Mesh->GetRefSkeleton();
	const FTransform& ComponentToWorld = Component.GetComponentTransform();
	for (int32 Bone = 0; Bone < ComponentSpace.Num(); ++Bone)
	{
		const int32 Parent = RefSkeleton.GetParentIndex(Bone);
		if (HiddenBones.Contains(Bone))
		{
			continue;
		}
		const FVector Joint = ComponentToWorld.TransformPosition(ComponentSpace[Bone].GetTranslation());
		const bool bHighlighted = HighlightedBones.Contains(Bone);
		if (Parent != INDEX_NONE && !HiddenBones.Contains(Parent))
		{
			const FVector ParentJoint = ComponentToWorld.TransformPosition(ComponentSpace[Parent].GetTranslation());
			if (bHighlighted)
			{
				AddLine(ParentJoint, Joint, ChainColor, 2.f, EHostViewportLayer::Chains);
			}
			else
			{
				AddLine(ParentJoint, Joint, BoneColor, 1.f, EHostViewportLayer::Bones);
			}
		}
		if (bHighlighted)
		{
			// A short cross marks each simulated joint.
			constexpr double Mark = 0.8;
			AddLine(Joint - FVector(0, 0, Mark), Joint + FVector(0, 0, Mark), ChainColor, 2.f, EHostViewportLayer::Chains);
			AddLine(Joint - FVector(0, Mark, 0), Joint + FVector(0, Mark, 0), ChainColor, 2.f, EHostViewportLayer::Chains);
		}
	}
}

void FHostViewportFrame::AddDebugItems(const TArray<FQueuedDrawDebugItem>& Items)
{
	for (const FQueuedDrawDebugItem& Item : Items)
	{
		const float Width = FMath::Max(Item.Thickness, 1.f);
		switch (Item.ItemType)
		{
		case EDrawDebugItemType::Line:
		case EDrawDebugItemType::DirectionalArrow:
			AddLine(Item.StartLoc, Item.EndLoc, Item.Color, Width, EHostViewportLayer::Debug);
			break;
		case EDrawDebugItemType::Point:
		{
			const double Half = FMath::Max((double)Item.Size, 1.0) * 0.5;
			AddLine(Item.StartLoc - FVector(Half, 0, 0), Item.StartLoc + FVector(Half, 0, 0), Item.Color, Width, EHostViewportLayer::Debug);
			AddLine(Item.StartLoc - FVector(0, Half, 0), Item.StartLoc + FVector(0, Half, 0), Item.Color, Width, EHostViewportLayer::Debug);
			AddLine(Item.StartLoc - FVector(0, 0, Half), Item.StartLoc + FVector(0, 0, Half), Item.Color, Width, EHostViewportLayer::Debug);
			break;
		}
		case EDrawDebugItemType::Sphere:
			AddCircle(*this, Item.Center, FVector(1, 0, 0), FVector(0, 1, 0), Item.Radius, Item.Color, Width);
			AddCircle(*this, Item.Center, FVector(1, 0, 0), FVector(0, 0, 1), Item.Radius, Item.Color, Width);
			AddCircle(*this, Item.Center, FVector(0, 1, 0), FVector(0, 0, 1), Item.Radius, Item.Color, Width);
			break;
		case EDrawDebugItemType::Circle:
			AddCircle(*this, Item.Center, FVector(1, 0, 0), FVector(0, 1, 0), Item.Radius, Item.Color, Width);
			break;
		default:
			// Messages, cones and coordinate frames carry nothing a line view can show faithfully.
			break;
		}
	}
}

int32 FHostViewportFrame::GetNumLines(EHostViewportLayer Layer) const
{
	int32 Count = 0;
	for (const FHostViewportLine& Line : Lines)
	{
		Count += Line.Layer == Layer ? 1 : 0;
	}
	return Count;
}

void FHostViewportFrame::Reset()
{
	Lines.Reset();
	CaptionLines.Reset();
	CaptionColors.Reset();
}
