// FColor and FLinearColor: the named colours, the byte-to-linear tables and the conversions.

#include "Math/Color.h"

#include <cmath>

namespace
{
// The sRGB decoding curve for a byte, computed in double and stored as float.
float SRGBByteToLinear(int32 Byte)
{
	const double C = Byte / 255.0;
	return (float)(C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4));
}

void FillColorTables()
{
	for (int32 Index = 0; Index < 256; ++Index)
	{
		FLinearColor::sRGBToLinearTable[Index] = SRGBByteToLinear(Index);
		FLinearColor::Pow22OneOver255Table[Index] = (float)std::pow(Index / 255.0, 2.2);
	}
}

/** The sRGB table, filled on first use (so static initialisers elsewhere may convert colours). */
const float* GetSRGBToLinearTable()
{
	static const bool bFilled = (FillColorTables(), true);
	(void)bFilled;
	return FLinearColor::sRGBToLinearTable;
}

float SRGBEncode(float Linear)
{
	return Linear <= 0.0031308f ? Linear * 12.92f : FMath::Pow(Linear, 1.0f / 2.4f) * 1.055f - 0.055f;
}

int32 HexDigit(TCHAR C)
{
	if (C >= u'0' && C <= u'9')
	{
		return C - u'0';
	}
	if (C >= u'a' && C <= u'f')
	{
		return C - u'a' + 10;
	}
	if (C >= u'A' && C <= u'F')
	{
		return C - u'A' + 10;
	}
	return -1;
}
} // namespace

float FLinearColor::sRGBToLinearTable[256];
float FLinearColor::Pow22OneOver255Table[256];
// Filled at load too, for code that reads the tables directly.
static const float* const GColorTablesAtLoad = GetSRGBToLinearTable();

const FLinearColor FLinearColor::White(1.f, 1.f, 1.f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f);
const FLinearColor FLinearColor::Black(0, 0, 0);
const FLinearColor FLinearColor::Transparent(0, 0, 0, 0);
const FLinearColor FLinearColor::Red(1.f, 0, 0);
const FLinearColor FLinearColor::Green(0, 1.f, 0);
const FLinearColor FLinearColor::Blue(0, 0, 1.f);
const FLinearColor FLinearColor::Yellow(1.f, 1.f, 0);

const FColor FColor::White(255, 255, 255);
const FColor FColor::Black(0, 0, 0);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0);
const FColor FColor::Green(0, 255, 0);
const FColor FColor::Blue(0, 0, 255);
const FColor FColor::Yellow(255, 255, 0);
const FColor FColor::Cyan(0, 255, 255);
const FColor FColor::Magenta(255, 0, 255);
const FColor FColor::Orange(243, 156, 18);
const FColor FColor::Purple(169, 7, 228);
const FColor FColor::Turquoise(26, 188, 156);
const FColor FColor::Silver(189, 195, 199);
const FColor FColor::Emerald(46, 204, 113);

FLinearColor::FLinearColor(const FColor& Color)
{
	const float* Table = GetSRGBToLinearTable();
	R = Table[Color.R];
	G = Table[Color.G];
	B = Table[Color.B];
	A = float(Color.A) * (1.0f / 255.0f);
}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color)
{
	return FLinearColor(Color);
}

FLinearColor FLinearColor::FromPow22Color(const FColor& Color)
{
	FLinearColor LinearColor;
	LinearColor.R = (float)std::pow(Color.R / 255.0, 2.2);
	LinearColor.G = (float)std::pow(Color.G / 255.0, 2.2);
	LinearColor.B = (float)std::pow(Color.B / 255.0, 2.2);
	LinearColor.A = float(Color.A) * (1.0f / 255.0f);
	return LinearColor;
}

FLinearColor FLinearColor::CopyWithNewOpacity(float NewOpacity) const
{
	FLinearColor NewCopy = *this;
	NewCopy.A = NewOpacity;
	return NewCopy;
}

FLinearColor FLinearColor::MakeFromHSV8(uint8 H, uint8 S, uint8 V)
{
	const FLinearColor HSVColor(H * 360.0f / 255.0f, S / 255.0f, V / 255.0f);
	return HSVColor.HSVToLinearRGB();
}

FLinearColor FLinearColor::LinearRGBToHSV() const
{
	const float RGBMin = FMath::Min3(R, G, B);
	const float RGBMax = FMath::Max3(R, G, B);
	const float RGBRange = RGBMax - RGBMin;

	float Hue = 0.0f;
	if (RGBMax != RGBMin)
	{
		if (RGBMax == R)
		{
			Hue = FMath::Fmod((((G - B) / RGBRange) * 60.0f) + 360.0f, 360.0f);
		}
		else if (RGBMax == G)
		{
			Hue = (((B - R) / RGBRange) * 60.0f) + 120.0f;
		}
		else
		{
			Hue = (((R - G) / RGBRange) * 60.0f) + 240.0f;
		}
	}
	const float Saturation = (RGBMax == 0.0f ? 0.0f : RGBRange / RGBMax);
	const float Value = RGBMax;
	return FLinearColor(Hue, Saturation, Value, A);
}

FLinearColor FLinearColor::HSVToLinearRGB() const
{
	// Here R is the hue in degrees, G the saturation and B the value.
	const float Hue = R;
	const float Saturation = G;
	const float Value = B;

	const float HDiv60 = Hue / 60.0f;
	const float HDiv60Floor = std::floor(HDiv60);
	const float HDiv60Fraction = HDiv60 - HDiv60Floor;

	const float Full = Value;
	const float Min = Value * (1.0f - Saturation);
	const float Falling = Value * (1.0f - (HDiv60Fraction * Saturation));
	const float Rising = Value * (1.0f - ((1.0f - HDiv60Fraction) * Saturation));

	switch (((uint32)HDiv60Floor) % 6)
	{
		case 0: return FLinearColor(Full, Rising, Min, A);
		case 1: return FLinearColor(Falling, Full, Min, A);
		case 2: return FLinearColor(Min, Full, Rising, A);
		case 3: return FLinearColor(Min, Falling, Full, A);
		case 4: return FLinearColor(Rising, Min, Full, A);
		default: return FLinearColor(Full, Min, Falling, A);
	}
}

FColor FLinearColor::ToFColor(const bool bSRGB) const
{
	float FloatR = FMath::Clamp(R, 0.0f, 1.0f);
	float FloatG = FMath::Clamp(G, 0.0f, 1.0f);
	float FloatB = FMath::Clamp(B, 0.0f, 1.0f);
	const float FloatA = FMath::Clamp(A, 0.0f, 1.0f);

	if (bSRGB)
	{
		FloatR = SRGBEncode(FloatR);
		FloatG = SRGBEncode(FloatG);
		FloatB = SRGBEncode(FloatB);
	}

	FColor Result;
	Result.A = (uint8)FMath::FloorToInt(FloatA * 255.999f);
	Result.R = (uint8)FMath::FloorToInt(FloatR * 255.999f);
	Result.G = (uint8)FMath::FloorToInt(FloatG * 255.999f);
	Result.B = (uint8)FMath::FloorToInt(FloatB * 255.999f);
	return Result;
}

FColor FLinearColor::ToFColorSRGB() const
{
	const auto Encode = [](float Linear) -> uint8
	{
		const float Clamped = FMath::Clamp(Linear, 0.0f, 1.0f);
		return (uint8)FMath::Clamp<int32>(FMath::RoundToInt(SRGBEncode(Clamped) * 255.0f), 0, 255);
	};
	const uint8 ByteA = (uint8)FMath::Clamp<int32>(FMath::RoundToInt(FMath::Clamp(A, 0.0f, 1.0f) * 255.0f), 0, 255);
	return FColor(Encode(R), Encode(G), Encode(B), ByteA);
}

FColor FLinearColor::Quantize() const
{
	return FColor((uint8)FMath::Clamp<int32>(FMath::TruncToInt(R * 255.f), 0, 255), (uint8)FMath::Clamp<int32>(FMath::TruncToInt(G * 255.f), 0, 255),
		(uint8)FMath::Clamp<int32>(FMath::TruncToInt(B * 255.f), 0, 255), (uint8)FMath::Clamp<int32>(FMath::TruncToInt(A * 255.f), 0, 255));
}

FColor FLinearColor::QuantizeFloor() const
{
	return FColor((uint8)FMath::Clamp<int32>(FMath::FloorToInt(R * 255.f), 0, 255), (uint8)FMath::Clamp<int32>(FMath::FloorToInt(G * 255.f), 0, 255),
		(uint8)FMath::Clamp<int32>(FMath::FloorToInt(B * 255.f), 0, 255), (uint8)FMath::Clamp<int32>(FMath::FloorToInt(A * 255.f), 0, 255));
}

FColor FLinearColor::QuantizeRound() const
{
	return FColor((uint8)FMath::Clamp<int32>(FMath::RoundToInt(R * 255.f), 0, 255), (uint8)FMath::Clamp<int32>(FMath::RoundToInt(G * 255.f), 0, 255),
		(uint8)FMath::Clamp<int32>(FMath::RoundToInt(B * 255.f), 0, 255), (uint8)FMath::Clamp<int32>(FMath::RoundToInt(A * 255.f), 0, 255));
}

bool FLinearColor::InitFromString(const FString& InSourceString)
{
	R = G = B = 0.f;
	A = 1.f;
	double InR = 0, InG = 0, InB = 0, InA = 1;
	const bool bSuccessful = UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("R="), InR)
		&& UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("G="), InG)
		&& UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("B="), InB);
	if (bSuccessful)
	{
		UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("A="), InA);
		R = (float)InR;
		G = (float)InG;
		B = (float)InB;
		A = (float)InA;
	}
	return bSuccessful;
}

FColor FColor::MakeRedToGreenColorFromScalar(float Scalar)
{
	const float RedSclr = FMath::Clamp<float>((1.0f - Scalar) / 0.5f, 0.f, 1.f);
	const float GreenSclr = FMath::Clamp<float>((Scalar / 0.5f), 0.f, 1.f);
	const int32 NewR = FMath::TruncToInt(255 * RedSclr);
	const int32 NewG = FMath::TruncToInt(255 * GreenSclr);
	return FColor((uint8)NewR, (uint8)NewG, 0);
}

FColor FColor::FromHex(const FString& HexString)
{
	const TCHAR* Text = *HexString;
	if (Text == nullptr)
	{
		return FColor(ForceInit);
	}
	if (*Text == u'#')
	{
		++Text;
	}
	int32 Length = 0;
	while (Text[Length] != 0)
	{
		++Length;
	}
	if (Length != 6 && Length != 8)
	{
		return FColor(ForceInit);
	}
	uint8 Bytes[4] = {0, 0, 0, 255};
	for (int32 Index = 0; Index < Length / 2; ++Index)
	{
		const int32 High = HexDigit(Text[Index * 2]);
		const int32 Low = HexDigit(Text[Index * 2 + 1]);
		if (High < 0 || Low < 0)
		{
			return FColor(ForceInit);
		}
		Bytes[Index] = (uint8)(High * 16 + Low);
	}
	return FColor(Bytes[0], Bytes[1], Bytes[2], Bytes[3]);
}

FLinearColor FColor::ReinterpretAsLinear() const
{
	return FLinearColor(R / 255.f, G / 255.f, B / 255.f, A / 255.f);
}

bool FColor::InitFromString(const FString& InSourceString)
{
	R = G = B = 0;
	A = 255;
	double InR = 0, InG = 0, InB = 0, InA = 255;
	const bool bSuccessful = UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("R="), InR)
		&& UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("G="), InG)
		&& UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("B="), InB);
	if (bSuccessful)
	{
		UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("A="), InA);
		R = (uint8)FMath::Clamp((int32)InR, 0, 255);
		G = (uint8)FMath::Clamp((int32)InG, 0, 255);
		B = (uint8)FMath::Clamp((int32)InB, 0, 255);
		A = (uint8)FMath::Clamp((int32)InA, 0, 255);
	}
	return bSuccessful;
}
