// Trigonometry of angles that repeat between evaluations: the last argument's bits and the values are kept (in the
// records of QVGaitRig.h), and an argument equal to it bit for bit takes them again instead of the library call. The
// values are those of FMath's functions exactly. Pure functions of their records; any thread (one owner per record).
#pragma once

#include "CoreMinimal.h"
#include "Gait/QVRigidFrame.h"
#include "QVGaitRig.h"

#include <cstring>

namespace QVGait
{
	FORCEINLINE uint64 DoubleBits(double X)
	{
		uint64 Bits;
		std::memcpy(&Bits, &X, sizeof(Bits));
		return Bits;
	}

	/** Memo's Sin and Cos made FMath::Sin and FMath::Cos of Angle. */
	FORCEINLINE void SinCosOf(FGaitSinCosMemo& Memo, double Angle)
	{
		const uint64 Bits = DoubleBits(Angle);
		if (!Memo.bValid || Memo.AngleBits != Bits)
		{
			Memo.Sin = FMath::Sin(Angle);
			Memo.Cos = FMath::Cos(Angle);
			Memo.AngleBits = Bits;
			Memo.bValid = true;
		}
	}

	/** FMath::Atan2(Y, X), through Memo when there is one. */
	FORCEINLINE double Atan2Of(FGaitAtan2Memo* Memo, double Y, double X)
	{
		if (Memo == nullptr)
		{
			return FMath::Atan2(Y, X);
		}
		const uint64 YBits = DoubleBits(Y);
		const uint64 XBits = DoubleBits(X);
		if (!Memo->bValid || Memo->YBits != YBits || Memo->XBits != XBits)
		{
			Memo->Value = FMath::Atan2(Y, X);
			Memo->YBits = YBits;
			Memo->XBits = XBits;
			Memo->bValid = true;
		}
		return Memo->Value;
	}

	/** AxisAngleUnit(Axis, Angle), its sine and cosine through Memo when there is one. */
	FORCEINLINE FRigidFrame AxisAngleUnitOf(const FUnitAxis& Axis, double Angle, FGaitSinCosMemo* Memo)
	{
		if (Memo == nullptr)
		{
			return AxisAngleUnit(Axis, Angle);
		}
		SinCosOf(*Memo, Angle);
		return AxisAngleFromCosSin(Axis, Memo->Cos, Memo->Sin);
	}
}
