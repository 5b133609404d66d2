// The host viewport: cameras look where they say, lines land on the pixels they project to in
// their layer's order, skeletons and recorded debug items are drawn, and PNGs are written (or a
// reason given).
#include "host/Engine/AnimTestRig.h"
#include "host/HostViewport/ViewportPixels.h"

#include "Animation/AnimInstanceProxy.h"
#include "Components/SkeletalMeshComponent.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/StringConversion.h"
#include "HostViewport/HostViewportFrame.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Testing/ScopedTestProject.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
	constexpr int32 Width = 200;
	constexpr int32 Height = 160;
	using ViewportPixels::DrawnNear;
	using ViewportPixels::PixelAt;

	TEST(HostViewportCamera, FrontAndSideViewsOfACharacter)
	{
		// A character at the origin facing +X, 200 cm of view height on a 200 x 160 panel.
		const FVector Focus(0, 0, 100);
		struct FCase
		{
			FHostViewportCamera Camera;
			FVector Point;
			double ExpectedX;
			double ExpectedY;
		};
		const FHostViewportCamera Front = FHostViewportCamera::Front(Focus, 0.0, 200.0, 0.0);
		const FHostViewportCamera Side = FHostViewportCamera::Side(Focus, 0.0, 200.0, 0.0);
		const FHostViewportCamera TurnedSide = FHostViewportCamera::Side(Focus, 90.0, 200.0, 0.0);
		const double Scale = Height / 200.0;
		const FCase Cases[] = {
			{ Front, Focus, 100.0, 80.0 },
			// Its left hand (-Y) is on the viewer's right; its head is up.
			{ Front, Focus + FVector(0, -50, 0), 100.0 + 50 * Scale, 80.0 },
			{ Front, Focus + FVector(0, 0, 60), 100.0, 80.0 - 60 * Scale },
			// From its right side it faces screen right; depth does not move a point.
			{ Side, Focus + FVector(40, 0, 0), 100.0 + 40 * Scale, 80.0 },
			{ Side, Focus + FVector(0, 70, 0), 100.0, 80.0 },
			// Facing +Y, its front is +Y.
			{ TurnedSide, Focus + FVector(0, 40, 0), 100.0 + 40 * Scale, 80.0 },
		};
		for (const FCase& Case : Cases)
		{
			const FVector2D Pixel = Case.Camera.Project(Case.Point, Width, Height);
			EXPECT_NEAR(Pixel.X, Case.ExpectedX, 1e-9) << Case.Camera.Label << " " << Case.Point.ToString();
			EXPECT_NEAR(Pixel.Y, Case.ExpectedY, 1e-9) << Case.Camera.Label << " " << Case.Point.ToString();
		}

		// Looking down shows the ground plane as a plane: points ahead on it sit lower on screen.
		const FHostViewportCamera Down = FHostViewportCamera::Front(Focus, 0.0, 200.0, -30.0);
		EXPECT_GT(Down.Project(FVector(50, 0, 0), Width, Height).Y, Down.Project(FVector(-50, 0, 0), Width, Height).Y);
	}

	TEST(HostViewportFrame, LinesAreDrawnWhereTheyProjectInLayerOrder)
	{
		const FHostViewportCamera Camera = FHostViewportCamera::Front(FVector(0, 0, 100), 0.0, 200.0, 0.0);
		FHostViewportFrame Frame;
		const FColor Red(250, 20, 20, 255);
		const FColor Green(20, 250, 20, 255);
		// A debug line added first still covers a bone line added later on the same pixels.
		Frame.AddLine(FVector(0, -50, 100), FVector(0, 50, 100), Red, 3.f, EHostViewportLayer::Debug);
		Frame.AddLine(FVector(0, -50, 100), FVector(0, 50, 100), Green, 3.f, EHostViewportLayer::Bones);
		Frame.AddLine(FVector(0, 0, 140), FVector(0, 30, 140), Green, 3.f, EHostViewportLayer::Bones);
		Frame.AddGroundGrid(FVector::ZeroVector, 100.0, 50.0, 0.0);
		Frame.AddCaptionLine(TEXT("caption"));

		TArray<FColor> Pixels;
		ASSERT_TRUE(Frame.RenderPixels({ Camera, Camera }, Width, Height, Pixels));
		ASSERT_EQ(Pixels.Num(), 2 * Width * Height);
		for (int32 Panel = 0; Panel < 2; ++Panel)
		{
			const FVector2D Offset(Panel * Width, 0);
			EXPECT_EQ(PixelAt(Pixels, 2 * Width, Camera.Project(FVector(0, 20, 100), Width, Height) + Offset), Red);
			EXPECT_EQ(PixelAt(Pixels, 2 * Width, Camera.Project(FVector(0, 15, 140), Width, Height) + Offset), Green);
			EXPECT_EQ(PixelAt(Pixels, 2 * Width, Camera.Project(FVector(0, 0, 160), Width, Height) + Offset), FHostViewportFrame::BackgroundColor);
		}
		EXPECT_GT(Frame.GetNumLines(EHostViewportLayer::Grid), 0);
	}

	TEST(HostViewportFrame, SkeletonAndRecordedDebugItemsAreDrawn)
	{
		using namespace AnimTestRig;
		USkeletalMeshComponent* Component = MakeComponent(MakeMesh());
		FHostViewportFrame Frame;
		FHostAnimationRunner Runner;
		Runner.AddComponent(Component);
		Runner.Tick(1.f / 60.f);
		const TSet<int32> Hair = { Hair1, Hair2 };
		Frame.AddSkeleton(*Component, Hair);
		FQueuedDrawDebugItem Item;
		Item.ItemType = EDrawDebugItemType::Line;
		Item.StartLoc = FVector(0, -60, 60);
		Item.EndLoc = FVector(0, -20, 60);
		Item.Color = FColor::Cyan;
		Item.Thickness = 1.f;
		FQueuedDrawDebugItem Sphere = Item;
		Sphere.ItemType = EDrawDebugItemType::Sphere;
		Sphere.Center = FVector(0, 40, 60);
		Sphere.Radius = 10.f;
		Frame.AddDebugItems({ Item, Sphere });

		const FHostViewportCamera Camera = FHostViewportCamera::Side(FVector(0, 0, 100), 0.0, 200.0, 0.0);
		TArray<FColor> Pixels;
		ASSERT_TRUE(Frame.RenderPixels({ Camera }, Width, Height, Pixels));
		const TArray<FTransform>& Pose = Component->GetComponentSpaceTransforms();
		const auto Midpoint = [&Pose](int32 A, int32 B) { return 0.5 * (Pose[A].GetTranslation() + Pose[B].GetTranslation()); };
		// The spine in the bone colour, the hair chain highlighted.
		EXPECT_TRUE(DrawnNear(Pixels, Width, Camera.Project(Midpoint(Pelvis, Spine), Width, Height), FHostViewportFrame::BoneColor));
		EXPECT_FALSE(DrawnNear(Pixels, Width, Camera.Project(Midpoint(Pelvis, Spine), Width, Height), FHostViewportFrame::ChainColor));
		EXPECT_TRUE(DrawnNear(Pixels, Width, Camera.Project(Midpoint(Hair1, Hair2), Width, Height), FHostViewportFrame::ChainColor));
		// The debug line seen end on from the side is a dot; from the front it is a line.
		const FHostViewportCamera Front = FHostViewportCamera::Front(FVector(0, 0, 100), 0.0, 200.0, 0.0);
		ASSERT_TRUE(Frame.RenderPixels({ Front }, Width, Height, Pixels));
		EXPECT_TRUE(DrawnNear(Pixels, Width, Front.Project(FVector(0, -40, 60), Width, Height), FColor::Cyan));
		EXPECT_TRUE(DrawnNear(Pixels, Width, Front.Project(FVector(0, 50, 60), Width, Height), FColor::Cyan));
		EXPECT_FALSE(DrawnNear(Pixels, Width, Front.Project(FVector(0, -70, 60), Width, Height), FColor::Cyan));
	}

	TEST(HostViewportFrame, WritesAPngOrSaysWhyNot)
	{
		FScopedTestProject Project;
		FHostViewportFrame Frame;
		Frame.AddGroundGrid(FVector::ZeroVector);
		const FHostViewportCamera Camera;
		const FString Path = Project.GetPath(TEXT("Frames/Nested/frame.png"));
		FString Error;
		ASSERT_TRUE(Frame.WritePng(Path, { Camera, Camera, Camera }, Width, Height, &Error)) << Error;
		TArray<uint8> Bytes;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *Path));
		ASSERT_GT(Bytes.Num(), 24);
		const uint8 Signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
		EXPECT_EQ(std::memcmp(Bytes.GetData(), Signature, 8), 0);
		// The header chunk holds the size, big-endian: three panels side by side.
		const auto ReadBigEndian = [&Bytes](int32 At) { return (int32)((Bytes[At] << 24) | (Bytes[At + 1] << 16) | (Bytes[At + 2] << 8) | Bytes[At + 3]); };
		EXPECT_EQ(ReadBigEndian(16), 3 * Width);
		EXPECT_EQ(ReadBigEndian(20), Height);

		struct FBad
		{
			TArray<FHostViewportCamera> Cameras;
			int32 PanelWidth;
			int32 PanelHeight;
			FString Path;
		};
		ASSERT_TRUE(Project.WriteFile(TEXT("NotAFolder"), TEXT("x")));
		const FBad Bad[] = {
			{ {}, Width, Height, Project.GetPath(TEXT("a.png")) },
			{ { Camera }, 0, Height, Project.GetPath(TEXT("b.png")) },
			{ { Camera }, Width, -5, Project.GetPath(TEXT("c.png")) },
			{ { Camera }, 100000, Height, Project.GetPath(TEXT("d.png")) },
			{ { Camera }, Width, Height, Project.GetPath(TEXT("NotAFolder/e.png")) },
		};
		for (const FBad& Case : Bad)
		{
			Error.Reset();
			EXPECT_FALSE(Frame.WritePng(Case.Path, Case.Cameras, Case.PanelWidth, Case.PanelHeight, &Error)) << Case.Path;
			EXPECT_FALSE(Error.IsEmpty());
			EXPECT_FALSE(FPaths::FileExists(Case.Path));
		}
	}
}
