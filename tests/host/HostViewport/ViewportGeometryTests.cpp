// The host viewport's scene drawing: collision geometry where it lies (and not what is disabled or
// far away), dots, captions in their colours, and skeletons with bones left out.
#include "host/Engine/AnimTestRig.h"
#include "host/HostViewport/ViewportPixels.h"

#include "Components/SkeletalMeshComponent.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostViewport/HostViewportFrame.h"

#include <gtest/gtest.h>

namespace
{
	using ViewportPixels::AnyDrawnIn;
	using ViewportPixels::DrawnNear;
	using ViewportPixels::PixelAt;

	constexpr int32 Width = 400;
	constexpr int32 Height = 200;

	TEST(HostViewportGeometry, GroundRampsAndBoxesAreDrawnWhereTheyAre)
	{
		FHostCollisionScene Scene;
		Scene.AddGround(10.0);
		// Rises 100 cm along +X from x = 0 at 30 degrees: its top edge is at (86.6, 60).
		Scene.AddRamp(FVector(0.0, 0.0, 10.0), FVector(1.0, 0.0, 0.0), 30.0, 100.0, 80.0);
		FHostCollisionPrimitive& Disabled = Scene.AddBox(FVector(-120.0, 0.0, 60.0), FVector(10.0, 10.0, 10.0));
		Disabled.bEnabled = false;
		// Beyond the drawn area.
		Scene.AddBox(FVector(5000.0, 0.0, 60.0), FVector(10.0, 10.0, 10.0));

		FHostViewportFrame Frame;
		Frame.AddCollisionGeometry(Scene, FVector(0.0, 0.0, 10.0), 200.0, 50.0);
		// Level with the ground, looking across the ramp: the ground is a line, the ramp's slope a line.
		const FHostViewportCamera Side = FHostViewportCamera::Side(FVector(0.0, 0.0, 50.0), 0.0, 200.0, 0.0);
		TArray<FColor> Pixels;
		ASSERT_TRUE(Frame.RenderPixels({ Side }, Width, Height, Pixels));
		const FVector2D SlopeMiddle = Side.Project(FVector(43.3, 0.0, 35.0), Width, Height);
		EXPECT_TRUE(DrawnNear(Pixels, Width, SlopeMiddle, FHostViewportFrame::GeometryColor));
		EXPECT_TRUE(AnyDrawnIn(Pixels, Width, (Side.Project(FVector(-150.0, 0.0, 10.0), Width, Height) - FVector2D(0, 1)).IntPoint(),
			(Side.Project(FVector(-150.0, 0.0, 10.0), Width, Height) + FVector2D(0, 1)).IntPoint()));
		// Above the ramp and where the disabled box would be, nothing.
		EXPECT_FALSE(AnyDrawnIn(Pixels, Width, Side.Project(FVector(20.0, 0.0, 75.0), Width, Height).IntPoint() - FIntPoint(3, 3),
			Side.Project(FVector(20.0, 0.0, 75.0), Width, Height).IntPoint() + FIntPoint(3, 3)));
		EXPECT_FALSE(AnyDrawnIn(Pixels, Width, Side.Project(FVector(-125.0, 0.0, 65.0), Width, Height).IntPoint(),
			Side.Project(FVector(-115.0, 0.0, 55.0), Width, Height).IntPoint()));

		// Only the near box draws lines above the ground: the far one is left out.
		FHostCollisionScene FarOnly;
		FarOnly.AddBox(FVector(5000.0, 0.0, 60.0), FVector(10.0, 10.0, 10.0));
		FHostViewportFrame Far;
		Far.AddCollisionGeometry(FarOnly, FVector::ZeroVector, 200.0);
		EXPECT_EQ(Far.GetLines().Num(), 0);
		FarOnly.AddBox(FVector(150.0, 0.0, 60.0), FVector(10.0, 10.0, 10.0));
		Far.AddCollisionGeometry(FarOnly, FVector::ZeroVector, 200.0);
		EXPECT_GE(Far.GetNumLines(EHostViewportLayer::Grid), 12);
	}

	TEST(HostViewportGeometry, HeightFieldCellsAreDrawnExceptAroundHoles)
	{
		FHostHeightField Field;
		Field.Origin = FVector(-100.0, -100.0, 0.0);
		Field.CellSize = 100.0;
		Field.NumX = 3;
		Field.NumY = 3;
		Field.Heights = { 0, 0, 0, 0, 40, 0, 0, 0, 0 };
		// One cell of four is a hole: the edges it shares with the others stay, its two outer edges go.
		Field.HoleCells = { false, false, false, true };
		FHostCollisionScene Scene;
		Scene.AddHeightField(Field);
		FHostViewportFrame Frame;
		Frame.AddCollisionGeometry(Scene, FVector::ZeroVector, 300.0, 50.0);
		EXPECT_EQ(Frame.GetNumLines(EHostViewportLayer::Grid), 12 - 2);
		bool bCentreToTop = false;
		bool bOuterHoleEdge = false;
		for (const FHostViewportLine& Line : Frame.GetLines())
		{
			bCentreToTop |= Line.Start.Equals(FVector(0, 0, 40)) && Line.End.Equals(FVector(100, 0, 0));
			bOuterHoleEdge |= Line.Start.Equals(FVector(0, 100, 0)) && Line.End.Equals(FVector(100, 100, 0));
		}
		EXPECT_TRUE(bCentreToTop);
		EXPECT_FALSE(bOuterHoleEdge);
	}

	TEST(HostViewportFrame, DotsCaptionColoursAndHiddenBones)
	{
		using namespace AnimTestRig;
		USkeletalMeshComponent* Component = MakeComponent(MakeMesh());
		FHostAnimationRunner Runner;
		Runner.AddComponent(Component);
		Runner.Tick(1.f / 60.f);

		const FColor Red(250, 30, 30, 255);
		const FColor Green(30, 250, 30, 255);
		FHostViewportFrame Frame;
		Frame.AddSkeleton(*Component, TSet<int32>(), { Root });
		Frame.AddPoint(FVector(0, 0, 180), Green, 9.f);
		Frame.AddCaptionLine(TEXT("MMMM"), Red);
		const FHostViewportCamera Side = FHostViewportCamera::Side(FVector(0, 0, 100), 0.0, 200.0, 0.0);
		TArray<FColor> Pixels;
		ASSERT_TRUE(Frame.RenderPixels({ Side }, Width, Height, Pixels));

		// The dot is filled to its rim and no farther.
		const FVector2D Dot = Side.Project(FVector(0, 0, 180), Width, Height);
		EXPECT_EQ(PixelAt(Pixels, Width, Dot), Green);
		EXPECT_EQ(PixelAt(Pixels, Width, Dot + FVector2D(2, 2)), Green);
		EXPECT_EQ(PixelAt(Pixels, Width, Dot + FVector2D(7, 0)), FHostViewportFrame::BackgroundColor);
		// The caption in its colour.
		bool bRedCaption = false;
		for (int32 Y = 4; Y < 24; ++Y)
		{
			for (int32 X = 8; X < 60; ++X)
			{
				bRedCaption |= DrawnNear(Pixels, Width, FVector2D(X, Y), Red);
			}
		}
		EXPECT_TRUE(bRedCaption);
		// The root's line up to the pelvis is left out; the pelvis's own lines are drawn.
		const TArray<FTransform>& Pose = Component->GetComponentSpaceTransforms();
		const FVector BelowPelvis = FMath::Lerp(Pose[Root].GetTranslation(), Pose[Pelvis].GetTranslation(), 0.25);
		const FVector AbovePelvis = 0.5 * (Pose[Pelvis].GetTranslation() + Pose[Spine].GetTranslation());
		EXPECT_FALSE(DrawnNear(Pixels, Width, Side.Project(BelowPelvis, Width, Height), FHostViewportFrame::BoneColor));
		EXPECT_TRUE(DrawnNear(Pixels, Width, Side.Project(AbovePelvis, Width, Height), FHostViewportFrame::BoneColor));
	}
}
