// TRotator<T>: Pitch, Yaw and Roll in degrees (FRotator is the double form). Yaw turns about +Z
// from +X toward +Y, pitch about +Y raising +X toward +Z, roll about +X taking +Y toward -Z.
// Applied roll first, then pitch, then yaw.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

#include <type_traits>

namespace UE
{
namespace Math
{

template <typename T>
struct TRotator
{
	static_assert(std::is_floating_point_v<T>, "T must be floating point");

public:
	using FReal = T;

	/** Rotation about the right axis (Y), degrees; up is positive. */
	T Pitch;
	/** Rotation about the up axis (Z), degrees; right (toward +Y) is positive. */
	T Yaw;
	/** Rotation about the forward axis (X), degrees. */
	T Roll;

	static const TRotator<T> ZeroRotator;

	TRotator() = default;
	explicit constexpr FORCEINLINE TRotator(T InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
	constexpr FORCEINLINE TRotator(T InPitch, T InYaw, T InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
	explicit constexpr FORCEINLINE TRotator(EForceInit) : Pitch(0), Yaw(0), Roll(0) {}
	explicit FORCEINLINE TRotator(ENoInit) {}
	/** The rotator of a quaternion (see TQuat::Rotator). */
	explicit TRotator(const TQuat<T>& Quat);

	template <typename FArg, typename = std::enable_if_t<!std::is_same_v<T, FArg>>>
	explicit constexpr FORCEINLINE TRotator(const TRotator<FArg>& From) : Pitch((T)From.Pitch), Yaw((T)From.Yaw), Roll((T)From.Roll)
	{
	}

	FORCEINLINE TRotator<T> operator+(const TRotator<T>& R) const { return TRotator<T>(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll); }
	FORCEINLINE TRotator<T> operator-(const TRotator<T>& R) const { return TRotator<T>(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll); }
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TRotator<T> operator*(FArg Scale) const
	{
		return TRotator<T>(Pitch * (T)Scale, Yaw * (T)Scale, Roll * (T)Scale);
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TRotator<T> operator*=(FArg Scale)
	{
		Pitch = Pitch * (T)Scale;
		Yaw = Yaw * (T)Scale;
		Roll = Roll * (T)Scale;
		return *this;
	}
	FORCEINLINE TRotator<T> operator+=(const TRotator<T>& R)
	{
		Pitch += R.Pitch;
		Yaw += R.Yaw;
		Roll += R.Roll;
		return *this;
	}
	FORCEINLINE TRotator<T> operator-=(const TRotator<T>& R)
	{
		Pitch -= R.Pitch;
		Yaw -= R.Yaw;
		Roll -= R.Roll;
		return *this;
	}

	/** Exact comparison of the stored angles (no winding). */
	FORCEINLINE bool operator==(const TRotator<T>& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
	FORCEINLINE bool operator!=(const TRotator<T>& V) const { return Pitch != V.Pitch || Yaw != V.Yaw || Roll != V.Roll; }

	/** Every axis, normalised to (-180, 180], within Tolerance of 0. */
	FORCEINLINE bool IsNearlyZero(T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance
			&& FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
	}
	/** Every axis a whole number of turns (ClampAxis gives 0). */
	FORCEINLINE bool IsZero() const { return (ClampAxis(Pitch) == 0.f) && (ClampAxis(Yaw) == 0.f) && (ClampAxis(Roll) == 0.f); }
	/** The differences, normalised to (-180, 180], within Tolerance. */
	FORCEINLINE bool Equals(const TRotator<T>& R, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return (FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance) && (FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance)
			&& (FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance);
	}

	FORCEINLINE TRotator<T> Add(T DeltaPitch, T DeltaYaw, T DeltaRoll)
	{
		Yaw += DeltaYaw;
		Pitch += DeltaPitch;
		Roll += DeltaRoll;
		return *this;
	}

	/** The inverse rotation (through the quaternion). */
	TRotator<T> GetInverse() const;

	TRotator<T> GridSnap(const TRotator<T>& RotGrid) const
	{
		return TRotator<T>(FMath::GridSnap(Pitch, RotGrid.Pitch), FMath::GridSnap(Yaw, RotGrid.Yaw), FMath::GridSnap(Roll, RotGrid.Roll));
	}

	/** The rotated +X axis: (cos P cos Y, cos P sin Y, sin P). */
	TVector<T> Vector() const
	{
		const T PitchNoWinding = FMath::Fmod(Pitch, (T)360.0);
		const T YawNoWinding = FMath::Fmod(Yaw, (T)360.0);

		T CP, SP, CY, SY;
		FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(PitchNoWinding));
		FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(YawNoWinding));
		return TVector<T>(CP * CY, CP * SY, SP);
	}

	/** The same rotation as a quaternion: Yaw(Z) * Pitch(Y) * Roll(X), so roll applies first. */
	TQuat<T> Quaternion() const;

	/** (Roll, Pitch, Yaw). */
	TVector<T> Euler() const { return TVector<T>(Roll, Pitch, Yaw); }

	TVector<T> RotateVector(const TVector<T>& V) const;
	TVector<T> UnrotateVector(const TVector<T>& V) const;

	/** Every axis brought into [0, 360). */
	FORCEINLINE TRotator<T> Clamp() const { return TRotator<T>(ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)); }
	/** Every axis brought into (-180, 180]. */
	FORCEINLINE TRotator<T> GetNormalized() const
	{
		TRotator<T> Rot = *this;
		Rot.Normalize();
		return Rot;
	}
	/** Every axis brought into [0, 360). */
	FORCEINLINE TRotator<T> GetDenormalized() const
	{
		TRotator<T> Rot = *this;
		Rot.Pitch = ClampAxis(Rot.Pitch);
		Rot.Yaw = ClampAxis(Rot.Yaw);
		Rot.Roll = ClampAxis(Rot.Roll);
		return Rot;
	}
	FORCEINLINE void Normalize()
	{
		Pitch = NormalizeAxis(Pitch);
		Yaw = NormalizeAxis(Yaw);
		Roll = NormalizeAxis(Roll);
	}

	T GetComponentForAxis(EAxis::Type Axis) const
	{
		switch (Axis)
		{
			case EAxis::X: return Roll;
			case EAxis::Y: return Pitch;
			case EAxis::Z: return Yaw;
			default: return 0.f;
		}
	}
	void SetComponentForAxis(EAxis::Type Axis, T Component)
	{
		switch (Axis)
		{
			case EAxis::X: Roll = Component; break;
			case EAxis::Y: Pitch = Component; break;
			case EAxis::Z: Yaw = Component; break;
			default: break;
		}
	}

	/** Splits into whole turns (Winding) and the (-180, 180] rest (Remainder). */
	void GetWindingAndRemainder(TRotator<T>& Winding, TRotator<T>& Remainder) const
	{
		Remainder.Yaw = NormalizeAxis(Yaw);
		Winding.Yaw = Yaw - Remainder.Yaw;
		Remainder.Pitch = NormalizeAxis(Pitch);
		Winding.Pitch = Pitch - Remainder.Pitch;
		Remainder.Roll = NormalizeAxis(Roll);
		Winding.Roll = Roll - Remainder.Roll;
	}

	T GetManhattanDistance(const TRotator<T>& Rotator) const
	{
		return FMath::Abs<T>(Yaw - Rotator.Yaw) + FMath::Abs<T>(Pitch - Rotator.Pitch) + FMath::Abs<T>(Roll - Rotator.Roll);
	}
	/** (180 - Pitch, Yaw + 180, Roll + 180): the same orientation. */
	TRotator<T> GetEquivalentRotator() const { return TRotator<T>(180.0f - Pitch, Yaw + 180.0f, Roll + 180.0f); }
	void SetClosestToMe(TRotator<T>& MakeClosest) const
	{
		const TRotator<T> OtherChoice = MakeClosest.GetEquivalentRotator();
		const T FirstDiff = GetManhattanDistance(MakeClosest);
		const T SecondDiff = GetManhattanDistance(OtherChoice);
		if (SecondDiff < FirstDiff)
		{
			MakeClosest = OtherChoice;
		}
	}

	FORCEINLINE bool ContainsNaN() const { return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll); }

	/** "P=%f Y=%f R=%f". */
	FString ToString() const { return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll); }
	FString ToCompactString() const
	{
		if (IsNearlyZero())
		{
			return FString::Printf(TEXT("R(0)"));
		}
		return FString::Printf(TEXT("R(P=%.2f, Y=%.2f, R=%.2f)"), Pitch, Yaw, Roll);
	}
	/** Reads "P=... Y=... R=..."; all three must be present. */
	bool InitFromString(const FString& InSourceString)
	{
		Pitch = Yaw = Roll = 0;
		double InP = 0, InY = 0, InR = 0;
		const bool bSuccessful = UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("P="), InP)
			&& UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("Y="), InY)
			&& UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("R="), InR);
		if (bSuccessful)
		{
			Pitch = (T)InP;
			Yaw = (T)InY;
			Roll = (T)InR;
		}
		return bSuccessful;
	}

	/** Angle in [0, 360) (Fmod, then + 360 when negative; a tiny negative angle gives 360). */
	static FORCEINLINE T ClampAxis(T Angle)
	{
		Angle = FMath::Fmod(Angle, (T)360.0);
		if (Angle < (T)0.0)
		{
			Angle += (T)360.0;
		}
		return Angle;
	}
	/** Angle in (-180, 180]. */
	static FORCEINLINE T NormalizeAxis(T Angle)
	{
		Angle = ClampAxis(Angle);
		if (Angle > (T)180.0)
		{
			Angle -= (T)360.0;
		}
		return Angle;
	}
	static FORCEINLINE uint8 CompressAxisToByte(T Angle) { return (uint8)(FMath::RoundToInt(Angle * (T)256.f / (T)360.f) & 0xFF); }
	static FORCEINLINE T DecompressAxisFromByte(uint8 Angle) { return (T)(Angle * (T)360.f / (T)256.f); }
	static FORCEINLINE uint16 CompressAxisToShort(T Angle) { return (uint16)(FMath::RoundToInt(Angle * (T)65536.f / (T)360.f) & 0xFFFF); }
	static FORCEINLINE T DecompressAxisFromShort(uint16 Angle) { return (T)(Angle * (T)360.f / (T)65536.f); }

	/** Euler (Roll, Pitch, Yaw) in degrees. */
	static TRotator<T> MakeFromEuler(const TVector<T>& Euler) { return TRotator<T>(Euler.Y, Euler.Z, Euler.X); }
};

template <typename T>
inline const TRotator<T> TRotator<T>::ZeroRotator(0, 0, 0);

template <typename T, typename T2, typename = std::enable_if_t<std::is_arithmetic_v<T2>>>
FORCEINLINE TRotator<T> operator*(T2 Scale, const TRotator<T>& R)
{
	return R.operator*(Scale);
}

template <typename T>
TQuat<T> TRotator<T>::Quaternion() const
{
	// Half angles in radians, after removing whole turns.
	const T HalfDegToRad = FMath::DegreesToRadians((T)1) / (T)2;
	T SP, SY, SR;
	T CP, CY, CR;

	const T PitchNoWinding = FMath::Fmod(Pitch, (T)360.0);
	const T YawNoWinding = FMath::Fmod(Yaw, (T)360.0);
	const T RollNoWinding = FMath::Fmod(Roll, (T)360.0);

	FMath::SinCos(&SP, &CP, PitchNoWinding * HalfDegToRad);
	FMath::SinCos(&SY, &CY, YawNoWinding * HalfDegToRad);
	FMath::SinCos(&SR, &CR, RollNoWinding * HalfDegToRad);

	TQuat<T> RotationQuat;
	RotationQuat.X = CR * SP * SY - SR * CP * CY;
	RotationQuat.Y = -CR * SP * CY - SR * CP * SY;
	RotationQuat.Z = CR * CP * SY - SR * SP * CY;
	RotationQuat.W = CR * CP * CY + SR * SP * SY;
	return RotationQuat;
}

template <typename T>
TRotator<T>::TRotator(const TQuat<T>& Quat)
{
	*this = Quat.Rotator();
}

template <typename T>
TRotator<T> TRotator<T>::GetInverse() const
{
	return Quaternion().Inverse().Rotator();
}

template <typename T>
TVector<T> TRotator<T>::RotateVector(const TVector<T>& V) const
{
	return TRotationMatrix<T>(*this).TransformVector(V);
}

template <typename T>
TVector<T> TRotator<T>::UnrotateVector(const TVector<T>& V) const
{
	return TRotationMatrix<T>(*this).GetTransposed().TransformVector(V);
}

} // namespace Math
} // namespace UE

template <typename T>
T FMath::ClampAngle(T AngleDegrees, T MinAngleDegrees, T MaxAngleDegrees)
{
	using FRot = UE::Math::TRotator<T>;
	const T MaxDelta = FRot::ClampAxis(MaxAngleDegrees - MinAngleDegrees) * 0.5f;
	const T RangeCenter = FRot::ClampAxis(MinAngleDegrees + MaxDelta);
	const T DeltaFromCenter = FRot::NormalizeAxis(AngleDegrees - RangeCenter);

	if (DeltaFromCenter > MaxDelta)
	{
		return FRot::NormalizeAxis(RangeCenter + MaxDelta);
	}
	else if (DeltaFromCenter < -MaxDelta)
	{
		return FRot::NormalizeAxis(RangeCenter - MaxDelta);
	}
	return FRot::NormalizeAxis(AngleDegrees);
}

#include "Math/Quat.h"
#include "Math/RotationMatrix.h"
