// TQuat<T>: a rotation quaternion (X, Y, Z, W) of float or double (FQuat is the double form).
// A * B is the rotation that applies B first, then A. Inverse() is the conjugate and assumes
// unit length.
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
struct alignas(16) TQuat
{
	static_assert(std::is_floating_point_v<T>, "T must be floating point");

public:
	using FReal = T;

	T X;
	T Y;
	T Z;
	T W;

	/** (0, 0, 0, 1) */
	static const TQuat<T> Identity;

	TQuat() = default;
	/** Identity for ForceInit, all zero for ForceInitToZero. */
	explicit constexpr FORCEINLINE TQuat(EForceInit ZeroOrNot) : X(0), Y(0), Z(0), W(ZeroOrNot == ForceInitToZero ? 0.0f : 1.0f) {}
	constexpr FORCEINLINE TQuat(T InX, T InY, T InZ, T InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	/** Every component V. */
	explicit constexpr FORCEINLINE TQuat(T V) : X(V), Y(V), Z(V), W(V) {}
	explicit FORCEINLINE TQuat(ENoInit) {}
	/** The rotator's quaternion (TRotator::Quaternion). */
	explicit TQuat(const TRotator<T>& R);
	/**
	 * The rotation part of a matrix: identity when any of its three axes is nearly zero
	 * (every component within 1e-4); otherwise the trace method, not normalised.
	 */
	explicit TQuat(const TMatrix<T>& M);
	/** Rotation of AngleRad radians about the unit Axis (right-handed about the axis). */
	TQuat(TVector<T> Axis, T AngleRad);

	template <typename FArg, typename = std::enable_if_t<!std::is_same_v<T, FArg>>>
	explicit constexpr FORCEINLINE TQuat(const TQuat<FArg>& From) : X((T)From.X), Y((T)From.Y), Z((T)From.Z), W((T)From.W)
	{
	}

	FORCEINLINE TQuat<T> operator+(const TQuat<T>& Q) const { return TQuat<T>(X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W); }
	FORCEINLINE TQuat<T> operator+=(const TQuat<T>& Q)
	{
		X += Q.X;
		Y += Q.Y;
		Z += Q.Z;
		W += Q.W;
		return *this;
	}
	FORCEINLINE TQuat<T> operator-(const TQuat<T>& Q) const { return TQuat<T>(X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W); }
	FORCEINLINE TQuat<T> operator-=(const TQuat<T>& Q)
	{
		X -= Q.X;
		Y -= Q.Y;
		Z -= Q.Z;
		W -= Q.W;
		return *this;
	}

	/**
	 * Hamilton product: the result rotates by Q first, then by this. Each component sums the
	 * W term of this first, then the X, Y and Z terms, in that order.
	 */
	FORCEINLINE TQuat<T> operator*(const TQuat<T>& Q) const
	{
		TQuat<T> Result;
		Result.X = W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y;
		Result.Y = W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X;
		Result.Z = W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W;
		Result.W = W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z;
		return Result;
	}
	/** this = this * Q (Q applies first). */
	FORCEINLINE TQuat<T> operator*=(const TQuat<T>& Q)
	{
		*this = *this * Q;
		return *this;
	}
	/** RotateVector(V). */
	FORCEINLINE TVector<T> operator*(const TVector<T>& V) const { return RotateVector(V); }
	TMatrix<T> operator*(const TMatrix<T>& M) const;

	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TQuat<T> operator*=(const FArg Scale)
	{
		X *= (T)Scale;
		Y *= (T)Scale;
		Z *= (T)Scale;
		W *= (T)Scale;
		return *this;
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TQuat<T> operator*(const FArg Scale) const
	{
		return TQuat<T>((T)Scale * X, (T)Scale * Y, (T)Scale * Z, (T)Scale * W);
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TQuat<T> operator/=(const FArg Scale)
	{
		const T Recip = T(1) / (T)Scale;
		X *= Recip;
		Y *= Recip;
		Z *= Recip;
		W *= Recip;
		return *this;
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TQuat<T> operator/(const FArg Scale) const
	{
		const T Recip = T(1) / (T)Scale;
		return TQuat<T>(X * Recip, Y * Recip, Z * Recip, W * Recip);
	}

	/** Exact comparison (q and -q differ here; Equals treats them as the same). */
	FORCEINLINE bool operator==(const TQuat<T>& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	FORCEINLINE bool operator!=(const TQuat<T>& Q) const { return X != Q.X || Y != Q.Y || Z != Q.Z || W != Q.W; }
	/** 4-component dot product. */
	FORCEINLINE T operator|(const TQuat<T>& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

	/** Every component within Tolerance of Q's, or of -Q's (the same rotation). */
	FORCEINLINE bool Equals(const TQuat<T>& Q, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return (FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance && FMath::Abs(Z - Q.Z) <= Tolerance
				   && FMath::Abs(W - Q.W) <= Tolerance)
			|| (FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance && FMath::Abs(Z + Q.Z) <= Tolerance
				&& FMath::Abs(W + Q.W) <= Tolerance);
	}
	FORCEINLINE bool IsIdentity(T Tolerance = UE_SMALL_NUMBER) const { return Equals(TQuat<T>::Identity, Tolerance); }

	/** Scaled to unit length when SizeSquared >= Tolerance; otherwise set to Identity. */
	FORCEINLINE void Normalize(T Tolerance = UE_SMALL_NUMBER)
	{
		const T SquareSum = X * X + Y * Y + Z * Z + W * W;
		if (SquareSum >= Tolerance)
		{
			const T Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			Z *= Scale;
			W *= Scale;
		}
		else
		{
			*this = TQuat<T>::Identity;
		}
	}
	FORCEINLINE TQuat<T> GetNormalized(T Tolerance = UE_SMALL_NUMBER) const
	{
		TQuat<T> Result(*this);
		Result.Normalize(Tolerance);
		return Result;
	}
	/** |1 - SizeSquared| < 0.01. */
	FORCEINLINE bool IsNormalized() const { return (FMath::Abs(1.f - SizeSquared()) < UE_THRESH_QUAT_NORMALIZED); }
	FORCEINLINE T Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
	FORCEINLINE T SizeSquared() const { return (X * X + Y * Y + Z * Z + W * W); }

	/** 2 * Acos(W), in [0, 2 pi] (W is clamped to [-1, 1]). */
	FORCEINLINE T GetAngle() const { return T(2) * FMath::Acos(W); }

	/** Axis (GetRotationAxis) and angle in radians (GetAngle). */
	void ToAxisAndAngle(TVector<T>& Axis, float& Angle) const
	{
		Angle = (float)GetAngle();
		Axis = GetRotationAxis();
	}
	void ToAxisAndAngle(TVector<T>& Axis, double& Angle) const
	{
		Angle = (double)GetAngle();
		Axis = GetRotationAxis();
	}

	/** The unit vector part; +X when its squared size is below UE_SMALL_NUMBER. */
	TVector<T> GetRotationAxis() const
	{
		const T SquareSum = X * X + Y * Y + Z * Z;
		if (SquareSum < UE_SMALL_NUMBER)
		{
			return TVector<T>::XAxisVector;
		}
		const T Scale = FMath::InvSqrt(SquareSum);
		return TVector<T>(X * Scale, Y * Scale, Z * Scale);
	}

	/** Angle in radians between the two rotations: Acos(2 (this|Q)^2 - 1). */
	T AngularDistance(const TQuat<T>& Q) const
	{
		const T InnerProd = X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W;
		return FMath::Acos((2 * InnerProd * InnerProd) - 1.f);
	}

	/**
	 * Splits into Swing * Twist, Twist about InTwistAxis (unit length): the vector part projected
	 * onto the axis, with W, normalised (identity when that is all zero).
	 */
	void ToSwingTwist(const TVector<T>& InTwistAxis, TQuat<T>& OutSwing, TQuat<T>& OutTwist) const
	{
		const TVector<T> Projection = InTwistAxis * TVector<T>::DotProduct(InTwistAxis, TVector<T>(X, Y, Z));
		OutTwist = TQuat<T>(Projection.X, Projection.Y, Projection.Z, W);
		if (OutTwist.SizeSquared() == 0.0f)
		{
			OutTwist = TQuat<T>::Identity;
		}
		else
		{
			OutTwist.Normalize();
		}
		OutSwing = *this * OutTwist.Inverse();
	}

	/**
	 * Twist angle in radians about TwistAxis (unit length, unit quaternion):
	 * UnwindRadians(2 * Atan2((X, Y, Z) . TwistAxis, W)), in [-pi, pi], so q and -q agree.
	 * Positive is right-handed about the axis (about +Z: from +X toward +Y).
	 */
	T GetTwistAngle(const TVector<T>& TwistAxis) const
	{
		const T XYZ = TVector<T>(X, Y, Z) | TwistAxis;
		return FMath::UnwindRadians(T(2) * FMath::Atan2(XYZ, W));
	}

	/** V rotated: V + 2W (Q x V) + Q x (2 (Q x V)) with Q the vector part. */
	TVector<T> RotateVector(TVector<T> V) const
	{
		const TVector<T> Q(X, Y, Z);
		const TVector<T> TT = TVector<T>::CrossProduct(Q, V) * T(2);
		const TVector<T> Result = V + (TT * W) + TVector<T>::CrossProduct(Q, TT);
		return Result;
	}
	/** V rotated by the inverse (unit quaternion). */
	TVector<T> UnrotateVector(TVector<T> V) const
	{
		const TVector<T> Q(-X, -Y, -Z);
		const TVector<T> TT = TVector<T>::CrossProduct(Q, V) * T(2);
		const TVector<T> Result = V + (TT * W) + TVector<T>::CrossProduct(Q, TT);
		return Result;
	}

	TQuat<T> Log() const
	{
		TQuat<T> Result;
		Result.W = 0.f;
		if (FMath::Abs(W) < 1.f)
		{
			const T Angle = FMath::Acos(W);
			const T SinAngle = FMath::Sin(Angle);
			if (FMath::Abs(SinAngle) >= UE_SMALL_NUMBER)
			{
				const T Scale = Angle / SinAngle;
				Result.X = Scale * X;
				Result.Y = Scale * Y;
				Result.Z = Scale * Z;
				return Result;
			}
		}
		Result.X = X;
		Result.Y = Y;
		Result.Z = Z;
		return Result;
	}
	TQuat<T> Exp() const
	{
		const T Angle = FMath::Sqrt(X * X + Y * Y + Z * Z);
		const T SinAngle = FMath::Sin(Angle);
		TQuat<T> Result;
		Result.W = FMath::Cos(Angle);
		if (FMath::Abs(SinAngle) >= UE_SMALL_NUMBER)
		{
			const T Scale = SinAngle / Angle;
			Result.X = Scale * X;
			Result.Y = Scale * Y;
			Result.Z = Scale * Z;
		}
		else
		{
			Result.X = X;
			Result.Y = Y;
			Result.Z = Z;
		}
		return Result;
	}

	/** The conjugate (-X, -Y, -Z, W): the inverse of a unit quaternion. */
	FORCEINLINE TQuat<T> Inverse() const { return TQuat<T>(-X, -Y, -Z, W); }

	/** Negates this when its dot product with OtherQuat is negative (the shorter arc). */
	FORCEINLINE void EnforceShortestArcWith(const TQuat<T>& OtherQuat)
	{
		const T DotResult = (OtherQuat | *this);
		const T Bias = FMath::FloatSelect(DotResult, T(1.0f), T(-1.0f));
		X *= Bias;
		Y *= Bias;
		Z *= Bias;
		W *= Bias;
	}

	FORCEINLINE TVector<T> GetAxisX() const { return RotateVector(TVector<T>(1.f, 0.f, 0.f)); }
	FORCEINLINE TVector<T> GetAxisY() const { return RotateVector(TVector<T>(0.f, 1.f, 0.f)); }
	FORCEINLINE TVector<T> GetAxisZ() const { return RotateVector(TVector<T>(0.f, 0.f, 1.f)); }
	FORCEINLINE TVector<T> GetForwardVector() const { return GetAxisX(); }
	FORCEINLINE TVector<T> GetRightVector() const { return GetAxisY(); }
	FORCEINLINE TVector<T> GetUpVector() const { return GetAxisZ(); }
	FORCEINLINE TVector<T> Vector() const { return GetAxisX(); }

	/** Pitch, yaw and roll in degrees; at the poles (|pitch| = 90) roll takes what yaw cannot. */
	TRotator<T> Rotator() const;
	TMatrix<T> ToMatrix() const;
	void ToMatrix(TMatrix<T>& Mat) const;

	/** Euler angles (Roll, Pitch, Yaw) in degrees. */
	TVector<T> Euler() const;
	static TQuat<T> MakeFromEuler(const TVector<T>& Euler);
	static TQuat<T> MakeFromRotator(const TRotator<T>& R) { return TQuat<T>(R); }

	/** Rotation vector: axis times angle in radians (2 * Log). */
	TVector<T> ToRotationVector() const
	{
		const TQuat<T> RotQ = Log();
		return TVector<T>(RotQ.X * 2.0f, RotQ.Y * 2.0f, RotQ.Z * 2.0f);
	}
	static TQuat<T> MakeFromRotationVector(const TVector<T>& RotationVector)
	{
		const TQuat<T> RotQ(RotationVector.X * 0.5f, RotationVector.Y * 0.5f, RotationVector.Z * 0.5f, 0.0f);
		return RotQ.Exp();
	}

	FORCEINLINE bool ContainsNaN() const
	{
		return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
	}

	/** "X=%.9f Y=%.9f Z=%.9f W=%.9f". */
	FString ToString() const { return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), X, Y, Z, W); }
	bool InitFromString(const FString& InSourceString)
	{
		X = Y = Z = 0.f;
		W = 1.f;
		double InX = 0, InY = 0, InZ = 0, InW = 1;
		const bool bSuccess = UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("X="), InX)
			&& UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("Y="), InY)
			&& UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("Z="), InZ)
			&& UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("W="), InW);
		if (bSuccess)
		{
			X = (T)InX;
			Y = (T)InY;
			Z = (T)InZ;
			W = (T)InW;
		}
		return bSuccess;
	}

	/**
	 * The shortest-arc rotation taking the unit vector Normal1 to Normal2. With W = 1 + N1.N2:
	 * when W >= 1e-6, (N1 x N2, W) normalised; otherwise (opposite vectors) a half turn about
	 * N1 x (+Y when |N1.X| is strictly the largest component, else -X). A zero input gives
	 * W = 1 and a zero cross product: the identity. The result's W is never negative.
	 */
	static TQuat<T> FindBetweenNormals(const TVector<T>& Normal1, const TVector<T>& Normal2)
	{
		return FindBetweenHelper(Normal1, Normal2, T(1));
	}
	/** As FindBetweenNormals for vectors of any length (the threshold scales with |V1| |V2|). */
	static TQuat<T> FindBetweenVectors(const TVector<T>& Vector1, const TVector<T>& Vector2)
	{
		const T NormAB = FMath::Sqrt(Vector1.SizeSquared() * Vector2.SizeSquared());
		return FindBetweenHelper(Vector1, Vector2, NormAB);
	}
	static FORCEINLINE TQuat<T> FindBetween(const TVector<T>& Vector1, const TVector<T>& Vector2)
	{
		return FindBetweenVectors(Vector1, Vector2);
	}

	/** Angle between the rotations over pi, in [0, 1]; 0 when nearly equal. */
	static FORCEINLINE T Error(const TQuat<T>& Q1, const TQuat<T>& Q2)
	{
		const T Cosom = FMath::Abs(Q1.X * Q2.X + Q1.Y * Q2.Y + Q1.Z * Q2.Z + Q1.W * Q2.W);
		return (FMath::Abs(Cosom) < 0.9999999f) ? FMath::Acos(Cosom) * (1.f / UE_PI) : 0.0f;
	}
	static FORCEINLINE T ErrorAutoNormalize(const TQuat<T>& A, const TQuat<T>& B)
	{
		TQuat<T> QA(A);
		QA.Normalize();
		TQuat<T> QB(B);
		QB.Normalize();
		return TQuat<T>::Error(QA, QB);
	}

	/** B * Alpha + A * (+-(1 - Alpha)), the sign taking the shorter arc; not normalised. */
	static FORCEINLINE TQuat<T> FastLerp(const TQuat<T>& A, const TQuat<T>& B, const T Alpha)
	{
		const T DotResult = (A | B);
		const T Bias = FMath::FloatSelect(DotResult, T(1.0f), T(-1.0f));
		return (B * Alpha) + (A * (Bias * (1.f - Alpha)));
	}
	static FORCEINLINE TQuat<T> FastBilerp(const TQuat<T>& P00, const TQuat<T>& P10, const TQuat<T>& P01, const TQuat<T>& P11, T FracX, T FracY)
	{
		return TQuat<T>::FastLerp(TQuat<T>::FastLerp(P00, P10, FracX), TQuat<T>::FastLerp(P01, P11, FracX), FracY);
	}

	/** Spherical interpolation along the shorter arc (linear when the cosine is 0.9999 or more); not normalised. */
	static TQuat<T> Slerp_NotNormalized(const TQuat<T>& Quat1, const TQuat<T>& Quat2, T Slerp)
	{
		const T RawCosom = Quat1.X * Quat2.X + Quat1.Y * Quat2.Y + Quat1.Z * Quat2.Z + Quat1.W * Quat2.W;
		const T Cosom = FMath::FloatSelect(RawCosom, RawCosom, -RawCosom);

		T Scale0, Scale1;
		if (Cosom < T(0.9999f))
		{
			const T Omega = FMath::Acos(Cosom);
			const T InvSin = T(1.f) / FMath::Sin(Omega);
			Scale0 = FMath::Sin((T(1.f) - Slerp) * Omega) * InvSin;
			Scale1 = FMath::Sin(Slerp * Omega) * InvSin;
		}
		else
		{
			Scale0 = T(1.0f) - Slerp;
			Scale1 = Slerp;
		}
		Scale1 = FMath::FloatSelect(RawCosom, Scale1, -Scale1);

		TQuat<T> Result;
		Result.X = Scale0 * Quat1.X + Scale1 * Quat2.X;
		Result.Y = Scale0 * Quat1.Y + Scale1 * Quat2.Y;
		Result.Z = Scale0 * Quat1.Z + Scale1 * Quat2.Z;
		Result.W = Scale0 * Quat1.W + Scale1 * Quat2.W;
		return Result;
	}
	static FORCEINLINE TQuat<T> Slerp(const TQuat<T>& Quat1, const TQuat<T>& Quat2, T Slerp)
	{
		return Slerp_NotNormalized(Quat1, Quat2, Slerp).GetNormalized();
	}
	/** Spherical interpolation without the shorter-arc sign flip; not normalised. */
	static TQuat<T> SlerpFullPath_NotNormalized(const TQuat<T>& Quat1, const TQuat<T>& Quat2, T Alpha)
	{
		const T CosAngle = FMath::Clamp(Quat1 | Quat2, T(-1.f), T(1.f));
		const T Angle = FMath::Acos(CosAngle);
		if (FMath::Abs(Angle) < UE_KINDA_SMALL_NUMBER)
		{
			return Quat1;
		}
		const T SinAngle = FMath::Sin(Angle);
		const T InvSinAngle = T(1.f) / SinAngle;
		const T Scale0 = FMath::Sin((1.0f - Alpha) * Angle) * InvSinAngle;
		const T Scale1 = FMath::Sin(Alpha * Angle) * InvSinAngle;
		return Quat1 * Scale0 + Quat2 * Scale1;
	}
	static FORCEINLINE TQuat<T> SlerpFullPath(const TQuat<T>& Quat1, const TQuat<T>& Quat2, T Alpha)
	{
		return SlerpFullPath_NotNormalized(Quat1, Quat2, Alpha).GetNormalized();
	}

private:
	static TQuat<T> FindBetweenHelper(const TVector<T>& A, const TVector<T>& B, T NormAB)
	{
		T NewW = NormAB + TVector<T>::DotProduct(A, B);
		TQuat<T> Result;
		if (NewW >= T(1e-6f) * NormAB)
		{
			const TVector<T> Axis = TVector<T>::CrossProduct(A, B);
			Result = TQuat<T>(Axis.X, Axis.Y, Axis.Z, NewW);
		}
		else
		{
			// Opposite directions: any axis orthogonal to A gives a half turn.
			NewW = 0.f;
			const T AbsX = FMath::Abs(A.X);
			const T AbsY = FMath::Abs(A.Y);
			const T AbsZ = FMath::Abs(A.Z);
			const TVector<T> Basis = (AbsX > AbsY && AbsX > AbsZ) ? TVector<T>::YAxisVector : -TVector<T>::XAxisVector;
			const TVector<T> Axis = TVector<T>::CrossProduct(A, Basis);
			Result = TQuat<T>(Axis.X, Axis.Y, Axis.Z, NewW);
		}
		Result.Normalize();
		return Result;
	}
};

template <typename T>
inline const TQuat<T> TQuat<T>::Identity(0, 0, 0, 1);

template <typename T>
TQuat<T>::TQuat(TVector<T> Axis, T AngleRad)
{
	const T HalfA = T(0.5f) * AngleRad;
	T S, C;
	FMath::SinCos(&S, &C, HalfA);
	X = S * Axis.X;
	Y = S * Axis.Y;
	Z = S * Axis.Z;
	W = C;
}

template <typename T>
TQuat<T>::TQuat(const TRotator<T>& R)
{
	*this = R.Quaternion();
}

template <typename T>
TQuat<T>::TQuat(const TMatrix<T>& M)
{
	// A matrix with a (nearly) zero axis has lost the rotation: nothing can be read back.
	const auto AxisNearlyZero = [&M](int32 Row)
	{
		return TVector<T>(M.M[Row][0], M.M[Row][1], M.M[Row][2]).IsNearlyZero();
	};
	if (AxisNearlyZero(0) || AxisNearlyZero(1) || AxisNearlyZero(2))
	{
		*this = TQuat<T>::Identity;
		return;
	}

	const T Trace = M.M[0][0] + M.M[1][1] + M.M[2][2];
	if (Trace > 0.0f)
	{
		const T InvS = FMath::InvSqrt(Trace + T(1.f));
		W = T(0.5f) * (T(1.f) / InvS);
		const T S = T(0.5f) * InvS;

		X = (M.M[1][2] - M.M[2][1]) * S;
		Y = (M.M[2][0] - M.M[0][2]) * S;
		Z = (M.M[0][1] - M.M[1][0]) * S;
	}
	else
	{
		// The largest diagonal element picks the component computed from the square root.
		int32 I = 0;
		if (M.M[1][1] > M.M[0][0])
		{
			I = 1;
		}
		if (M.M[2][2] > M.M[I][I])
		{
			I = 2;
		}
		static constexpr int32 Next[3] = {1, 2, 0};
		const int32 J = Next[I];
		const int32 K = Next[J];

		T S = M.M[I][I] - M.M[J][J] - M.M[K][K] + T(1.0f);
		const T InvS = FMath::InvSqrt(S);

		T Qt[4];
		Qt[I] = T(0.5f) * (T(1.f) / InvS);
		S = T(0.5f) * InvS;
		Qt[3] = (M.M[J][K] - M.M[K][J]) * S;
		Qt[J] = (M.M[I][J] + M.M[J][I]) * S;
		Qt[K] = (M.M[I][K] + M.M[K][I]) * S;

		X = Qt[0];
		Y = Qt[1];
		Z = Qt[2];
		W = Qt[3];
	}
}

template <typename T>
TRotator<T> TQuat<T>::Rotator() const
{
	const T SingularityTest = Z * X - W * Y;
	const T YawY = 2.f * (W * Z + X * Y);
	const T YawX = (1.f - 2.f * (FMath::Square(Y) + FMath::Square(Z)));

	// Within about 0.1 degree of the poles the roll is derived from the yaw.
	const T SingularityThreshold = 0.4999995f;

	TRotator<T> RotatorFromQuat;
	if (SingularityTest < -SingularityThreshold)
	{
		RotatorFromQuat.Pitch = -90.f;
		RotatorFromQuat.Yaw = FMath::RadiansToDegrees(FMath::Atan2(YawY, YawX));
		RotatorFromQuat.Roll = TRotator<T>::NormalizeAxis(-RotatorFromQuat.Yaw - FMath::RadiansToDegrees(2.f * FMath::Atan2(X, W)));
	}
	else if (SingularityTest > SingularityThreshold)
	{
		RotatorFromQuat.Pitch = 90.f;
		RotatorFromQuat.Yaw = FMath::RadiansToDegrees(FMath::Atan2(YawY, YawX));
		RotatorFromQuat.Roll = TRotator<T>::NormalizeAxis(RotatorFromQuat.Yaw - FMath::RadiansToDegrees(2.f * FMath::Atan2(X, W)));
	}
	else
	{
		RotatorFromQuat.Pitch = FMath::RadiansToDegrees(FMath::FastAsin(2.f * SingularityTest));
		RotatorFromQuat.Yaw = FMath::RadiansToDegrees(FMath::Atan2(YawY, YawX));
		RotatorFromQuat.Roll = FMath::RadiansToDegrees(FMath::Atan2(-2.f * (W * X + Y * Z), (1.f - 2.f * (FMath::Square(X) + FMath::Square(Y)))));
	}
	return RotatorFromQuat;
}

template <typename T>
TVector<T> TQuat<T>::Euler() const
{
	return Rotator().Euler();
}

template <typename T>
TQuat<T> TQuat<T>::MakeFromEuler(const TVector<T>& Euler)
{
	return TRotator<T>::MakeFromEuler(Euler).Quaternion();
}

template <typename T>
TMatrix<T> TQuat<T>::ToMatrix() const
{
	TMatrix<T> R;
	ToMatrix(R);
	return R;
}

template <typename T>
void TQuat<T>::ToMatrix(TMatrix<T>& Mat) const
{
	Mat = TQuatRotationTranslationMatrix<T>(*this, TVector<T>::ZeroVector);
}

template <typename T>
TMatrix<T> TQuat<T>::operator*(const TMatrix<T>& M) const
{
	// Rotates each row of M, as if M were a set of vectors.
	TMatrix<T> Result;
	TQuat<T> VT, VR;
	const TQuat<T> Inv = Inverse();
	for (int32 I = 0; I < 4; ++I)
	{
		const TQuat<T> VQ(M.M[I][0], M.M[I][1], M.M[I][2], M.M[I][3]);
		VT = *this * VQ;
		VR = VT * Inv;
		Result.M[I][0] = VR.X;
		Result.M[I][1] = VR.Y;
		Result.M[I][2] = VR.Z;
		Result.M[I][3] = VR.W;
	}
	return Result;
}

template <typename T, typename T2, typename = std::enable_if_t<std::is_arithmetic_v<T2>>>
FORCEINLINE TQuat<T> operator*(T2 Scale, const TQuat<T>& Q)
{
	return Q.operator*(Scale);
}

} // namespace Math
} // namespace UE

#include "Math/Rotator.h"
#include "Math/Matrix.h"
#include "Math/QuatRotationTranslationMatrix.h"
