// Rigid-frame operations of the gait rigs and the clock helper Wrap01. Pure functions of values; any thread.
//
// The hot operations are templates on their scalar type: double, or FTinySafe (QVTinyExact.h) where an operand may
// hold subnormal numbers. Both evaluate the same operations in the same order and give the same bits; FTinySafe
// only keeps subnormals away from the floating-point unit, where each costs a slow assist.
#pragma once

#include "CoreMinimal.h"
#include "Gait/QVTinyExact.h"
#include "QVGaitRig.h"

namespace QVGait
{
	inline constexpr FRigidFrame IdentityFrame = { { 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0 }, { 0.0, 0.0, 0.0 } };

	/** Every component within 1e-4 (single precision) of zero, as the engine's IsNearlyZero. */
	inline bool IsNearlyZeroVector(const FVector& V)
	{
		constexpr double Tolerance = 9.999999747378752e-05; // 1e-4 in single precision
		return FMath::Abs(V.X) <= Tolerance && FMath::Abs(V.Y) <= Tolerance && FMath::Abs(V.Z) <= Tolerance;
	}

	/** Below this squared length a direction counts as zero. */
	inline constexpr double ZeroDirectionSquared = 1e-8;

	/** Kept when its squared length is exactly 1, zero when the squared length is below 1e-8, else divided by its length. */
	template <typename S = double>
	FORCEINLINE FVector SafeNormal(const FVector& V)
	{
		const double SizeSquared = S(V.X) * V.X + S(V.Y) * V.Y + S(V.Z) * V.Z;
		if (SizeSquared == 1.0)
		{
			return V;
		}
		if (SizeSquared < ZeroDirectionSquared)
		{
			return FVector::ZeroVector;
		}
		const double Size = FMath::Sqrt(SizeSquared);
		return FVector(S(V.X) / Size, S(V.Y) / Size, S(V.Z) / Size);
	}

	/** Whether any component is tiny and nonzero (the vector's arithmetic may meet subnormals). */
	FORCEINLINE bool HasTinyComponent(const FVector& V)
	{
		return IsTinyNonzero(V.X) || IsTinyNonzero(V.Y) || IsTinyNonzero(V.Z);
	}

	/** Whether any rotation or origin entry is tiny and nonzero. */
	FORCEINLINE bool HasTinyEntry(const FRigidFrame& F)
	{
		return HasTinyEntry(F.Rotation, 9) || HasTinyEntry(F.Origin, 3);
	}

	/** A·B: carries p to A(B(p)) (B applied first). */
	FORCEINLINE FRigidFrame ComposeFrames(const FRigidFrame& A, const FRigidFrame& B);

	/** F turned by Q's rotation about the point Pivot; Q's own origin is ignored. */
	FORCEINLINE FRigidFrame ComposeAboutPivot(const FRigidFrame& F, const FRigidFrame& Q, const FVector& Pivot);

	/** Zero-origin frame turning From onto To; opposite or zero inputs give a half turn about X. */
	FRigidFrame RotationBetween(const FVector& From, const FVector& To);

	/** Zero-origin frame turning by Angle (radians, right-handed) about Axis; a zero axis gives cos(Angle)·I. */
	FRigidFrame AxisAngleMatrix(const FVector& Axis, double Angle);

	/** Frame with the rotation matrix of T's quaternion and T's translation; the scale is ignored. */
	FRigidFrame FrameFromQuatTranslation(const FTransform& T);

	/** Transposed rotation and -Rᵀ·t: exact for orthonormal rotations. */
	FRigidFrame InverseFrame(const FRigidFrame& F);

	/** Engine transform with F's re-orthonormalised rotation (column 0 kept exactly), F's origin and the given 3-D scale. */
	FTransform FrameToTransform(const FRigidFrame& F, const FVector& Scale);

	/** FrameToTransform(ComposeFrames(A, B), Scale), computing only what the conversion reads. */
	FTransform ComposedFrameToTransform(const FRigidFrame& A, const FRigidFrame& B, const FVector& Scale);

	/** Sizes the array to Count: surplus elements removed, existing ones kept, new ones identities. */
	void ResetFrames(TArray<FRigidFrame>& Frames, int32 Count);

	/**
	 * Fractional part in [0, 1): the remainder by 1 with the sign of X (as the engine's Fmod), plus 1 when negative.
	 * Below 2^52 the remainder is X less its integer part, which is exact; a zero remainder keeps the sign of X.
	 */
	FORCEINLINE double Wrap01(double X)
	{
		constexpr double AllIntegers = 4503599627370496.0; // 2^52: from here on every double is an integer
		double R;
		if (FMath::Abs(X) < AllIntegers)
		{
			R = X - static_cast<double>(static_cast<int64>(X));
			if (R == 0.0)
			{
				R = X * 0.0;
			}
		}
		else
		{
			R = FMath::Fmod(X, 1.0);
		}
		return R < 0.0 ? R + 1.0 : R;
	}

	/** R·p + t. */
	template <typename S = double>
	FORCEINLINE FVector TransformPoint(const FRigidFrame& F, const FVector& P)
	{
		const double* R = F.Rotation;
		return FVector(
			S(R[0]) * P.X + S(R[1]) * P.Y + S(R[2]) * P.Z + F.Origin[0],
			S(R[3]) * P.X + S(R[4]) * P.Y + S(R[5]) * P.Z + F.Origin[1],
			S(R[6]) * P.X + S(R[7]) * P.Y + S(R[8]) * P.Z + F.Origin[2]);
	}

	/** R·v. */
	template <typename S = double>
	FORCEINLINE FVector RotateVector(const FRigidFrame& F, const FVector& V)
	{
		const double* R = F.Rotation;
		return FVector(
			S(R[0]) * V.X + S(R[1]) * V.Y + S(R[2]) * V.Z,
			S(R[3]) * V.X + S(R[4]) * V.Y + S(R[5]) * V.Z,
			S(R[6]) * V.X + S(R[7]) * V.Y + S(R[8]) * V.Z);
	}

	inline FVector GetOrigin(const FRigidFrame& F)
	{
		return FVector(F.Origin[0], F.Origin[1], F.Origin[2]);
	}

	inline void SetOrigin(FRigidFrame& F, const FVector& P)
	{
		F.Origin[0] = P.X;
		F.Origin[1] = P.Y;
		F.Origin[2] = P.Z;
	}

	/** Column Index (0..2) of the rotation: the frame's own X, Y or Z axis. */
	inline FVector GetColumn(const FRigidFrame& F, int32 Index)
	{
		return FVector(F.Rotation[Index], F.Rotation[3 + Index], F.Rotation[6 + Index]);
	}

	/** The frame with its origin set to zero. */
	inline FRigidFrame RotationOnly(const FRigidFrame& F)
	{
		FRigidFrame Result = F;
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	/** The rotation part of A·B (A.R·B.R) in Out, each entry summed left to right as in ComposeFrames. */
	template <typename S = double>
	FORCEINLINE void MultiplyRotations(const double* RA, const double* RB, double* R)
	{
		R[0] = S(RA[0]) * RB[0] + S(RA[1]) * RB[3] + S(RA[2]) * RB[6];
		R[1] = S(RA[0]) * RB[1] + S(RA[1]) * RB[4] + S(RA[2]) * RB[7];
		R[2] = S(RA[0]) * RB[2] + S(RA[1]) * RB[5] + S(RA[2]) * RB[8];
		R[3] = S(RA[3]) * RB[0] + S(RA[4]) * RB[3] + S(RA[5]) * RB[6];
		R[4] = S(RA[3]) * RB[1] + S(RA[4]) * RB[4] + S(RA[5]) * RB[7];
		R[5] = S(RA[3]) * RB[2] + S(RA[4]) * RB[5] + S(RA[5]) * RB[8];
		R[6] = S(RA[6]) * RB[0] + S(RA[7]) * RB[3] + S(RA[8]) * RB[6];
		R[7] = S(RA[6]) * RB[1] + S(RA[7]) * RB[4] + S(RA[8]) * RB[7];
		R[8] = S(RA[6]) * RB[2] + S(RA[7]) * RB[5] + S(RA[8]) * RB[8];
	}

	// Composition runs for every bone every frame: forced inline into the evaluations.
	template <typename S>
	FORCEINLINE FRigidFrame ComposeFrames(const FRigidFrame& A, const FRigidFrame& B)
	{
		FRigidFrame Result;
		MultiplyRotations<S>(A.Rotation, B.Rotation, Result.Rotation);
		SetOrigin(Result, TransformPoint<S>(A, GetOrigin(B)));
		return Result;
	}

	FORCEINLINE FRigidFrame ComposeFrames(const FRigidFrame& A, const FRigidFrame& B)
	{
		return ComposeFrames<double>(A, B);
	}

	/**
	 * ComposeFrames of the two rotations alone (origins taken as zero): A.R·B.R with a zero origin. (R·0 + 0 is +0 in
	 * every component, which is what the origin is set to.)
	 */
	template <typename S = double>
	FORCEINLINE FRigidFrame ComposeRotations(const FRigidFrame& A, const FRigidFrame& B)
	{
		FRigidFrame Result;
		MultiplyRotations<S>(A.Rotation, B.Rotation, Result.Rotation);
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	template <typename S>
	FORCEINLINE FRigidFrame ComposeAboutPivot(const FRigidFrame& F, const FRigidFrame& Q, const FVector& Pivot)
	{
		FRigidFrame Result = ComposeRotations<S>(Q, F);
		const FVector FromPivot = GetOrigin(F) - Pivot;
		const FVector Turned = RotateVector<S>(Q, FromPivot);
		SetOrigin(Result, FVector(S(Turned.X) + Pivot.X, S(Turned.Y) + Pivot.Y, S(Turned.Z) + Pivot.Z));
		return Result;
	}

	FORCEINLINE FRigidFrame ComposeAboutPivot(const FRigidFrame& F, const FRigidFrame& Q, const FVector& Pivot)
	{
		return ComposeAboutPivot<double>(F, Q, Pivot);
	}

	/**
	 * A rotation axis made unit once (SafeNormal) with the products AxisAngleMatrix forms from it, for many angles
	 * about it. bTiny: a component is tiny, so the axis's arithmetic goes through FTinySafe.
	 */
	struct FUnitAxis
	{
		FVector U;
		double XX, XY, XZ, YY, YZ, ZZ;
		bool bTiny;
	};

	template <typename S>
	FORCEINLINE FUnitAxis MakeUnitAxisAs(const FVector& Axis)
	{
		const FVector U = SafeNormal<S>(Axis);
		return FUnitAxis{ U, S(U.X) * U.X, S(U.X) * U.Y, S(U.X) * U.Z, S(U.Y) * U.Y, S(U.Y) * U.Z, S(U.Z) * U.Z,
			HasTinyComponent(Axis) || HasTinyComponent(U) };
	}

	FORCEINLINE FUnitAxis MakeUnitAxis(const FVector& Axis)
	{
		return HasTinyComponent(Axis) ? MakeUnitAxisAs<FTinySafe>(Axis) : MakeUnitAxisAs<double>(Axis);
	}

	/** AxisAngleMatrix about an axis already made unit, from the angle's cosine and sine. */
	template <typename T>
	FORCEINLINE FRigidFrame AxisAngleFromCosSinAs(const FUnitAxis& A, double C, double Sine)
	{
		const double K = 1.0 - C;
		const FVector& U = A.U;
		FRigidFrame Result;
		double* R = Result.Rotation;
		R[0] = T(A.XX) * K + C;
		R[1] = T(A.XY) * K - T(U.Z) * Sine;
		R[2] = T(A.XZ) * K + T(U.Y) * Sine;
		R[3] = T(A.XY) * K + T(U.Z) * Sine;
		R[4] = T(A.YY) * K + C;
		R[5] = T(A.YZ) * K - T(U.X) * Sine;
		R[6] = T(A.XZ) * K - T(U.Y) * Sine;
		R[7] = T(A.YZ) * K + T(U.X) * Sine;
		R[8] = T(A.ZZ) * K + C;
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	/**
	 * AxisAngleFromCosSinAs<FTinySafe> for an axis with tiny terms or a tiny sine (out of line: the rare case), with
	 * its common cases taken short: a tiny axis product or component with a moderate factor vanishes into a large
	 * other product (see TinyRowDot).
	 */
	FRigidFrame AxisAngleFromCosSinTiny(const FUnitAxis& A, double C, double Sine);

	FORCEINLINE FRigidFrame AxisAngleFromCosSin(const FUnitAxis& A, double C, double Sine)
	{
		return A.bTiny || IsTinyNonzero(Sine) ? AxisAngleFromCosSinTiny(A, C, Sine) : AxisAngleFromCosSinAs<double>(A, C, Sine);
	}

	/** AxisAngleMatrix about an axis already made unit. */
	FORCEINLINE FRigidFrame AxisAngleUnit(const FUnitAxis& Axis, double Angle)
	{
		return AxisAngleFromCosSin(Axis, FMath::Cos(Angle), FMath::Sin(Angle));
	}

	/** ComposeAboutPivot(F, AxisAngleMatrix(Axis, Angle), origin of F): F turned in place about its own origin. */
	FORCEINLINE void TurnAboutOrigin(FRigidFrame& F, const FUnitAxis& Axis, double Angle)
	{
		const double C = FMath::Cos(Angle);
		const double Sine = FMath::Sin(Angle);
		if (Axis.bTiny || IsTinyNonzero(Sine))
		{
			// Products with the tiny terms are absorbed into the turn's entries, which are then seldom tiny themselves.
			const FRigidFrame Q = AxisAngleFromCosSinTiny(Axis, C, Sine);
			F = HasTinyEntry(Q) ? ComposeAboutPivot<FTinySafe>(F, Q, GetOrigin(F)) : ComposeAboutPivot<double>(F, Q, GetOrigin(F));
		}
		else
		{
			F = ComposeAboutPivot<double>(F, AxisAngleFromCosSinAs<double>(Axis, C, Sine), GetOrigin(F));
		}
	}

	/**
	 * Where a rotation holds entries so small (nonzero, below 2^-1000) that their products with moderate numbers are
	 * absorbed by any sum with a normal term: per row, the column of its one such entry, -1 for none, 3 when the row
	 * needs the general treatment (several of them, or an entry between 2^-1000 and 2^-500).
	 */
	struct FTinyRows
	{
		int32 Column[3];
		bool bAny;
	};

	FORCEINLINE FTinyRows FindTinyRows(const FRigidFrame& F)
	{
		FTinyRows Rows;
		Rows.bAny = false;
		for (int32 Row = 0; Row < 3; ++Row)
		{
			int32 Column = -1;
			for (int32 Col = 0; Col < 3; ++Col)
			{
				const double Entry = F.Rotation[Row * 3 + Col];
				if (IsTinyNonzero(Entry))
				{
					Column = Column == -1 && std::fabs(Entry) < 0x1p-1000 ? Col : 3;
				}
			}
			Rows.Column[Row] = Column;
			Rows.bAny |= Column != -1;
		}
		return Rows;
	}

	/**
	 * A0·B0 + A1·B1 + A2·B2 summed left to right, exactly as the hardware sums it, for a row whose entry at Tiny is
	 * below 2^-1000 (FTinyRows): with its factor at most 2^20 that product t is below 2^-980, under half a unit in the
	 * last place (at least 2^-973) of any term or partial sum of at least 2^-920, which the hardware's sum then equals.
	 */
	FORCEINLINE double TinyRowDot(const double* A, double B0, double B1, double B2, int32 Tiny)
	{
		constexpr double Absorbing = 0x1p-920;
		constexpr double Moderate = 0x1p20;
		constexpr double Negligible = 0x1p-980; // t and P together stay below 2^-979, under half a unit of Q's last place
		switch (Tiny)
		{
		case -1:
			return A[0] * B0 + A[1] * B1 + A[2] * B2;
		case 0:
		case 1:
		{
			// (t + P) + Q or (P + t) + Q: t vanishes into a large P; with P small too, both vanish into a large Q.
			const double P = Tiny == 0 ? A[1] * B1 : A[0] * B0;
			if (std::fabs(Tiny == 0 ? B0 : B1) <= Moderate)
			{
				if (std::fabs(P) >= Absorbing)
				{
					return P + A[2] * B2;
				}
				const double Q = A[2] * B2;
				if (std::fabs(P) < Negligible && std::fabs(Q) >= Absorbing)
				{
					return Q;
				}
			}
			break;
		}
		case 2:
		{
			const double P = A[0] * B0 + A[1] * B1;
			if (std::fabs(P) >= Absorbing && std::fabs(B2) <= Moderate)
			{
				return P;
			}
			break;
		}
		default:
			break;
		}
		return FTinySafe(A[0]) * B0 + FTinySafe(A[1]) * B1 + FTinySafe(A[2]) * B2;
	}

	/** RotateVector for a frame with tiny entries (Rows from FindTinyRows; out of line: the rare case). */
	FVector RotateVectorTiny(const FRigidFrame& F, const FTinyRows& Rows, const FVector& V);

	/** ComposeRotations(A, B) for an A with tiny entries (Rows from FindTinyRows). */
	FRigidFrame ComposeRotationsTiny(const FRigidFrame& A, const FTinyRows& Rows, const FRigidFrame& B);

	/**
	 * ComposeRotations(A, B) for a B with tiny entries, Columns from FindTinyRows of B's transpose: each entry is
	 * B's column times A's row, the same products (multiplication commutes exactly) summed in the same order.
	 */
	FRigidFrame ComposeRotationsTinyRight(const FRigidFrame& A, const FRigidFrame& B, const FTinyRows& Columns);

	/** The frame with rows and columns of its rotation swapped (its origin dropped). */
	FORCEINLINE FRigidFrame TransposedRotation(const FRigidFrame& F)
	{
		FRigidFrame Result;
		for (int32 Row = 0; Row < 3; ++Row)
		{
			for (int32 Col = 0; Col < 3; ++Col)
			{
				Result.Rotation[Row * 3 + Col] = F.Rotation[Col * 3 + Row];
			}
		}
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	/** A frame that turns vectors, with what FindTinyRows found in it: plain arithmetic unless it holds tiny entries. */
	struct FTurner
	{
		const FRigidFrame& Frame;
		FTinyRows Rows;

		explicit FTurner(const FRigidFrame& InFrame) : Frame(InFrame), Rows(FindTinyRows(InFrame)) {}

		FORCEINLINE FVector Rotate(const FVector& V) const { return Rows.bAny ? RotateVectorTiny(Frame, Rows, V) : RotateVector(Frame, V); }

		/** ComposeRotations(Frame, B). */
		FORCEINLINE FRigidFrame ComposeRotationsWith(const FRigidFrame& B) const
		{
			return Rows.bAny ? ComposeRotationsTiny(Frame, Rows, B) : ComposeRotations(Frame, B);
		}

		/** ComposeAboutPivot(F, Frame, Pivot). */
		FORCEINLINE FRigidFrame TurnAbout(const FRigidFrame& F, const FVector& Pivot) const
		{
			FRigidFrame Result = ComposeRotationsWith(F);
			const FVector Turned = Rotate(GetOrigin(F) - Pivot);
			SetOrigin(Result, Turned + Pivot);
			return Result;
		}
	};

	/** Frame whose rotation columns are X, Y and Z, with the given origin. */
	FRigidFrame FrameFromColumns(const FVector& X, const FVector& Y, const FVector& Z, const FVector& Origin);

	/** World point of a rig-space point: the component transform (unit scale) applied to the body frame applied to it. */
	inline FVector RigToWorld(const FRigidFrame& BodyFrame, const FTransform& ComponentTransform, const FVector& RigPoint)
	{
		return ComponentTransform.TransformPosition(TransformPoint(BodyFrame, RigPoint));
	}

	/** Rig-space point of a world point: the inverse component transform, then the inverse body frame (InvBody). */
	inline FVector WorldToRig(const FRigidFrame& InvBody, const FTransform& ComponentTransform, const FVector& WorldPoint)
	{
		return TransformPoint(InvBody, ComponentTransform.InverseTransformPosition(WorldPoint));
	}
}
