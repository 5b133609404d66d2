// Rigid-frame operations of the gait rigs and the clock helper Wrap01. Pure functions of values; any thread.
#pragma once

#include "CoreMinimal.h"
#include "Math/VectorRegister.h"
#include "QVGaitRig.h"

namespace QVGait
{
	inline constexpr FRigidFrame IdentityFrame = { { 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0 }, { 0.0, 0.0, 0.0 } };

	/** Below this squared length a direction counts as zero. */
	inline constexpr double ZeroDirectionSquared = 1e-8;

	/** Kept when its squared length is exactly 1, zero when the squared length is below 1e-8, else divided by its length. */
	FORCEINLINE FVector SafeNormal(const FVector& V)
	{
		const double SizeSquared = V.X * V.X + V.Y * V.Y + V.Z * V.Z;
		if (SizeSquared == 1.0)
		{
			return V;
		}
		if (SizeSquared < ZeroDirectionSquared)
		{
			return FVector::ZeroVector;
		}
		const double Size = FMath::Sqrt(SizeSquared);
		return FVector(V.X / Size, V.Y / Size, V.Z / Size);
	}


	/** Zero-origin frame turning by Angle (radians, right-handed) about Axis; a zero axis gives cos(Angle)·I. */
	FRigidFrame AxisAngleMatrix(const FVector& Axis, double Angle);

	/** Frame with the rotation matrix of T's quaternion and T's translation; the scale is ignored. */
	FRigidFrame FrameFromQuatTranslation(const FTransform& T);

	/** Transposed rotation and -Rᵀ·t: exact for orthonormal rotations. */
	FRigidFrame InverseFrame(const FRigidFrame& F);

	/** Engine transform with F's re-orthonormalised rotation (column 0 kept exactly), F's origin and the given 3-D scale (ComposedFrameToTransform). */
	FTransform FrameToTransform(const FRigidFrame& F, const FVector& Scale);


	/** Sizes the array to Count: surplus elements removed, existing ones kept, new ones identities. */
	void ResetFrames(TArray<FRigidFrame>& Frames, int32 Count);

	/**
	 * Fractional part in [0, 1): the remainder by 1 with the sign of X (as the engine's Fmod), plus 1 when negative.
	 * Below 2^52 the remainder is X less its integer part, which is exact; a zero remainder keeps the sign of X. A
	 * negative X too small to show beside 1 (the sum rounds to 1) wraps to 0, the same point of the cycle.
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
		if (R < 0.0)
		{
			R += 1.0;
			return R < 1.0 ? R : 0.0;
		}
		return R;
	}

	/** R·p + t. */
	FORCEINLINE FVector TransformPoint(const FRigidFrame& F, const FVector& P)
	{
		const double* R = F.Rotation;
		return FVector(
			R[0] * P.X + R[1] * P.Y + R[2] * P.Z + F.Origin[0],
			R[3] * P.X + R[4] * P.Y + R[5] * P.Z + F.Origin[1],
			R[6] * P.X + R[7] * P.Y + R[8] * P.Z + F.Origin[2]);
	}

	/** R·v. */
	FORCEINLINE FVector RotateVector(const FRigidFrame& F, const FVector& V)
	{
		const double* R = F.Rotation;
		return FVector(
			R[0] * V.X + R[1] * V.Y + R[2] * V.Z,
			R[3] * V.X + R[4] * V.Y + R[5] * V.Z,
			R[6] * V.X + R[7] * V.Y + R[8] * V.Z);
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

	/** The rotation part of A·B (A.R·B.R) in R, each entry summed left to right. */
	FORCEINLINE void MultiplyRotations(const double* RA, const double* RB, double* R)
	{
		R[0] = RA[0] * RB[0] + RA[1] * RB[3] + RA[2] * RB[6];
		R[1] = RA[0] * RB[1] + RA[1] * RB[4] + RA[2] * RB[7];
		R[2] = RA[0] * RB[2] + RA[1] * RB[5] + RA[2] * RB[8];
		R[3] = RA[3] * RB[0] + RA[4] * RB[3] + RA[5] * RB[6];
		R[4] = RA[3] * RB[1] + RA[4] * RB[4] + RA[5] * RB[7];
		R[5] = RA[3] * RB[2] + RA[4] * RB[5] + RA[5] * RB[8];
		R[6] = RA[6] * RB[0] + RA[7] * RB[3] + RA[8] * RB[6];
		R[7] = RA[6] * RB[1] + RA[7] * RB[4] + RA[8] * RB[7];
		R[8] = RA[6] * RB[2] + RA[7] * RB[5] + RA[8] * RB[8];
	}

	/** Row Row (0..2) of F's rotation as lanes, its origin's entry in the last: (R[3·Row], R[3·Row + 1], R[3·Row + 2], Origin[Row]). */
	FORCEINLINE VectorRegister4Double FrameRowLanes(const FRigidFrame& F, int32 Row)
	{
		const double* R = F.Rotation + 3 * Row;
		return MakeVectorRegisterDouble(R[0], R[1], R[2], F.Origin[Row]);
	}

	/** (ARow[0]·B0 + ARow[1]·B1) + ARow[2]·B2 in every lane: a row of A times the rows B0..B2, summed left to right. */
	FORCEINLINE VectorRegister4Double RowTimesRows(const double* ARow, const VectorRegister4Double& B0, const VectorRegister4Double& B1, const VectorRegister4Double& B2)
	{
		return VectorAdd(VectorAdd(VectorMultiply(VectorLoadDouble1(&ARow[0]), B0), VectorMultiply(VectorLoadDouble1(&ARow[1]), B1)),
			VectorMultiply(VectorLoadDouble1(&ARow[2]), B2));
	}

	/** A·B: carries p to A(B(p)) (B applied first). Runs for every bone every frame: forced inline into the evaluations. */
	FORCEINLINE FRigidFrame ComposeFrames(const FRigidFrame& A, const FRigidFrame& B)
	{
		FRigidFrame Result;
		MultiplyRotations(A.Rotation, B.Rotation, Result.Rotation);
		SetOrigin(Result, TransformPoint(A, GetOrigin(B)));
		return Result;
	}

	/**
	 * ComposeFrames(A, B) into Out, each row of the result and its origin's entry one lane expression, each lane the
	 * operations of MultiplyRotations and TransformPoint in their order.
	 */
	FORCEINLINE void ComposeFramesInLanesInto(const FRigidFrame& A, const FRigidFrame& B, FRigidFrame& Out)
	{
		// Every entry of A and B is read before Out is written: Out may be either of them.
		const VectorRegister4Double B0 = FrameRowLanes(B, 0);
		const VectorRegister4Double B1 = FrameRowLanes(B, 1);
		const VectorRegister4Double B2 = FrameRowLanes(B, 2);
		const VectorRegister4Double Row0 = RowTimesRows(A.Rotation, B0, B1, B2);
		const VectorRegister4Double Row1 = RowTimesRows(A.Rotation + 3, B0, B1, B2);
		const VectorRegister4Double Row2 = RowTimesRows(A.Rotation + 6, B0, B1, B2);
		const double Origin0 = VectorGetComponent(Row0, 3) + A.Origin[0];
		const double Origin1 = VectorGetComponent(Row1, 3) + A.Origin[1];
		const double Origin2 = VectorGetComponent(Row2, 3) + A.Origin[2];
		VectorStoreFloat3(Row0, Out.Rotation);
		VectorStoreFloat3(Row1, Out.Rotation + 3);
		VectorStoreFloat3(Row2, Out.Rotation + 6);
		Out.Origin[0] = Origin0;
		Out.Origin[1] = Origin1;
		Out.Origin[2] = Origin2;
	}

	/** ComposeFramesInLanesInto, returned. */
	FORCEINLINE FRigidFrame ComposeFramesInLanes(const FRigidFrame& A, const FRigidFrame& B)
	{
		FRigidFrame Result;
		ComposeFramesInLanesInto(A, B, Result);
		return Result;
	}

	/** The rotation part of A·B (A.R·B.R, each entry as MultiplyRotations forms it) into R, row by row in lanes. */
	FORCEINLINE void MultiplyRotationLanes(const FRigidFrame& A, const FRigidFrame& B, double* R)
	{
		const VectorRegister4Double B0 = VectorLoadFloat3(B.Rotation);
		const VectorRegister4Double B1 = VectorLoadFloat3(B.Rotation + 3);
		const VectorRegister4Double B2 = VectorLoadFloat3(B.Rotation + 6);
		const VectorRegister4Double Row0 = RowTimesRows(A.Rotation, B0, B1, B2);
		const VectorRegister4Double Row1 = RowTimesRows(A.Rotation + 3, B0, B1, B2);
		const VectorRegister4Double Row2 = RowTimesRows(A.Rotation + 6, B0, B1, B2);
		VectorStoreFloat3(Row0, R);
		VectorStoreFloat3(Row1, R + 3);
		VectorStoreFloat3(Row2, R + 6);
	}

	/**
	 * ComposeFrames of the two rotations alone (origins taken as zero): A.R·B.R with a zero origin. (R·0 + 0 is +0 in
	 * every component, which is what the origin is set to.)
	 */
	FORCEINLINE FRigidFrame ComposeRotations(const FRigidFrame& A, const FRigidFrame& B)
	{
		FRigidFrame Result;
		MultiplyRotations(A.Rotation, B.Rotation, Result.Rotation);
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	/** ComposeRotations(A, B), each row of the rotation one lane expression (MultiplyRotationLanes). */
	FORCEINLINE FRigidFrame ComposeRotationsInLanes(const FRigidFrame& A, const FRigidFrame& B)
	{
		FRigidFrame Result;
		MultiplyRotationLanes(A, B, Result.Rotation);
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	/**
	 * ComposeRotations(A, B) with only the first two columns of the rotation formed, each entry as ComposeRotations forms
	 * it, and the third column left zero. They need only B's first two columns. For frames that nothing but the output
	 * conversion reads (ComposedFrameToTransform reads no third column).
	 */
	FORCEINLINE FRigidFrame ComposeRotationsTwoColumns(const FRigidFrame& A, const FRigidFrame& B)
	{
		const double* RA = A.Rotation;
		const double* RB = B.Rotation;
		FRigidFrame Result;
		double* R = Result.Rotation;
		R[0] = RA[0] * RB[0] + RA[1] * RB[3] + RA[2] * RB[6];
		R[1] = RA[0] * RB[1] + RA[1] * RB[4] + RA[2] * RB[7];
		R[2] = 0.0;
		R[3] = RA[3] * RB[0] + RA[4] * RB[3] + RA[5] * RB[6];
		R[4] = RA[3] * RB[1] + RA[4] * RB[4] + RA[5] * RB[7];
		R[5] = 0.0;
		R[6] = RA[6] * RB[0] + RA[7] * RB[3] + RA[8] * RB[6];
		R[7] = RA[6] * RB[1] + RA[7] * RB[4] + RA[8] * RB[7];
		R[8] = 0.0;
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	/**
	 * ComposeRotationsTwoColumns(A, ComposeRotationsTwoColumns(B, C)) with the given origin, written into Out (which is
	 * none of A, B and C) once every entry is formed.
	 */
	FORCEINLINE void ComposeTwoColumnsAt(const FRigidFrame& A, const FRigidFrame& B, const FRigidFrame& C, const FVector& Origin, FRigidFrame& Out)
	{
		const FRigidFrame BC = ComposeRotationsTwoColumns(B, C);
		const double* RA = A.Rotation;
		const double* RB = BC.Rotation;
		const double R0 = RA[0] * RB[0] + RA[1] * RB[3] + RA[2] * RB[6];
		const double R1 = RA[0] * RB[1] + RA[1] * RB[4] + RA[2] * RB[7];
		const double R3 = RA[3] * RB[0] + RA[4] * RB[3] + RA[5] * RB[6];
		const double R4 = RA[3] * RB[1] + RA[4] * RB[4] + RA[5] * RB[7];
		const double R6 = RA[6] * RB[0] + RA[7] * RB[3] + RA[8] * RB[6];
		const double R7 = RA[6] * RB[1] + RA[7] * RB[4] + RA[8] * RB[7];
		const double OX = Origin.X;
		const double OY = Origin.Y;
		const double OZ = Origin.Z;
		double* R = Out.Rotation;
		R[0] = R0;
		R[1] = R1;
		R[2] = 0.0;
		R[3] = R3;
		R[4] = R4;
		R[5] = 0.0;
		R[6] = R6;
		R[7] = R7;
		R[8] = 0.0;
		Out.Origin[0] = OX;
		Out.Origin[1] = OY;
		Out.Origin[2] = OZ;
	}

	/**
	 * ComposeRotations(A, B) for an A that turns about the X axis alone, as AxisAngleMatrix about (1, 0, 0) makes it
	 * (A's first row and column are zero but for their shared entry): the products with those zeros are left out.
	 */
	FORCEINLINE FRigidFrame ComposeRotationsAboutX(const FRigidFrame& A, const FRigidFrame& B)
	{
		const double* RA = A.Rotation;
		const double* RB = B.Rotation;
		FRigidFrame Result;
		double* R = Result.Rotation;
		R[0] = RA[0] * RB[0];
		R[1] = RA[0] * RB[1];
		R[2] = RA[0] * RB[2];
		R[3] = RA[4] * RB[3] + RA[5] * RB[6];
		R[4] = RA[4] * RB[4] + RA[5] * RB[7];
		R[5] = RA[4] * RB[5] + RA[5] * RB[8];
		R[6] = RA[7] * RB[3] + RA[8] * RB[6];
		R[7] = RA[7] * RB[4] + RA[8] * RB[7];
		R[8] = RA[7] * RB[5] + RA[8] * RB[8];
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	/** RotateVector(A, V) for an A that turns about the X axis alone (see ComposeRotationsAboutX). */
	FORCEINLINE FVector RotateVectorAboutX(const FRigidFrame& A, const FVector& V)
	{
		const double* R = A.Rotation;
		return FVector(R[0] * V.X, R[4] * V.Y + R[5] * V.Z, R[7] * V.Y + R[8] * V.Z);
	}

	/** F turned by Q's rotation about the point Pivot; Q's own origin is ignored. */
	FORCEINLINE FRigidFrame ComposeAboutPivot(const FRigidFrame& F, const FRigidFrame& Q, const FVector& Pivot)
	{
		FRigidFrame Result = ComposeRotations(Q, F);
		const FVector FromPivot = GetOrigin(F) - Pivot;
		const FVector Turned = RotateVector(Q, FromPivot);
		SetOrigin(Result, FVector(Turned.X + Pivot.X, Turned.Y + Pivot.Y, Turned.Z + Pivot.Z));
		return Result;
	}

	/** A rotation axis made unit once (SafeNormal) with the products AxisAngleMatrix forms from it, for many angles about it. */
	struct FUnitAxis
	{
		FVector U;
		double XX, XY, XZ, YY, YZ, ZZ;
	};

	/** The unit axis of an already unit (or zero) vector U. */
	FORCEINLINE FUnitAxis UnitAxisOf(const FVector& U)
	{
		return FUnitAxis{ U, U.X * U.X, U.X * U.Y, U.X * U.Z, U.Y * U.Y, U.Y * U.Z, U.Z * U.Z };
	}

	FORCEINLINE FUnitAxis MakeUnitAxis(const FVector& Axis)
	{
		return UnitAxisOf(SafeNormal(Axis));
	}

	/** AxisAngleMatrix about an axis already made unit, from the angle's cosine and sine. */
	FORCEINLINE FRigidFrame AxisAngleFromCosSin(const FUnitAxis& A, double C, double Sine)
	{
		const double K = 1.0 - C;
		const FVector& U = A.U;
		FRigidFrame Result;
		double* R = Result.Rotation;
		R[0] = A.XX * K + C;
		R[1] = A.XY * K - U.Z * Sine;
		R[2] = A.XZ * K + U.Y * Sine;
		R[3] = A.XY * K + U.Z * Sine;
		R[4] = A.YY * K + C;
		R[5] = A.YZ * K - U.X * Sine;
		R[6] = A.XZ * K - U.Y * Sine;
		R[7] = A.YZ * K + U.X * Sine;
		R[8] = A.ZZ * K + C;
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	/** AxisAngleMatrix about an axis already made unit. */
	FORCEINLINE FRigidFrame AxisAngleUnit(const FUnitAxis& Axis, double Angle)
	{
		return AxisAngleFromCosSin(Axis, FMath::Cos(Angle), FMath::Sin(Angle));
	}

	/**
	 * ComposeAboutPivot(F, Turn, origin of F): F turned in place about its own origin, which stays where it is. (The
	 * composition adds a turned zero offset to the origin, which only changes a -0 component into +0.)
	 */
	FORCEINLINE void TurnAboutOrigin(FRigidFrame& F, const FRigidFrame& Turn)
	{
		double R[9];
		MultiplyRotations(Turn.Rotation, F.Rotation, R);
		for (int32 Index = 0; Index < 9; ++Index)
		{
			F.Rotation[Index] = R[Index];
		}
	}

	/** TurnAboutOrigin(F, Turn), the turned rotation formed row by row in lanes (MultiplyRotationLanes). */
	FORCEINLINE void TurnAboutOriginInLanes(FRigidFrame& F, const FRigidFrame& Turn)
	{
		MultiplyRotationLanes(Turn, F, F.Rotation);
	}

	/** ComposeAboutPivot(F, AxisAngleMatrix(Axis, Angle), origin of F): F turned in place about its own origin. */
	FORCEINLINE void TurnAboutOrigin(FRigidFrame& F, const FUnitAxis& Axis, double Angle)
	{
		TurnAboutOrigin(F, AxisAngleUnit(Axis, Angle));
	}

	/** Below this cross-product length two directions count as parallel. */
	inline constexpr double ParallelSine = 1e-9;

	/** The half turn across the unit (or zero) direction F that RotationBetween gives for opposite directions. */
	FRigidFrame HalfTurnAcross(const FVector& F);

	/**
	 * RotationBetween for the directions whose turn is not a plain axis-angle one: a zero input, (nearly) parallel or
	 * opposite directions, a cross product too short to normalise.
	 */
	FRigidFrame RotationBetweenDegenerate(const FVector& From, const FVector& To);

	/**
	 * Zero-origin frame turning From onto To; a zero input gives a half turn about X, opposite inputs a half turn across
	 * From. Inlined into the limb solvers, which call it for every segment: the turn about the cross product by the
	 * angle whose cosine and sine are the dot product and the cross product's length over the lengths' product (one
	 * square root for both lengths, none of the trigonometry); the rare degenerate cases are out of line.
	 */
	FORCEINLINE FRigidFrame RotationBetween(const FVector& From, const FVector& To)
	{
		const double FromSquared = From.X * From.X + From.Y * From.Y + From.Z * From.Z;
		const double ToSquared = To.X * To.X + To.Y * To.Y + To.Z * To.Z;
		if (FromSquared >= ZeroDirectionSquared && ToSquared >= ZeroDirectionSquared)
		{
			const double InvLengths = 1.0 / FMath::Sqrt(FromSquared * ToSquared);
			const FVector Axis = FVector::CrossProduct(From, To);
			const double AxisSquared = Axis.X * Axis.X + Axis.Y * Axis.Y + Axis.Z * Axis.Z;
			const double AxisSize = FMath::Sqrt(AxisSquared);
			const double S = AxisSize * InvLengths;
			if (S * S >= ZeroDirectionSquared)
			{
				const double InvAxis = 1.0 / AxisSize;
				return AxisAngleFromCosSin(UnitAxisOf(FVector(Axis.X * InvAxis, Axis.Y * InvAxis, Axis.Z * InvAxis)), FVector::DotProduct(From, To) * InvLengths, S);
			}
		}
		return RotationBetweenDegenerate(From, To);
	}

	/** Frame whose rotation columns are X, Y and Z, with the given origin. */
	FRigidFrame FrameFromColumns(const FVector& X, const FVector& Y, const FVector& Z, const FVector& Origin);

	/** Distance of two rig-space points across the ground (rig X and Z), cm. */
	inline double PlanarDistance(const FVector& A, const FVector& B)
	{
		return FMath::Sqrt((A.X - B.X) * (A.X - B.X) + (A.Z - B.Z) * (A.Z - B.Z));
	}

	/** World point of a rig-space point: the component transform (unit scale) applied to the body frame applied to it. */
	inline FVector RigToWorld(const FRigidFrame& BodyFrame, const FTransform& ComponentTransform, const FVector& RigPoint)
	{
		return ComponentTransform.TransformPosition(TransformPoint(BodyFrame, RigPoint));
	}

	/**
	 * The frame carrying rig space to world space: the component transform (unit scale; its scale is ignored) after
	 * the body frame. TransformPoint of it is RigToWorld to rounding; its InverseFrame carries world points back into
	 * rig space.
	 */
	inline FRigidFrame RigToWorldFrame(const FRigidFrame& BodyFrame, const FTransform& ComponentTransform)
	{
		return ComposeFramesInLanes(FrameFromQuatTranslation(ComponentTransform), BodyFrame);
	}
}
