// The host viewport's flat canvas: rectangles, blending, lines and aligned text land where they are
// placed, and PNGs are written (or a reason given).
#include "host/HostViewport/ViewportPixels.h"

#include "HostOnly/StringConversion.h"
#include "HostViewport/HostViewportCanvas.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Testing/ScopedTestProject.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
	using ViewportPixels::AnyDrawnIn;
	using ViewportPixels::PixelAt;

	constexpr int32 Width = 200;
	constexpr int32 Height = 100;
	const FColor Back(20, 20, 20, 255);

	TEST(HostViewportCanvas, ShapesAndTextLandWherePlaced)
	{
		FHostViewportCanvas Canvas(Width, Height, Back);
		Canvas.FillRect(10, 10, 40, 20, FColor(200, 0, 0, 255));
		// Half covered by a half-transparent blue: the overlap blends.
		Canvas.FillRect(30, 10, 40, 20, FColor(0, 0, 200, 128));
		Canvas.AddLine(FVector2D(100, 5), FVector2D(100, 45), FColor(0, 220, 0, 255), 3.f);
		Canvas.AddText(FVector2D(150, 80), TEXT("WWWW"), 14.0, FColor(255, 255, 255, 255), EHostCanvasAlign::Right);
		EXPECT_EQ(Canvas.GetNumItems(), 4);

		TArray<FColor> Pixels;
		ASSERT_TRUE(Canvas.RenderPixels(Pixels));
		ASSERT_EQ(Pixels.Num(), Width * Height);
		EXPECT_EQ(PixelAt(Pixels, Width, FVector2D(15, 15)), FColor(200, 0, 0, 255));
		const FColor Blend = PixelAt(Pixels, Width, FVector2D(40, 20));
		EXPECT_NEAR(Blend.R, 100, 3);
		EXPECT_NEAR(Blend.B, 100, 3);
		const FColor OverBack = PixelAt(Pixels, Width, FVector2D(60, 20));
		EXPECT_NEAR(OverBack.B, 110, 3);
		EXPECT_EQ(PixelAt(Pixels, Width, FVector2D(100, 25)), FColor(0, 220, 0, 255));
		EXPECT_EQ(PixelAt(Pixels, Width, FVector2D(5, 50)), Back);
		// Right-aligned text ends at its anchor.
		EXPECT_TRUE(AnyDrawnIn(Pixels, Width, FIntPoint(110, 68), FIntPoint(150, 82), Back));
		EXPECT_FALSE(AnyDrawnIn(Pixels, Width, FIntPoint(153, 60), FIntPoint(199, 99), Back));
	}

	TEST(HostViewportCanvas, WritesAPngOrSaysWhyNot)
	{
		FScopedTestProject Project;
		FHostViewportCanvas Canvas(Width, Height, Back);
		Canvas.FillRect(0, 0, 10, 10, FColor(255, 255, 255, 255));
		const FString Path = Project.GetPath(TEXT("Charts/Nested/chart.png"));
		FString Error;
		ASSERT_TRUE(Canvas.WritePng(Path, &Error)) << Error;
		TArray<uint8> Bytes;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *Path));
		ASSERT_GT(Bytes.Num(), 24);
		const uint8 Signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
		EXPECT_EQ(std::memcmp(Bytes.GetData(), Signature, 8), 0);

		ASSERT_TRUE(Project.WriteFile(TEXT("NotAFolder"), TEXT("x")));
		struct FBad
		{
			int32 CanvasWidth;
			int32 CanvasHeight;
			FString Path;
		};
		const FBad Bad[] = {
			{ 0, Height, Project.GetPath(TEXT("a.png")) },
			{ Width, -1, Project.GetPath(TEXT("b.png")) },
			{ 100000, Height, Project.GetPath(TEXT("c.png")) },
			{ Width, Height, Project.GetPath(TEXT("NotAFolder/d.png")) },
		};
		for (const FBad& Case : Bad)
		{
			Error.Reset();
			const FHostViewportCanvas BadCanvas(Case.CanvasWidth, Case.CanvasHeight, Back);
			EXPECT_FALSE(BadCanvas.WritePng(Case.Path, &Error)) << Case.Path;
			EXPECT_FALSE(Error.IsEmpty());
			EXPECT_FALSE(FPaths::FileExists(Case.Path));
			TArray<FColor> Pixels;
			EXPECT_EQ(BadCanvas.RenderPixels(Pixels), Case.CanvasWidth > 0 && Case.CanvasHeight > 0 && Case.CanvasWidth <= 8192);
		}
	}
}
