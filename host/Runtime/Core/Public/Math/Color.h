// FLinearColor (linear float RGBA) and FColor (8-bit sRGB-encoded BGRA, the byte order of the
// engine on little-endian platforms).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"

struct FColor;

/** A linear, 32-bit-per-channel colour. */
struct FLinearColor
{
	float R;
	float G;
	float B;
	float A;

	/** sRGB byte value to linear, for each of the 256 values. */
	static CORE_API float sRGBToLinearTable[256];
	/** Byte value to linear with a gamma of 2.2. */
	static CORE_API float Pow22OneOver255Table[256];

	FLinearColor() = default;
	explicit constexpr FORCEINLINE FLinearColor(EForceInit) : R(0), G(0), B(0), A(0) {}
	constexpr FORCEINLINE FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
	/** The colour's channels through the sRGB table; alpha is A / 255. */
	CORE_API FLinearColor(const FColor& Color);
	explicit FLinearColor(const FVector3f& Vector) : R(Vector.X), G(Vector.Y), B(Vector.Z), A(1.0f) {}
	explicit FLinearColor(const FVector3d& Vector) : R((float)Vector.X), G((float)Vector.Y), B((float)Vector.Z), A(1.0f) {}
	explicit FLinearColor(const FVector4f& Vector) : R(Vector.X), G(Vector.Y), B(Vector.Z), A(Vector.W) {}
	explicit FLinearColor(const FVector4d& Vector) : R((float)Vector.X), G((float)Vector.Y), B((float)Vector.Z), A((float)Vector.W) {}

	/** sRGB-encoded 8-bit colour to linear (the sRGB table; alpha linear). */
	static CORE_API FLinearColor FromSRGBColor(const FColor& Color);
	/** Gamma 2.2 8-bit colour to linear. */
	static CORE_API FLinearColor FromPow22Color(const FColor& Color);

	FORCEINLINE float& Component(int32 Index) { return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A)); }
	FORCEINLINE float Component(int32 Index) const { return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A)); }

	FORCEINLINE FLinearColor operator+(const FLinearColor& ColorB) const { return FLinearColor(R + ColorB.R, G + ColorB.G, B + ColorB.B, A + ColorB.A); }
	FORCEINLINE FLinearColor& operator+=(const FLinearColor& ColorB)
	{
		R += ColorB.R;
		G += ColorB.G;
		B += ColorB.B;
		A += ColorB.A;
		return *this;
	}
	FORCEINLINE FLinearColor operator-(const FLinearColor& ColorB) const { return FLinearColor(R - ColorB.R, G - ColorB.G, B - ColorB.B, A - ColorB.A); }
	FORCEINLINE FLinearColor& operator-=(const FLinearColor& ColorB)
	{
		R -= ColorB.R;
		G -= ColorB.G;
		B -= ColorB.B;
		A -= ColorB.A;
		return *this;
	}
	FORCEINLINE FLinearColor operator*(const FLinearColor& ColorB) const { return FLinearColor(R * ColorB.R, G * ColorB.G, B * ColorB.B, A * ColorB.A); }
	FORCEINLINE FLinearColor& operator*=(const FLinearColor& ColorB)
	{
		R *= ColorB.R;
		G *= ColorB.G;
		B *= ColorB.B;
		A *= ColorB.A;
		return *this;
	}
	FORCEINLINE FLinearColor operator*(float Scalar) const { return FLinearColor(R * Scalar, G * Scalar, B * Scalar, A * Scalar); }
	FORCEINLINE FLinearColor& operator*=(float Scalar)
	{
		R *= Scalar;
		G *= Scalar;
		B *= Scalar;
		A *= Scalar;
		return *this;
	}
	FORCEINLINE FLinearColor operator/(const FLinearColor& ColorB) const { return FLinearColor(R / ColorB.R, G / ColorB.G, B / ColorB.B, A / ColorB.A); }
	FORCEINLINE FLinearColor& operator/=(const FLinearColor& ColorB)
	{
		R /= ColorB.R;
		G /= ColorB.G;
		B /= ColorB.B;
		A /= ColorB.A;
		return *this;
	}
	FORCEINLINE FLinearColor operator/(float Scalar) const
	{
		const float InvScalar = 1.0f / Scalar;
		return FLinearColor(R * InvScalar, G * InvScalar, B * InvScalar, A * InvScalar);
	}
	FORCEINLINE FLinearColor& operator/=(float Scalar)
	{
		const float InvScalar = 1.0f / Scalar;
		R *= InvScalar;
		G *= InvScalar;
		B *= InvScalar;
		A *= InvScalar;
		return *this;
	}

	/** Every channel clamped to [InMin, InMax]. */
	FORCEINLINE FLinearColor GetClamped(float InMin = 0.0f, float InMax = 1.0f) const
	{
		return FLinearColor(FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax), FMath::Clamp(A, InMin, InMax));
	}

	FORCEINLINE bool operator==(const FLinearColor& ColorB) const { return R == ColorB.R && G == ColorB.G && B == ColorB.B && A == ColorB.A; }
	FORCEINLINE bool operator!=(const FLinearColor& Other) const { return R != Other.R || G != Other.G || B != Other.B || A != Other.A; }
	FORCEINLINE bool Equals(const FLinearColor& ColorB, float Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(R - ColorB.R) < Tolerance && FMath::Abs(G - ColorB.G) < Tolerance && FMath::Abs(B - ColorB.B) < Tolerance
			&& FMath::Abs(A - ColorB.A) < Tolerance;
	}

	CORE_API FLinearColor CopyWithNewOpacity(float NewOpacity) const;

	/** From hue, saturation and value as bytes (hue 0-255 covering 0-360 degrees). */
	static CORE_API FLinearColor MakeFromHSV8(uint8 H, uint8 S, uint8 V);
	/** This colour as (hue in degrees, saturation, value, alpha). */
	CORE_API FLinearColor LinearRGBToHSV() const;
	/** This colour read as (hue in degrees, saturation, value, alpha), back to linear RGB. */
	CORE_API FLinearColor HSVToLinearRGB() const;

	/**
	 * To 8 bits. Channels are clamped to [0, 1]; with bSRGB the sRGB curve encodes R, G and B;
	 * each channel is then Floor(c * 255.999).
	 */
	CORE_API FColor ToFColor(const bool bSRGB) const;
	/** sRGB-encoded 8 bits, each channel rounded to the nearest byte. */
	CORE_API FColor ToFColorSRGB() const;
	/** Linear channels times 255, truncated and clamped to bytes (no sRGB). */
	CORE_API FColor Quantize() const;
	CORE_API FColor QuantizeFloor() const;
	/** Linear channels times 255, rounded and clamped to bytes (no sRGB). */
	CORE_API FColor QuantizeRound() const;

	/** Luminance with the weights 0.3, 0.59, 0.11. */
	FORCEINLINE float GetLuminance() const { return R * 0.3f + G * 0.59f + B * 0.11f; }
	FORCEINLINE float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
	FORCEINLINE float GetMin() const { return FMath::Min(FMath::Min(FMath::Min(R, G), B), A); }
	bool IsAlmostBlack() const
	{
		return FMath::Square(R) < UE_DELTA && FMath::Square(G) < UE_DELTA && FMath::Square(B) < UE_DELTA;
	}

	/** Euclidean distance of the four channels. */
	static FORCEINLINE float Dist(const FLinearColor& V1, const FLinearColor& V2)
	{
		return FMath::Sqrt(FMath::Square(V2.R - V1.R) + FMath::Square(V2.G - V1.G) + FMath::Square(V2.B - V1.B) + FMath::Square(V2.A - V1.A));
	}

	/** "(R=%f,G=%f,B=%f,A=%f)". */
	FString ToString() const { return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A); }
	/** Reads "R=... G=... B=... A=..." (A optional, 1 when absent); R, G and B must be present. */
	CORE_API bool InitFromString(const FString& InSourceString);

	static CORE_API const FLinearColor White;
	static CORE_API const FLinearColor Gray;
	static CORE_API const FLinearColor Black;
	static CORE_API const FLinearColor Transparent;
	static CORE_API const FLinearColor Red;
	static CORE_API const FLinearColor Green;
	static CORE_API const FLinearColor Blue;
	static CORE_API const FLinearColor Yellow;
};

FORCEINLINE FLinearColor operator*(float Scalar, const FLinearColor& Color)
{
	return Color.operator*(Scalar);
}

/** An 8-bit-per-channel colour, stored B, G, R, A (so DWColor() is 0xAARRGGBB). */
struct FColor
{
public:
	union
	{
		struct
		{
			uint8 B, G, R, A;
		};
		uint32 Bits;
	};

	FORCEINLINE uint32& DWColor() { return Bits; }
	FORCEINLINE const uint32& DWColor() const { return Bits; }

	FColor() = default;
	explicit constexpr FORCEINLINE FColor(EForceInit) : B(0), G(0), R(0), A(0) {}
	constexpr FORCEINLINE FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	/** From 0xAARRGGBB. */
	explicit FORCEINLINE FColor(uint32 InColor) : Bits(InColor) {}

	FORCEINLINE bool operator==(const FColor& C) const { return Bits == C.Bits; }
	FORCEINLINE bool operator!=(const FColor& C) const { return Bits != C.Bits; }

	/** Channel-wise sum, saturating at 255. */
	FORCEINLINE void operator+=(const FColor& C)
	{
		R = (uint8)FMath::Min((int32)R + (int32)C.R, 255);
		G = (uint8)FMath::Min((int32)G + (int32)C.G, 255);
		B = (uint8)FMath::Min((int32)B + (int32)C.B, 255);
		A = (uint8)FMath::Min((int32)A + (int32)C.A, 255);
	}

	/** Red (0) through yellow (0.5) to green (1). */
	static CORE_API FColor MakeRedToGreenColorFromScalar(float Scalar);
	/** From "RRGGBB" or "RRGGBBAA", with an optional leading '#'; black when malformed. */
	static CORE_API FColor FromHex(const FString& HexString);

	/** The bytes divided by 255, without the sRGB curve. */
	CORE_API FLinearColor ReinterpretAsLinear() const;

	FORCEINLINE FColor WithAlpha(uint8 Alpha) const { return FColor(R, G, B, Alpha); }

	/** "RRGGBBAA" in upper-case hexadecimal. */
	FString ToHex() const { return FString::Printf(TEXT("%02X%02X%02X%02X"), R, G, B, A); }
	/** "(R=%i,G=%i,B=%i,A=%i)". */
	FString ToString() const { return FString::Printf(TEXT("(R=%i,G=%i,B=%i,A=%i)"), R, G, B, A); }
	CORE_API bool InitFromString(const FString& InSourceString);

	FORCEINLINE uint32 ToPackedARGB() const { return ((uint32)A << 24) | ((uint32)R << 16) | ((uint32)G << 8) | ((uint32)B << 0); }
	FORCEINLINE uint32 ToPackedABGR() const { return ((uint32)A << 24) | ((uint32)B << 16) | ((uint32)G << 8) | ((uint32)R << 0); }
	FORCEINLINE uint32 ToPackedRGBA() const { return ((uint32)R << 24) | ((uint32)G << 16) | ((uint32)B << 8) | ((uint32)A << 0); }
	FORCEINLINE uint32 ToPackedBGRA() const { return ((uint32)B << 24) | ((uint32)G << 16) | ((uint32)R << 8) | ((uint32)A << 0); }

	static CORE_API const FColor White;
	static CORE_API const FColor Black;
	static CORE_API const FColor Transparent;
	static CORE_API const FColor Red;
	static CORE_API const FColor Green;
	static CORE_API const FColor Blue;
	static CORE_API const FColor Yellow;
	static CORE_API const FColor Cyan;
	static CORE_API const FColor Magenta;
	static CORE_API const FColor Orange;
	static CORE_API const FColor Purple;
	static CORE_API const FColor Turquoise;
	static CORE_API const FColor Silver;
	static CORE_API const FColor Emerald;
};

namespace UE
{
namespace Math
{
template <typename T>
TVector<T>::TVector(const FLinearColor& InColor) : X((T)InColor.R), Y((T)InColor.G), Z((T)InColor.B)
{
}

template <typename T>
TVector4<T>::TVector4(const FLinearColor& InColor) : X((T)InColor.R), Y((T)InColor.G), Z((T)InColor.B), W((T)InColor.A)
{
}

template <typename T>
TVector4<T>::TVector4(const FLinearColor& InColor, T InOverrideW) : X((T)InColor.R), Y((T)InColor.G), Z((T)InColor.B), W(InOverrideW)
{
}
} // namespace Math
} // namespace UE
