// TVector<T>: a 3D vector of float or double (FVector is the double form). Positions in
// centimetres in the engine's space: X forward, Y right, Z up.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"

#include <type_traits>

namespace UE::Math::Private
{
/**
 * Finds Key (case-insensitive, not preceded by a letter, digit or underscore) in Stream and
 * reads the number after it as C strtod does. False when the key is absent.
 */
CORE_API bool ParseKeyedNumber(const TCHAR* Stream, const TCHAR* Key, double& OutValue);
} // namespace UE::Math::Private

namespace UE
{
namespace Math
{

template <typename T>
struct TVector
{
	static_assert(std::is_floating_point_v<T>, "T must be floating point");

public:
	using FReal = T;

	/** Vector's X component. */
	T X;
	/** Vector's Y component. */
	T Y;
	/** Vector's Z component. */
	T Z;

	/** (0, 0, 0) */
	static const TVector<T> ZeroVector;
	/** (1, 1, 1) */
	static const TVector<T> OneVector;
	/** (0, 0, 1) */
	static const TVector<T> UpVector;
	/** (0, 0, -1) */
	static const TVector<T> DownVector;
	/** (1, 0, 0) */
	static const TVector<T> ForwardVector;
	/** (-1, 0, 0) */
	static const TVector<T> BackwardVector;
	/** (0, 1, 0) */
	static const TVector<T> RightVector;
	/** (0, -1, 0) */
	static const TVector<T> LeftVector;
	/** (1, 0, 0) */
	static const TVector<T> XAxisVector;
	/** (0, 1, 0) */
	static const TVector<T> YAxisVector;
	/** (0, 0, 1) */
	static const TVector<T> ZAxisVector;

	static constexpr FORCEINLINE TVector<T> Zero() { return TVector<T>(0, 0, 0); }
	static constexpr FORCEINLINE TVector<T> One() { return TVector<T>(1, 1, 1); }
	static constexpr FORCEINLINE TVector<T> UnitX() { return TVector<T>(1, 0, 0); }
	static constexpr FORCEINLINE TVector<T> UnitY() { return TVector<T>(0, 1, 0); }
	static constexpr FORCEINLINE TVector<T> UnitZ() { return TVector<T>(0, 0, 1); }

	/** Leaves the components uninitialised (value-initialisation zeroes them). */
	TVector() = default;
	explicit constexpr FORCEINLINE TVector(T InF) : X(InF), Y(InF), Z(InF) {}
	constexpr FORCEINLINE TVector(T InX, T InY, T InZ) : X(InX), Y(InY), Z(InZ) {}
	explicit FORCEINLINE TVector(const TVector2<T> V, T InZ);
	FORCEINLINE TVector(const TVector4<T>& V);
	explicit TVector(const FLinearColor& InColor);
	template <typename IntType>
	explicit TVector(TIntVector3<IntType> InVector);
	template <typename IntType>
	explicit TVector(TIntPoint<IntType> A);
	/** Zero vector. */
	explicit constexpr FORCEINLINE TVector(EForceInit) : X(0), Y(0), Z(0) {}
	explicit FORCEINLINE TVector(ENoInit) {}

	/** Float and double vectors convert explicitly, component by component. */
	template <typename FArg, typename = std::enable_if_t<!std::is_same_v<T, FArg>>>
	explicit constexpr FORCEINLINE TVector(const TVector<FArg>& From) : X((T)From.X), Y((T)From.Y), Z((T)From.Z)
	{
	}

	/** Cross product. */
	FORCEINLINE TVector<T> operator^(const TVector<T>& V) const
	{
		return TVector<T>(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X);
	}
	FORCEINLINE TVector<T> Cross(const TVector<T>& V2) const { return *this ^ V2; }
	static FORCEINLINE TVector<T> CrossProduct(const TVector<T>& A, const TVector<T>& B) { return A ^ B; }

	/** Dot product, X*X' + Y*Y' + Z*Z' summed left to right. */
	FORCEINLINE T operator|(const TVector<T>& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
	FORCEINLINE T Dot(const TVector<T>& V) const { return *this | V; }
	static FORCEINLINE T DotProduct(const TVector<T>& A, const TVector<T>& B) { return A | B; }

	FORCEINLINE TVector<T> operator+(const TVector<T>& V) const { return TVector<T>(X + V.X, Y + V.Y, Z + V.Z); }
	FORCEINLINE TVector<T> operator-(const TVector<T>& V) const { return TVector<T>(X - V.X, Y - V.Y, Z - V.Z); }
	/** Per-axis product. */
	FORCEINLINE TVector<T> operator*(const TVector<T>& V) const { return TVector<T>(X * V.X, Y * V.Y, Z * V.Z); }
	/** Per-axis quotient. */
	FORCEINLINE TVector<T> operator/(const TVector<T>& V) const { return TVector<T>(X / V.X, Y / V.Y, Z / V.Z); }

	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector<T> operator-(FArg Bias) const
	{
		return TVector<T>(X - (T)Bias, Y - (T)Bias, Z - (T)Bias);
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector<T> operator+(FArg Bias) const
	{
		return TVector<T>(X + (T)Bias, Y + (T)Bias, Z + (T)Bias);
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector<T> operator*(FArg Scale) const
	{
		return TVector<T>(X * (T)Scale, Y * (T)Scale, Z * (T)Scale);
	}
	/** Multiplies by the reciprocal 1 / Scale (not a division per component), as the engine does. */
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector<T> operator/(FArg Scale) const
	{
		const T RScale = T(1) / (T)Scale;
		return TVector<T>(X * RScale, Y * RScale, Z * RScale);
	}

	FORCEINLINE TVector<T> operator-() const { return TVector<T>(-X, -Y, -Z); }

	FORCEINLINE TVector<T> operator+=(const TVector<T>& V)
	{
		X += V.X;
		Y += V.Y;
		Z += V.Z;
		return *this;
	}
	FORCEINLINE TVector<T> operator-=(const TVector<T>& V)
	{
		X -= V.X;
		Y -= V.Y;
		Z -= V.Z;
		return *this;
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector<T> operator*=(FArg Scale)
	{
		X *= (T)Scale;
		Y *= (T)Scale;
		Z *= (T)Scale;
		return *this;
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector<T> operator/=(FArg V)
	{
		const T RV = T(1) / (T)V;
		X *= RV;
		Y *= RV;
		Z *= RV;
		return *this;
	}
	FORCEINLINE TVector<T> operator*=(const TVector<T>& V)
	{
		X *= V.X;
		Y *= V.Y;
		Z *= V.Z;
		return *this;
	}
	FORCEINLINE TVector<T> operator/=(const TVector<T>& V)
	{
		X /= V.X;
		Y /= V.Y;
		Z /= V.Z;
		return *this;
	}

	/** Exact comparison. */
	FORCEINLINE bool operator==(const TVector<T>& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	FORCEINLINE bool operator!=(const TVector<T>& V) const { return X != V.X || Y != V.Y || Z != V.Z; }

	/** Every component within Tolerance (inclusive). */
	FORCEINLINE bool Equals(const TVector<T>& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
	}
	FORCEINLINE bool AllComponentsEqual(T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - Y) <= Tolerance && FMath::Abs(X - Z) <= Tolerance && FMath::Abs(Y - Z) <= Tolerance;
	}

	/** Component 0, 1 or 2 (X, Y, Z); any other index reads Z. */
	FORCEINLINE T& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	FORCEINLINE T operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	FORCEINLINE T& Component(int32 Index) { return (*this)[Index]; }
	FORCEINLINE T Component(int32 Index) const { return (*this)[Index]; }

	T GetComponentForAxis(EAxis::Type Axis) const
	{
		switch (Axis)
		{
			case EAxis::X: return X;
			case EAxis::Y: return Y;
			case EAxis::Z: return Z;
			default: return 0;
		}
	}
	void SetComponentForAxis(EAxis::Type Axis, T Component)
	{
		switch (Axis)
		{
			case EAxis::X: X = Component; break;
			case EAxis::Y: Y = Component; break;
			case EAxis::Z: Z = Component; break;
			default: break;
		}
	}

	FORCEINLINE void Set(T InX, T InY, T InZ)
	{
		X = InX;
		Y = InY;
		Z = InZ;
	}

	FORCEINLINE T GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
	FORCEINLINE T GetAbsMax() const { return FMath::Max(FMath::Max(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
	FORCEINLINE T GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
	FORCEINLINE T GetAbsMin() const { return FMath::Min(FMath::Min(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
	FORCEINLINE TVector<T> ComponentMin(const TVector<T>& Other) const
	{
		return TVector<T>(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y), FMath::Min(Z, Other.Z));
	}
	FORCEINLINE TVector<T> ComponentMax(const TVector<T>& Other) const
	{
		return TVector<T>(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y), FMath::Max(Z, Other.Z));
	}
	FORCEINLINE TVector<T> GetAbs() const { return TVector<T>(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }

	FORCEINLINE T Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
	FORCEINLINE T Length() const { return Size(); }
	FORCEINLINE T SizeSquared() const { return X * X + Y * Y + Z * Z; }
	FORCEINLINE T SquaredLength() const { return SizeSquared(); }
	FORCEINLINE T Size2D() const { return FMath::Sqrt(X * X + Y * Y); }
	FORCEINLINE T SizeSquared2D() const { return X * X + Y * Y; }

	/** Every |component| <= Tolerance. */
	FORCEINLINE bool IsNearlyZero(T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	FORCEINLINE bool IsZero() const { return X == 0.f && Y == 0.f && Z == 0.f; }
	FORCEINLINE bool IsUnit(T LengthSquaredTolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(1.0f - SizeSquared()) < LengthSquaredTolerance;
	}
	/** |1 - SizeSquared| < 0.01. */
	FORCEINLINE bool IsNormalized() const { return FMath::Abs(1.f - SizeSquared()) < UE_THRESH_VECTOR_NORMALIZED; }

	/**
	 * Normalises in place when SizeSquared > Tolerance and returns true; otherwise leaves the
	 * vector unchanged and returns false. No shortcut for vectors already of unit length.
	 */
	FORCEINLINE bool Normalize(T Tolerance = UE_SMALL_NUMBER)
	{
		const T SquareSum = X * X + Y * Y + Z * Z;
		if (SquareSum > Tolerance)
		{
			const T Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			Z *= Scale;
			return true;
		}
		return false;
	}

	/** Multiplies by 1/Size without any check. */
	FORCEINLINE TVector<T> GetUnsafeNormal() const
	{
		const T Scale = FMath::InvSqrt(X * X + Y * Y + Z * Z);
		return TVector<T>(X * Scale, Y * Scale, Z * Scale);
	}
	FORCEINLINE TVector<T> GetUnsafeNormal2D() const
	{
		const T Scale = FMath::InvSqrt(X * X + Y * Y);
		return TVector<T>(X * Scale, Y * Scale, 0);
	}

	/**
	 * A unit copy: the vector itself when its squared size is exactly 1, ResultIfZero when the
	 * squared size is below Tolerance, else the vector times 1/sqrt(squared size).
	 */
	FORCEINLINE TVector<T> GetSafeNormal(T Tolerance = UE_SMALL_NUMBER, const TVector<T>& ResultIfZero = ZeroVector) const
	{
		const T SquareSum = X * X + Y * Y + Z * Z;
		if (SquareSum == 1.f)
		{
			return *this;
		}
		else if (SquareSum < Tolerance)
		{
			return ResultIfZero;
		}
		const T Scale = FMath::InvSqrt(SquareSum);
		return TVector<T>(X * Scale, Y * Scale, Z * Scale);
	}

	/** GetSafeNormal of (X, Y, 0). */
	FORCEINLINE TVector<T> GetSafeNormal2D(T Tolerance = UE_SMALL_NUMBER, const TVector<T>& ResultIfZero = ZeroVector) const
	{
		const T SquareSum = X * X + Y * Y;
		if (SquareSum == 1.f)
		{
			if (Z == 0.f)
			{
				return *this;
			}
			return TVector<T>(X, Y, 0.f);
		}
		else if (SquareSum < Tolerance)
		{
			return ResultIfZero;
		}
		const T Scale = FMath::InvSqrt(SquareSum);
		return TVector<T>(X * Scale, Y * Scale, 0.f);
	}

	/** Direction and length; the direction is zero when the length is at most UE_SMALL_NUMBER. */
	void ToDirectionAndLength(TVector<T>& OutDir, T& OutLength) const
	{
		OutLength = Size();
		if (OutLength > UE_SMALL_NUMBER)
		{
			const T OneOverLength = T(1) / OutLength;
			OutDir = TVector<T>(X * OneOverLength, Y * OneOverLength, Z * OneOverLength);
		}
		else
		{
			OutDir = ZeroVector;
		}
	}

	/** +1 or -1 per component: +1 for zero and positive values (and -0, whose sign test passes). */
	FORCEINLINE TVector<T> GetSignVector() const
	{
		return TVector<T>(FMath::FloatSelect(X, (T)1, (T)-1), FMath::FloatSelect(Y, (T)1, (T)-1), FMath::FloatSelect(Z, (T)1, (T)-1));
	}

	/** (X/Z, Y/Z, 1). */
	FORCEINLINE TVector<T> Projection() const
	{
		const T RZ = T(1) / Z;
		return TVector<T>(X * RZ, Y * RZ, 1);
	}

	FORCEINLINE TVector<T> GridSnap(const T& GridSz) const
	{
		return TVector<T>(FMath::GridSnap(X, GridSz), FMath::GridSnap(Y, GridSz), FMath::GridSnap(Z, GridSz));
	}

	/** Each component clamped to [-Radius, Radius]. */
	FORCEINLINE TVector<T> BoundToCube(T Radius) const
	{
		return TVector<T>(FMath::Clamp(X, -Radius, Radius), FMath::Clamp(Y, -Radius, Radius), FMath::Clamp(Z, -Radius, Radius));
	}
	FORCEINLINE TVector<T> BoundToBox(const TVector<T>& Min, const TVector<T>& Max) const
	{
		return TVector<T>(FMath::Clamp(X, Min.X, Max.X), FMath::Clamp(Y, Min.Y, Max.Y), FMath::Clamp(Z, Min.Z, Max.Z));
	}

	/** The same direction with its size clamped to [Min, Max]; zero size stays zero. */
	TVector<T> GetClampedToSize(T Min, T Max) const
	{
		T VecSize = Size();
		const TVector<T> VecDir = (VecSize > UE_SMALL_NUMBER) ? (*this / VecSize) : ZeroVector;
		VecSize = FMath::Clamp(VecSize, Min, Max);
		return VecDir * VecSize;
	}
	TVector<T> GetClampedToSize2D(T Min, T Max) const
	{
		T VecSize2D = Size2D();
		const TVector<T> VecDir = (VecSize2D > UE_SMALL_NUMBER) ? (*this / VecSize2D) : ZeroVector;
		VecSize2D = FMath::Clamp(VecSize2D, Min, Max);
		return TVector<T>(VecSize2D * VecDir.X, VecSize2D * VecDir.Y, Z);
	}
	/** Zero when MaxSize < UE_KINDA_SMALL_NUMBER; scaled down when longer than MaxSize. */
	TVector<T> GetClampedToMaxSize(T MaxSize) const
	{
		if (MaxSize < UE_KINDA_SMALL_NUMBER)
		{
			return ZeroVector;
		}
		const T VSq = SizeSquared();
		if (VSq > FMath::Square(MaxSize))
		{
			const T Scale = MaxSize * FMath::InvSqrt(VSq);
			return TVector<T>(X * Scale, Y * Scale, Z * Scale);
		}
		return *this;
	}
	TVector<T> GetClampedToMaxSize2D(T MaxSize) const
	{
		if (MaxSize < UE_KINDA_SMALL_NUMBER)
		{
			return TVector<T>(0.f, 0.f, Z);
		}
		const T VSq2D = SizeSquared2D();
		if (VSq2D > FMath::Square(MaxSize))
		{
			const T Scale = MaxSize * FMath::InvSqrt(VSq2D);
			return TVector<T>(X * Scale, Y * Scale, Z);
		}
		return *this;
	}

	FORCEINLINE void AddBounded(const TVector<T>& V, T Radius = TNumericLimitsMaxInt16())
	{
		*this = (*this + V).BoundToCube(Radius);
	}

	/** 1/component, UE_BIG_NUMBER where a component is 0. */
	FORCEINLINE TVector<T> Reciprocal() const
	{
		return TVector<T>(X != 0.f ? T(1) / X : (T)UE_BIG_NUMBER, Y != 0.f ? T(1) / Y : (T)UE_BIG_NUMBER, Z != 0.f ? T(1) / Z : (T)UE_BIG_NUMBER);
	}

	FORCEINLINE bool IsUniform(T Tolerance = UE_KINDA_SMALL_NUMBER) const { return AllComponentsEqual(Tolerance); }

	/** Reflection about the plane with normal MirrorNormal (unit length). */
	FORCEINLINE TVector<T> MirrorByVector(const TVector<T>& MirrorNormal) const
	{
		return *this - MirrorNormal * (2.f * (*this | MirrorNormal));
	}
	TVector<T> MirrorByPlane(const TPlane<T>& Plane) const;

	/** Rotation by AngleDeg degrees about Axis (unit length), right-handed about the axis. */
	TVector<T> RotateAngleAxis(const T AngleDeg, const TVector<T>& Axis) const
	{
		return RotateAngleAxisRad(FMath::DegreesToRadians(AngleDeg), Axis);
	}
	TVector<T> RotateAngleAxisRad(const T AngleRad, const TVector<T>& Axis) const
	{
		T S, C;
		FMath::SinCos(&S, &C, AngleRad);

		const T XX = Axis.X * Axis.X;
		const T YY = Axis.Y * Axis.Y;
		const T ZZ = Axis.Z * Axis.Z;

		const T XY = Axis.X * Axis.Y;
		const T YZ = Axis.Y * Axis.Z;
		const T ZX = Axis.Z * Axis.X;

		const T XS = Axis.X * S;
		const T YS = Axis.Y * S;
		const T ZS = Axis.Z * S;

		const T OMC = 1.f - C;

		return TVector<T>(
			(OMC * XX + C) * X + (OMC * XY - ZS) * Y + (OMC * ZX + YS) * Z,
			(OMC * XY + ZS) * X + (OMC * YY + C) * Y + (OMC * YZ - XS) * Z,
			(OMC * ZX - YS) * X + (OMC * YZ + XS) * Y + (OMC * ZZ + C) * Z);
	}

	/** Cosine of the angle between the XY projections of this and B (each normalised with Normalize). */
	T CosineAngle2D(TVector<T> B) const
	{
		TVector<T> A(*this);
		A.Z = 0.0f;
		B.Z = 0.0f;
		A.Normalize();
		B.Normalize();
		return A | B;
	}

	/** Projection onto A: A * ((this|A) / (A|A)). */
	FORCEINLINE TVector<T> ProjectOnTo(const TVector<T>& A) const { return (A * ((*this | A) / (A | A))); }
	/** Projection onto a unit normal: Normal * (this|Normal). */
	FORCEINLINE TVector<T> ProjectOnToNormal(const TVector<T>& Normal) const { return (Normal * (*this | Normal)); }

	/** Yaw = atan2(Y, X), Pitch = atan2(Z, Size2D), Roll 0, in degrees. */
	TRotator<T> ToOrientationRotator() const;
	TQuat<T> ToOrientationQuat() const;
	FORCEINLINE TRotator<T> Rotation() const { return ToOrientationRotator(); }

	/** Two unit axes orthogonal to this (unit) vector and each other. */
	void FindBestAxisVectors(TVector<T>& Axis1, TVector<T>& Axis2) const
	{
		const T NX = FMath::Abs(X);
		const T NY = FMath::Abs(Y);
		const T NZ = FMath::Abs(Z);

		if (NZ > NX && NZ > NY)
		{
			Axis1 = TVector<T>(1, 0, 0);
		}
		else
		{
			Axis1 = TVector<T>(0, 0, 1);
		}
		TVector<T> Tmp = Axis1 - *this * (Axis1 | *this);
		Axis1 = Tmp.GetSafeNormal();
		Axis2 = Axis1 ^ *this;
	}

	/** Each component (Euler angles in degrees) unwound into [-180, 180]. */
	void UnwindEuler()
	{
		X = FMath::UnwindDegrees(X);
		Y = FMath::UnwindDegrees(Y);
		Z = FMath::UnwindDegrees(Z);
	}

	/** The angle in radians of the XY direction from +X, negative toward -Y. */
	T HeadingAngle() const
	{
		TVector<T> PlaneDir = *this;
		PlaneDir.Z = 0.f;
		PlaneDir = PlaneDir.GetSafeNormal();
		T Angle = FMath::Acos(PlaneDir.X);
		if (PlaneDir.Y < 0.0f)
		{
			Angle *= -1.0f;
		}
		return Angle;
	}

	/** True when any component is NaN or infinite. */
	FORCEINLINE bool ContainsNaN() const
	{
		return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z);
	}

	/** "X=%3.3f Y=%3.3f Z=%3.3f". */
	FString ToString() const
	{
		return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), X, Y, Z);
	}
	FString ToCompactString() const
	{
		if (IsNearlyZero())
		{
			return FString::Printf(TEXT("V(0)"));
		}
		return FString::Printf(TEXT("V(X=%.2f, Y=%.2f, Z=%.2f)"), X, Y, Z);
	}
	/** Reads "X=... Y=... Z=..." (as ToString writes, any order); all three must be present. */
	bool InitFromString(const FString& InSourceString)
	{
		X = Y = Z = 0;
		double InX = 0, InY = 0, InZ = 0;
		const bool bSuccessful = UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("X="), InX)
			&& UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("Y="), InY)
			&& UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("Z="), InZ);
		if (bSuccessful)
		{
			X = (T)InX;
			Y = (T)InY;
			Z = (T)InZ;
		}
		return bSuccessful;
	}

	// Static helpers.

	/** Distance from the plane through PlaneBase with unit normal PlaneNormal (signed). */
	static FORCEINLINE T PointPlaneDist(const TVector<T>& Point, const TVector<T>& PlaneBase, const TVector<T>& PlaneNormal)
	{
		return (Point - PlaneBase) | PlaneNormal;
	}
	static FORCEINLINE TVector<T> PointPlaneProject(const TVector<T>& Point, const TVector<T>& PlaneBase, const TVector<T>& PlaneNormal)
	{
		return Point - PlaneNormal * TVector<T>::PointPlaneDist(Point, PlaneBase, PlaneNormal);
	}
	static TVector<T> PointPlaneProject(const TVector<T>& Point, const TPlane<T>& Plane);
	static TVector<T> PointPlaneProject(const TVector<T>& Point, const TVector<T>& A, const TVector<T>& B, const TVector<T>& C);
	/** V minus its projection onto the unit PlaneNormal. */
	static FORCEINLINE TVector<T> VectorPlaneProject(const TVector<T>& V, const TVector<T>& PlaneNormal)
	{
		return V - V.ProjectOnToNormal(PlaneNormal);
	}

	static FORCEINLINE T Dist(const TVector<T>& V1, const TVector<T>& V2) { return FMath::Sqrt(TVector<T>::DistSquared(V1, V2)); }
	static FORCEINLINE T Distance(const TVector<T>& V1, const TVector<T>& V2) { return Dist(V1, V2); }
	static FORCEINLINE T DistXY(const TVector<T>& V1, const TVector<T>& V2) { return FMath::Sqrt(TVector<T>::DistSquaredXY(V1, V2)); }
	static FORCEINLINE T Dist2D(const TVector<T>& V1, const TVector<T>& V2) { return DistXY(V1, V2); }
	static FORCEINLINE T DistSquared(const TVector<T>& V1, const TVector<T>& V2)
	{
		return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y) + FMath::Square(V2.Z - V1.Z);
	}
	static FORCEINLINE T DistSquaredXY(const TVector<T>& V1, const TVector<T>& V2)
	{
		return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y);
	}
	static FORCEINLINE T DistSquared2D(const TVector<T>& V1, const TVector<T>& V2) { return DistSquaredXY(V1, V2); }

	static FORCEINLINE TVector<T> Min(const TVector<T>& A, const TVector<T>& B) { return A.ComponentMin(B); }
	static FORCEINLINE TVector<T> Max(const TVector<T>& A, const TVector<T>& B) { return A.ComponentMax(B); }
	static FORCEINLINE TVector<T> Min3(const TVector<T>& A, const TVector<T>& B, const TVector<T>& C) { return A.ComponentMin(B).ComponentMin(C); }
	static FORCEINLINE TVector<T> Max3(const TVector<T>& A, const TVector<T>& B, const TVector<T>& C) { return A.ComponentMax(B).ComponentMax(C); }

	/** |N1 . N2| >= ParallelCosineThreshold. */
	static FORCEINLINE bool Parallel(const TVector<T>& Normal1, const TVector<T>& Normal2, T ParallelCosineThreshold = UE_THRESH_NORMALS_ARE_PARALLEL)
	{
		const T NormalDot = Normal1 | Normal2;
		return FMath::Abs(NormalDot) >= ParallelCosineThreshold;
	}
	/** N1 . N2 >= ParallelCosineThreshold. */
	static FORCEINLINE bool Coincident(const TVector<T>& Normal1, const TVector<T>& Normal2, T ParallelCosineThreshold = UE_THRESH_NORMALS_ARE_PARALLEL)
	{
		const T NormalDot = Normal1 | Normal2;
		return NormalDot >= ParallelCosineThreshold;
	}
	/** |N1 . N2| <= OrthogonalCosineThreshold. */
	static FORCEINLINE bool Orthogonal(const TVector<T>& Normal1, const TVector<T>& Normal2, T OrthogonalCosineThreshold = UE_THRESH_NORMALS_ARE_ORTHOGONAL)
	{
		const T NormalDot = Normal1 | Normal2;
		return FMath::Abs(NormalDot) <= OrthogonalCosineThreshold;
	}
	static FORCEINLINE bool Coplanar(const TVector<T>& Base1, const TVector<T>& Normal1, const TVector<T>& Base2, const TVector<T>& Normal2,
		T ParallelCosineThreshold = UE_THRESH_NORMALS_ARE_PARALLEL)
	{
		if (!TVector<T>::Parallel(Normal1, Normal2, ParallelCosineThreshold))
		{
			return false;
		}
		else if (FMath::Abs(TVector<T>::PointPlaneDist(Base2, Base1, Normal1)) > UE_THRESH_POINT_ON_PLANE)
		{
			return false;
		}
		return true;
	}
	/** X . (Y x Z). */
	static FORCEINLINE T Triple(const TVector<T>& X, const TVector<T>& Y, const TVector<T>& Z)
	{
		return ((X.X * (Y.Y * Z.Z - Y.Z * Z.Y)) + (X.Y * (Y.Z * Z.X - Y.X * Z.Z)) + (X.Z * (Y.X * Z.Y - Y.Y * Z.X)));
	}
	static FORCEINLINE bool PointsAreSame(const TVector<T>& P, const TVector<T>& Q)
	{
		T Temp = P.X - Q.X;
		if ((Temp > -UE_THRESH_POINTS_ARE_SAME) && (Temp < UE_THRESH_POINTS_ARE_SAME))
		{
			Temp = P.Y - Q.Y;
			if ((Temp > -UE_THRESH_POINTS_ARE_SAME) && (Temp < UE_THRESH_POINTS_ARE_SAME))
			{
				Temp = P.Z - Q.Z;
				if ((Temp > -UE_THRESH_POINTS_ARE_SAME) && (Temp < UE_THRESH_POINTS_ARE_SAME))
				{
					return true;
				}
			}
		}
		return false;
	}
	static FORCEINLINE bool PointsAreNear(const TVector<T>& Point1, const TVector<T>& Point2, T Dist)
	{
		T Temp = (Point1.X - Point2.X);
		if (FMath::Abs(Temp) >= Dist)
		{
			return false;
		}
		Temp = (Point1.Y - Point2.Y);
		if (FMath::Abs(Temp) >= Dist)
		{
			return false;
		}
		Temp = (Point1.Z - Point2.Z);
		if (FMath::Abs(Temp) >= Dist)
		{
			return false;
		}
		return true;
	}
	static FORCEINLINE TVector<T> RadiansToDegrees(const TVector<T>& RadVector)
	{
		return TVector<T>(FMath::RadiansToDegrees(RadVector.X), FMath::RadiansToDegrees(RadVector.Y), FMath::RadiansToDegrees(RadVector.Z));
	}
	static FORCEINLINE TVector<T> DegreesToRadians(const TVector<T>& DegVector)
	{
		return TVector<T>(FMath::DegreesToRadians(DegVector.X), FMath::DegreesToRadians(DegVector.Y), FMath::DegreesToRadians(DegVector.Z));
	}

private:
	static constexpr T TNumericLimitsMaxInt16() { return (T)32767; }
};

template <typename T>
inline const TVector<T> TVector<T>::ZeroVector(0, 0, 0);
template <typename T>
inline const TVector<T> TVector<T>::OneVector(1, 1, 1);
template <typename T>
inline const TVector<T> TVector<T>::UpVector(0, 0, 1);
template <typename T>
inline const TVector<T> TVector<T>::DownVector(0, 0, -1);
template <typename T>
inline const TVector<T> TVector<T>::ForwardVector(1, 0, 0);
template <typename T>
inline const TVector<T> TVector<T>::BackwardVector(-1, 0, 0);
template <typename T>
inline const TVector<T> TVector<T>::RightVector(0, 1, 0);
template <typename T>
inline const TVector<T> TVector<T>::LeftVector(0, -1, 0);
template <typename T>
inline const TVector<T> TVector<T>::XAxisVector(1, 0, 0);
template <typename T>
inline const TVector<T> TVector<T>::YAxisVector(0, 1, 0);
template <typename T>
inline const TVector<T> TVector<T>::ZAxisVector(0, 0, 1);

/** Scale * V, the same as V * Scale. */
template <typename T, typename T2, typename = std::enable_if_t<std::is_arithmetic_v<T2>>>
FORCEINLINE TVector<T> operator*(T2 Scale, const TVector<T>& V)
{
	return V.operator*(Scale);
}

template <typename T>
template <typename IntType>
TVector<T>::TVector(TIntVector3<IntType> InVector) : X((T)InVector.X), Y((T)InVector.Y), Z((T)InVector.Z)
{
}

template <typename T>
template <typename IntType>
TVector<T>::TVector(TIntPoint<IntType> A) : X((T)A.X), Y((T)A.Y), Z(0)
{
}

template <typename T>
FORCEINLINE TVector<T>::TVector(const TVector2<T> V, T InZ) : X(V.X), Y(V.Y), Z(InZ)
{
}

template <typename T>
FORCEINLINE TVector<T>::TVector(const TVector4<T>& V) : X(V.X), Y(V.Y), Z(V.Z)
{
}

template <typename T>
TRotator<T> TVector<T>::ToOrientationRotator() const
{
	TRotator<T> R;
	// Yaw from the XY direction, pitch from the elevation above the XY plane.
	R.Yaw = FMath::RadiansToDegrees(FMath::Atan2(Y, X));
	R.Pitch = FMath::RadiansToDegrees(FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y)));
	R.Roll = 0;
	return R;
}

template <typename T>
TQuat<T> TVector<T>::ToOrientationQuat() const
{
	const T YawRad = FMath::Atan2(Y, X);
	const T PitchRad = FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y));

	T SP, SY;
	T CP, CY;
	FMath::SinCos(&SP, &CP, PitchRad * T(0.5));
	FMath::SinCos(&SY, &CY, YawRad * T(0.5));

	TQuat<T> RotationQuat;
	RotationQuat.X = SP * SY;
	RotationQuat.Y = -SP * CY;
	RotationQuat.Z = CP * SY;
	RotationQuat.W = CP * CY;
	return RotationQuat;
}

} // namespace Math
} // namespace UE

// The companions a TVector user can reach (rotators, quaternions, 2D and 4D vectors).
#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"
