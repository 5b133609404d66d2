// FColor and FLinearColor: byte order, named colours, sRGB conversions.
#include "Math/Color.h"
#include "MathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(MathColorTest, ByteOrderIsBGRA)
{
	const FColor C(1, 2, 3, 4);
	EXPECT_EQ(C.DWColor(), 0x04010203u);
	const uint8* Bytes = reinterpret_cast<const uint8*>(&C);
	EXPECT_EQ(Bytes[0], 3); // B
	EXPECT_EQ(Bytes[1], 2); // G
	EXPECT_EQ(Bytes[2], 1); // R
	EXPECT_EQ(Bytes[3], 4); // A
	EXPECT_EQ(FColor(0x80FF0010u), FColor(255, 0, 16, 128));
	EXPECT_EQ(FColor(10, 20, 30).A, 255);
	EXPECT_EQ(C.ToPackedRGBA(), 0x01020304u);
	EXPECT_EQ(C.ToHex(), FString(TEXT("01020304")));
	EXPECT_EQ(C.ToString(), FString(TEXT("(R=1,G=2,B=3,A=4)")));
	EXPECT_EQ(FColor::FromHex(TEXT("#0A0B0C")), FColor(10, 11, 12, 255));
	EXPECT_EQ(FColor::FromHex(TEXT("zz")), FColor(0, 0, 0, 0));
}

TEST(MathColorTest, NamedColours)
{
	struct FCase
	{
		FColor Color;
		uint8 R, G, B, A;
	};
	const FCase Cases[] = {
		{FColor::White, 255, 255, 255, 255},
		{FColor::Black, 0, 0, 0, 255},
		{FColor::Transparent, 0, 0, 0, 0},
		{FColor::Red, 255, 0, 0, 255},
		{FColor::Green, 0, 255, 0, 255},
		{FColor::Blue, 0, 0, 255, 255},
		{FColor::Yellow, 255, 255, 0, 255},
		{FColor::Cyan, 0, 255, 255, 255},
		{FColor::Magenta, 255, 0, 255, 255},
		{FColor::Orange, 243, 156, 18, 255},
		{FColor::Purple, 169, 7, 228, 255},
		{FColor::Turquoise, 26, 188, 156, 255},
		{FColor::Silver, 189, 195, 199, 255},
		{FColor::Emerald, 46, 204, 113, 255},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Color, FColor(Case.R, Case.G, Case.B, Case.A)) << QVMathTest::Narrow(Case.Color.ToString());
	}
	EXPECT_EQ(FLinearColor::White, FLinearColor(1, 1, 1, 1));
	EXPECT_EQ(FLinearColor::Gray, FLinearColor(0.5f, 0.5f, 0.5f, 1));
	EXPECT_EQ(FLinearColor::Black, FLinearColor(0, 0, 0, 1));
	EXPECT_EQ(FLinearColor::Transparent, FLinearColor(0, 0, 0, 0));
	EXPECT_EQ(FLinearColor::Red, FLinearColor(1, 0, 0, 1));
	EXPECT_EQ(FLinearColor::Green, FLinearColor(0, 1, 0, 1));
	EXPECT_EQ(FLinearColor::Blue, FLinearColor(0, 0, 1, 1));
	EXPECT_EQ(FLinearColor::Yellow, FLinearColor(1, 1, 0, 1));
}

TEST(MathColorTest, ByteColoursDecodeThroughTheSRGBCurve)
{
	struct FCase
	{
		uint8 Byte;
		double Linear;
	};
	const FCase Cases[] = {
		{0, 0.0},
		{10, 10 / 255.0 / 12.92},
		{128, 0.21586050011389926},
		{200, 0.5775804404296506},
		{255, 1.0},
	};
	for (const FCase& Case : Cases)
	{
		const FLinearColor L(FColor(Case.Byte, Case.Byte, Case.Byte, Case.Byte));
		EXPECT_EQ(L.R, (float)Case.Linear) << (int)Case.Byte;
		EXPECT_EQ(L.G, L.R);
		EXPECT_EQ(L.A, Case.Byte * (1.0f / 255.0f)) << (int)Case.Byte;
		EXPECT_EQ(FLinearColor::FromSRGBColor(FColor(Case.Byte, 0, 0)).R, L.R);
		EXPECT_EQ(FLinearColor::sRGBToLinearTable[Case.Byte], L.R);
	}
	EXPECT_FLOAT_EQ(FColor(128, 0, 0, 255).ReinterpretAsLinear().R, 128 / 255.f);
	EXPECT_FLOAT_EQ(FLinearColor::FromPow22Color(FColor(128, 0, 0)).R, (float)std::pow(128 / 255.0, 2.2));
}

TEST(MathColorTest, EncodingBackToBytes)
{
	// Every byte survives the trip through linear and back, with and without the sRGB curve table.
	for (int32 Byte = 0; Byte < 256; ++Byte)
	{
		const FColor Original((uint8)Byte, (uint8)(255 - Byte), (uint8)Byte, (uint8)Byte);
		EXPECT_EQ(FLinearColor(Original).ToFColor(true), Original) << Byte;
		EXPECT_EQ(FLinearColor(Original).ToFColorSRGB(), Original) << Byte;
		EXPECT_EQ(Original.ReinterpretAsLinear().QuantizeRound(), Original) << Byte;
	}
	// Without sRGB: floor(c * 255.999); QuantizeRound rounds; Quantize truncates; out of range clamps.
	EXPECT_EQ(FLinearColor(0.5f, 1.5f, -1.f, 0.25f).ToFColor(false), FColor(127, 255, 0, 63));
	EXPECT_EQ(FLinearColor(0.5f, 1.5f, -1.f, 0.25f).QuantizeRound(), FColor(128, 255, 0, 64));
	EXPECT_EQ(FLinearColor(0.5f, 1.5f, -1.f, 0.25f).Quantize(), FColor(127, 255, 0, 63));
	EXPECT_EQ(FLinearColor(0.5f, 0.5f, 0.5f).ToFColor(true), FColor(188, 188, 188, 255));
}

TEST(MathColorTest, OperatorsAndHSV)
{
	EXPECT_EQ(FLinearColor(1, 2, 3, 4) * 2.f, FLinearColor(2, 4, 6, 8));
	EXPECT_EQ(FLinearColor(1, 2, 3, 4) + FLinearColor(1, 1, 1, 1), FLinearColor(2, 3, 4, 5));
	EXPECT_EQ(FLinearColor(2, -1, 3, 0.5f).GetClamped(), FLinearColor(1, 0, 1, 0.5f));
	EXPECT_EQ(FLinearColor::White.CopyWithNewOpacity(0.22f), FLinearColor(1, 1, 1, 0.22f));
	FColor Sum(200, 10, 0, 255);
	Sum += FColor(100, 10, 0, 0);
	EXPECT_EQ(Sum, FColor(255, 20, 0, 255));

	const FLinearColor Colour(0.2f, 0.6f, 0.4f, 0.5f);
	const FLinearColor HSV = Colour.LinearRGBToHSV();
	EXPECT_FLOAT_EQ(HSV.R, 150.f);
	EXPECT_FLOAT_EQ(HSV.G, 2.f / 3.f);
	EXPECT_FLOAT_EQ(HSV.B, 0.6f);
	EXPECT_TRUE(HSV.HSVToLinearRGB().Equals(Colour, 1e-6f));
	EXPECT_TRUE(FLinearColor::MakeFromHSV8(0, 255, 255).Equals(FLinearColor::Red));
	EXPECT_EQ(FLinearColor(0.5f, 0, 1, 1).ToString(), FString(TEXT("(R=0.500000,G=0.000000,B=1.000000,A=1.000000)")));
	FLinearColor Parsed;
	EXPECT_TRUE(Parsed.InitFromString(TEXT("(R=0.5,G=0.25,B=1)")));
	EXPECT_EQ(Parsed, FLinearColor(0.5f, 0.25f, 1.f, 1.f));
}
} // namespace
