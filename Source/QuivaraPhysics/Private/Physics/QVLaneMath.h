// Vectors and rotations of four lanes at once over the vector registers: X, Y, Z (and W) each in one register, lane i
// the value of item i. Every operation is the scalar FVector or FQuat operation of the same name with its IEEE
// operations in its order, so each lane gives the scalar code's bits.
#pragma once

#include "CoreMinimal.h"
#include "Math/VectorRegister.h"

namespace QVPhysics::Lanes
{
	constexpr int32 NumLanes = 4;

	struct FVectors
	{
		VectorRegister4Double X;
		VectorRegister4Double Y;
		VectorRegister4Double Z;
	};

	struct FQuats
	{
		VectorRegister4Double X;
		VectorRegister4Double Y;
		VectorRegister4Double Z;
		VectorRegister4Double W;
	};

	FORCEINLINE VectorRegister4Double Splat(double Value)
	{
		return MakeVectorRegisterDouble(Value, Value, Value, Value);
	}

	/** A vector the same in every lane. */
	FORCEINLINE FVectors Splat(const FVector& V)
	{
		return {Splat(V.X), Splat(V.Y), Splat(V.Z)};
	}

	/** A rotation the same in every lane. */
	FORCEINLINE FQuats Splat(const FQuat& Q)
	{
		return {Splat(Q.X), Splat(Q.Y), Splat(Q.Z), Splat(Q.W)};
	}

	FORCEINLINE FVectors Gather(const FVector& A, const FVector& B, const FVector& C, const FVector& D)
	{
		return {MakeVectorRegisterDouble(A.X, B.X, C.X, D.X), MakeVectorRegisterDouble(A.Y, B.Y, C.Y, D.Y), MakeVectorRegisterDouble(A.Z, B.Z, C.Z, D.Z)};
	}

	FORCEINLINE FQuats Gather(const FQuat& A, const FQuat& B, const FQuat& C, const FQuat& D)
	{
		return {MakeVectorRegisterDouble(A.X, B.X, C.X, D.X), MakeVectorRegisterDouble(A.Y, B.Y, C.Y, D.Y), MakeVectorRegisterDouble(A.Z, B.Z, C.Z, D.Z),
			MakeVectorRegisterDouble(A.W, B.W, C.W, D.W)};
	}

	template <uint32 Lane>
	FORCEINLINE FVector Get(const FVectors& V)
	{
		return FVector(VectorGetComponent(V.X, Lane), VectorGetComponent(V.Y, Lane), VectorGetComponent(V.Z, Lane));
	}

	template <uint32 Lane>
	FORCEINLINE FQuat Get(const FQuats& Q)
	{
		return FQuat(VectorGetComponent(Q.X, Lane), VectorGetComponent(Q.Y, Lane), VectorGetComponent(Q.Z, Lane), VectorGetComponent(Q.W, Lane));
	}

	/** Writes lane i to *Rows[i]; a row in more than one lane is written the same value each time. */
	FORCEINLINE void Scatter(const FVectors& V, FVector* A, FVector* B, FVector* C, FVector* D)
	{
		*A = Get<0>(V);
		*B = Get<1>(V);
		*C = Get<2>(V);
		*D = Get<3>(V);
	}

	FORCEINLINE FVectors Add(const FVectors& A, const FVectors& B)
	{
		return {VectorAdd(A.X, B.X), VectorAdd(A.Y, B.Y), VectorAdd(A.Z, B.Z)};
	}

	FORCEINLINE FVectors Subtract(const FVectors& A, const FVectors& B)
	{
		return {VectorSubtract(A.X, B.X), VectorSubtract(A.Y, B.Y), VectorSubtract(A.Z, B.Z)};
	}

	/** FVector * scalar, the scalar per lane. */
	FORCEINLINE FVectors Scale(const FVectors& A, const VectorRegister4Double& S)
	{
		return {VectorMultiply(A.X, S), VectorMultiply(A.Y, S), VectorMultiply(A.Z, S)};
	}

	/** FVector::Size: the root of (X X + Y Y) + Z Z. */
	FORCEINLINE VectorRegister4Double SizeSquared(const FVectors& A)
	{
		return VectorAdd(VectorAdd(VectorMultiply(A.X, A.X), VectorMultiply(A.Y, A.Y)), VectorMultiply(A.Z, A.Z));
	}

	FORCEINLINE VectorRegister4Double Size(const FVectors& A)
	{
		return VectorSqrt(SizeSquared(A));
	}

	/** FVector::DotProduct: (X X' + Y Y') + Z Z'. */
	FORCEINLINE VectorRegister4Double Dot(const FVectors& A, const FVectors& B)
	{
		return VectorAdd(VectorAdd(VectorMultiply(A.X, B.X), VectorMultiply(A.Y, B.Y)), VectorMultiply(A.Z, B.Z));
	}

	/** FVector::CrossProduct. */
	FORCEINLINE FVectors Cross(const FVectors& A, const FVectors& B)
	{
		return {VectorSubtract(VectorMultiply(A.Y, B.Z), VectorMultiply(A.Z, B.Y)), VectorSubtract(VectorMultiply(A.Z, B.X), VectorMultiply(A.X, B.Z)),
			VectorSubtract(VectorMultiply(A.X, B.Y), VectorMultiply(A.Y, B.X))};
	}

	FORCEINLINE FVectors Select(const VectorRegister4Double& Mask, const FVectors& A, const FVectors& B)
	{
		return {VectorSelect(Mask, A.X, B.X), VectorSelect(Mask, A.Y, B.Y), VectorSelect(Mask, A.Z, B.Z)};
	}

	FORCEINLINE FQuats Select(const VectorRegister4Double& Mask, const FQuats& A, const FQuats& B)
	{
		return {VectorSelect(Mask, A.X, B.X), VectorSelect(Mask, A.Y, B.Y), VectorSelect(Mask, A.Z, B.Z), VectorSelect(Mask, A.W, B.W)};
	}

	/**
	 * FVector::GetSafeNormal(Tolerance): the vector itself where its squared size is exactly 1, zero where it is below
	 * Tolerance, else the vector times 1 / sqrt(squared size).
	 */
	FORCEINLINE FVectors SafeNormal(const FVectors& V, double Tolerance)
	{
		const VectorRegister4Double SquareSum = SizeSquared(V);
		const FVectors Scaled = Lanes::Scale(V, VectorDivide(Splat(1.0), VectorSqrt(SquareSum)));
		const VectorRegister4Double Short = VectorCompareLT(SquareSum, Splat(Tolerance));
		const VectorRegister4Double Unit = VectorCompareEQ(SquareSum, Splat(1.0));
		// Usually no lane is either: the scaled vectors as they are.
		if (VectorMaskBits(VectorBitwiseOr(Short, Unit)) == 0)
		{
			return Scaled;
		}
		const FVectors Zero = {VectorZeroDouble(), VectorZeroDouble(), VectorZeroDouble()};
		return Select(Unit, V, Select(Short, Zero, Scaled));
	}

	/** FQuat * FQuat: each component the W term first, then the X, Y and Z terms. */
	FORCEINLINE FQuats Multiply(const FQuats& A, const FQuats& B)
	{
		FQuats R;
		R.X = VectorSubtract(VectorAdd(VectorAdd(VectorMultiply(A.W, B.X), VectorMultiply(A.X, B.W)), VectorMultiply(A.Y, B.Z)), VectorMultiply(A.Z, B.Y));
		R.Y = VectorAdd(VectorAdd(VectorSubtract(VectorMultiply(A.W, B.Y), VectorMultiply(A.X, B.Z)), VectorMultiply(A.Y, B.W)), VectorMultiply(A.Z, B.X));
		R.Z = VectorAdd(VectorSubtract(VectorAdd(VectorMultiply(A.W, B.Z), VectorMultiply(A.X, B.Y)), VectorMultiply(A.Y, B.X)), VectorMultiply(A.Z, B.W));
		R.W = VectorSubtract(VectorSubtract(VectorSubtract(VectorMultiply(A.W, B.W), VectorMultiply(A.X, B.X)), VectorMultiply(A.Y, B.Y)), VectorMultiply(A.Z, B.Z));
		return R;
	}

	/** FQuat::Normalize(Tolerance): scaled to unit length where the squared size is at least Tolerance, else the identity. */
	FORCEINLINE FQuats Normalize(const FQuats& Q, double Tolerance)
	{
		const VectorRegister4Double SquareSum = VectorAdd(
			VectorAdd(VectorAdd(VectorMultiply(Q.X, Q.X), VectorMultiply(Q.Y, Q.Y)), VectorMultiply(Q.Z, Q.Z)), VectorMultiply(Q.W, Q.W));
		const VectorRegister4Double Scale = VectorDivide(Splat(1.0), VectorSqrt(SquareSum));
		const FQuats Scaled = {VectorMultiply(Q.X, Scale), VectorMultiply(Q.Y, Scale), VectorMultiply(Q.Z, Scale), VectorMultiply(Q.W, Scale)};
		const VectorRegister4Double Long = VectorCompareGE(SquareSum, Splat(Tolerance));
		if (VectorMaskBits(Long) == 0b1111)
		{
			return Scaled;
		}
		const FQuats Identity = {VectorZeroDouble(), VectorZeroDouble(), VectorZeroDouble(), Splat(1.0)};
		return Select(Long, Scaled, Identity);
	}

	/** FQuat::RotateVector: V + 2W (Q x V) + Q x (2 (Q x V)), Q the vector part. */
	FORCEINLINE FVectors RotateVector(const FQuats& Q, const FVectors& V)
	{
		const FVectors Axis = {Q.X, Q.Y, Q.Z};
		const FVectors TT = Scale(Cross(Axis, V), Splat(2.0));
		return Add(Add(V, Scale(TT, Q.W)), Cross(Axis, TT));
	}
}
