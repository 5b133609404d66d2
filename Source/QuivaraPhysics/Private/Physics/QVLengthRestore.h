// The length restore of a run of joints that tells whether it changed anything, four joints at a time.
#pragma once

#include "CoreMinimal.h"
#include "Math/VectorRegister.h"
#include "Physics/QVCapsuleContact.h"
#include "Physics/QVPhysicsConstants.h"

namespace QVPhysics
{
	/**
	 * Puts joints First..Last of a chain back at their rest lengths one after the other, as RestoreLengthChanges does joint
	 * by joint, and returns whether that changed any bit. Most runs change nothing: four joints at a time are restored in
	 * vector lanes from their parents as they are, which is the sequential result while no joint before them moved (the
	 * same operations in the same order per lane). From the first lane that would change a bit (or whose coordinates are
	 * zero or not a number, where equal values need not be equal bits) the joints are restored one by one.
	 */
	FORCEINLINE bool RestoreLengthsChange(FQVPhysicsChain& Chain, int32 First, int32 Last)
	{
		check(First >= 1 && (Last < First || (Last < Chain.Positions.Num() && Last <= Chain.RestLengths.Num())));
		const FVector* Positions = Chain.Positions.GetData();
		const float* RestLengths = Chain.RestLengths.GetData();
		const VectorRegister4Float MinLength = VectorSetFloat1(MinLengthCm);
		const VectorRegister4Double Zero = VectorZeroDouble();
		const VectorRegister4Double One = MakeVectorRegisterDouble(1.0, 1.0, 1.0, 1.0);
		int32 Joint = First;
		for (; Joint + 3 <= Last; Joint += 4)
		{
			const FVector* P = Positions + Joint;
			const VectorRegister4Double X = MakeVectorRegisterDouble(P[0].X, P[1].X, P[2].X, P[3].X);
			const VectorRegister4Double Y = MakeVectorRegisterDouble(P[0].Y, P[1].Y, P[2].Y, P[3].Y);
			const VectorRegister4Double Z = MakeVectorRegisterDouble(P[0].Z, P[1].Z, P[2].Z, P[3].Z);
			const VectorRegister4Double ParentX = MakeVectorRegisterDouble(P[-1].X, P[0].X, P[1].X, P[2].X);
			const VectorRegister4Double ParentY = MakeVectorRegisterDouble(P[-1].Y, P[0].Y, P[1].Y, P[2].Y);
			const VectorRegister4Double ParentZ = MakeVectorRegisterDouble(P[-1].Z, P[0].Z, P[1].Z, P[2].Z);
			// RestoreLength per lane: the edge, its length in float, and the parent plus the edge times the rest length
			// times the reciprocal of the length.
			const VectorRegister4Double EdgeX = VectorSubtract(X, ParentX);
			const VectorRegister4Double EdgeY = VectorSubtract(Y, ParentY);
			const VectorRegister4Double EdgeZ = VectorSubtract(Z, ParentZ);
			const VectorRegister4Double SizeSquared =
				VectorAdd(VectorAdd(VectorMultiply(EdgeX, EdgeX), VectorMultiply(EdgeY, EdgeY)), VectorMultiply(EdgeZ, EdgeZ));
			const VectorRegister4Float LengthF = MakeVectorRegisterFloatFromDouble(VectorSqrt(SizeSquared));
			const int32 Long = VectorMaskBits(VectorCompareGT(LengthF, MinLength));
			const VectorRegister4Double Rest(VectorLoad(RestLengths + Joint - 1));
			const VectorRegister4Double Reciprocal = VectorDivide(One, VectorRegister4Double(LengthF));
			const VectorRegister4Double NewX = VectorAdd(ParentX, VectorMultiply(VectorMultiply(EdgeX, Rest), Reciprocal));
			const VectorRegister4Double NewY = VectorAdd(ParentY, VectorMultiply(VectorMultiply(EdgeY, Rest), Reciprocal));
			const VectorRegister4Double NewZ = VectorAdd(ParentZ, VectorMultiply(VectorMultiply(EdgeZ, Rest), Reciprocal));
			// Kept: equal to the joint and nonzero (so the same bits) on every coordinate.
			const VectorRegister4Double Kept = VectorBitwiseAnd(
				VectorBitwiseAnd(VectorBitwiseAnd(VectorCompareEQ(NewX, X), VectorCompareEQ(NewY, Y)), VectorCompareEQ(NewZ, Z)),
				VectorBitwiseAnd(VectorBitwiseAnd(VectorCompareNE(X, Zero), VectorCompareNE(Y, Zero)), VectorCompareNE(Z, Zero)));
			const int32 Moves = Long & ~VectorMaskBits(Kept);
			if (Moves != 0)
			{
				Joint += static_cast<int32>(FMath::CountTrailingZeros(static_cast<uint32>(Moves)));
				break;
			}
		}
		bool bChanged = false;
		for (; Joint <= Last; ++Joint)
		{
			bChanged = RestoreLengthChanges(Chain, Joint) || bChanged;
		}
		return bChanged;
	}
}
