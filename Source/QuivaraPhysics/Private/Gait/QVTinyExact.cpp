#include "Gait/QVTinyExact.h"

namespace QVGait
{
	namespace TinyExact
	{
		namespace
		{
			constexpr uint64 SignBit = 0x8000000000000000ull;
			constexpr uint64 FractionMask = 0x000fffffffffffffull;
			constexpr uint64 HiddenBit = 0x0010000000000000ull;
			constexpr int32 ExponentBias = 1075; // a double is Mantissa x 2^(field - 1075), with the hidden bit in the mantissa
			constexpr int32 MaxExponentField = 0x7ff;
			constexpr int32 LowestUnitExponent = -1074; // the unit of the subnormals

			/** The full 128-bit product of two 64-bit integers. */
			void Multiply64(uint64 A, uint64 B, uint64& OutHi, uint64& OutLo)
			{
				const uint64 A0 = A & 0xffffffffull;
				const uint64 A1 = A >> 32;
				const uint64 B0 = B & 0xffffffffull;
				const uint64 B1 = B >> 32;
				const uint64 P00 = A0 * B0;
				const uint64 P01 = A0 * B1;
				const uint64 P10 = A1 * B0;
				const uint64 P11 = A1 * B1;
				const uint64 Middle = (P00 >> 32) + (P01 & 0xffffffffull) + (P10 & 0xffffffffull);
				OutLo = (P00 & 0xffffffffull) | (Middle << 32);
				OutHi = P11 + (P01 >> 32) + (P10 >> 32) + (Middle >> 32);
			}

			/** Hi:Lo shifted right by Shift (1 to 127) bits, rounded to nearest with ties to even. */
			uint64 ShiftRightRounded(uint64 Hi, uint64 Lo, int32 Shift)
			{
				uint64 Kept;
				uint64 RoundBit;
				bool bSticky;
				if (Shift < 64)
				{
					Kept = (Lo >> Shift) | (Shift > 0 ? Hi << (64 - Shift) : 0);
					RoundBit = (Lo >> (Shift - 1)) & 1;
					bSticky = Shift > 1 && (Lo & ((1ull << (Shift - 1)) - 1)) != 0;
				}
				else if (Shift == 64)
				{
					Kept = Hi;
					RoundBit = Lo >> 63;
					bSticky = (Lo & ~SignBit) != 0;
				}
				else
				{
					const int32 HiShift = Shift - 64;
					Kept = Hi >> HiShift;
					RoundBit = (Hi >> (HiShift - 1)) & 1;
					bSticky = Lo != 0 || (HiShift > 1 && (Hi & ((1ull << (HiShift - 1)) - 1)) != 0);
				}
				if (RoundBit != 0 && (bSticky || (Kept & 1) != 0))
				{
					++Kept;
				}
				return Kept;
			}
		}

		double SoftMultiply(double X, double Y)
		{
			const uint64 BX = ToBits(X);
			const uint64 BY = ToBits(Y);
			int32 EX = static_cast<int32>((BX >> 52) & MaxExponentField);
			int32 EY = static_cast<int32>((BY >> 52) & MaxExponentField);
			if (EX == MaxExponentField || EY == MaxExponentField)
			{
				return X * Y; // infinities and NaNs
			}
			const uint64 Sign = (BX ^ BY) & SignBit;
			uint64 MX = BX & FractionMask;
			uint64 MY = BY & FractionMask;
			if ((EX == 0 && MX == 0) || (EY == 0 && MY == 0))
			{
				return FromBits(Sign); // a signed zero
			}
			if (EX == 0 && EY == 0)
			{
				return FromBits(Sign); // below 2^-2044: rounds to a signed zero
			}
			// The common case, a subnormal times a moderate number with a subnormal product: X is Units x 2^-1074 and
			// the product in those units is Units x |Y|. Its double estimate is within |Estimate| x 2^-53 of it; when
			// that cannot reach a rounding boundary (half a unit away), the estimate's nearest unit is the answer.
			if ((EX == 0) != (EY == 0))
			{
				const uint64 Units = EX == 0 ? MX : MY;
				const double Other = FMath::Abs(EX == 0 ? Y : X);
				const double Estimate = static_cast<double>(Units) * Other;
				if (Estimate < 0x1p51)
				{
					const double Whole = static_cast<double>(static_cast<int64>(Estimate));
					const double Fraction = Estimate - Whole;
					if (FMath::Abs(Fraction - 0.5) > Estimate * 0x1p-51 + 0x1p-60)
					{
						return FromBits(Sign | (static_cast<uint64>(Whole) + (Fraction > 0.5 ? 1 : 0)));
					}
				}
			}
			// Each value is M x 2^(E - 1075): subnormals have no hidden bit and the exponent field of 1.
			if (EX == 0)
			{
				EX = 1;
			}
			else
			{
				MX |= HiddenBit;
			}
			if (EY == 0)
			{
				EY = 1;
			}
			else
			{
				MY |= HiddenBit;
			}

			uint64 Hi;
			uint64 Lo;
			Multiply64(MX, MY, Hi, Lo);
			const int32 Exponent = EX + EY - 2 * ExponentBias; // the product is Hi:Lo x 2^Exponent
			const int32 Length = Hi != 0 ? 128 - static_cast<int32>(FMath::CountLeadingZeros64(Hi)) : 64 - static_cast<int32>(FMath::CountLeadingZeros64(Lo));

			// Keep 53 significant bits, but no bit below the subnormals' unit.
			const int32 Shift = FMath::Max(Length - 53, LowestUnitExponent - Exponent);
			uint64 Mantissa;
			if (Shift <= 0)
			{
				Mantissa = Lo << -Shift; // exact: at most 53 bits
			}
			else if (Shift >= 128)
			{
				Mantissa = 0; // below half the smallest subnormal
			}
			else
			{
				Mantissa = ShiftRightRounded(Hi, Lo, Shift);
			}
			int32 UnitExponent = Exponent + Shift;
			if (Mantissa == (HiddenBit << 1))
			{
				// Rounding carried into a 54th bit.
				Mantissa >>= 1;
				++UnitExponent;
			}
			if (Mantissa < HiddenBit)
			{
				return FromBits(Sign | Mantissa); // subnormal (or zero): the unit is 2^-1074
			}
			const int32 Field = UnitExponent + ExponentBias;
			if (Field >= MaxExponentField)
			{
				return X * Y; // overflow
			}
			return FromBits(Sign | (static_cast<uint64>(Field) << 52) | (Mantissa & FractionMask));
		}

		double SoftAdd(double X, double Y)
		{
			const double AX = FMath::Abs(X);
			const double AY = FMath::Abs(Y);
			if (AX < SmallestNormal && AY < SmallestNormal)
			{
				// Both subnormal or zero: multiples of 2^-1074 whose sum is one below 2^-1021, which every double
				// there can hold exactly. A zero sum is -0 only when both are -0.
				const uint64 BX = ToBits(X);
				const uint64 BY = ToBits(Y);
				const int64 NX = (BX & SignBit) != 0 ? -static_cast<int64>(BX & FractionMask) : static_cast<int64>(BX & FractionMask);
				const int64 NY = (BY & SignBit) != 0 ? -static_cast<int64>(BY & FractionMask) : static_cast<int64>(BY & FractionMask);
				const int64 Sum = NX + NY;
				if (Sum == 0)
				{
					return FromBits(BX & BY & SignBit);
				}
				return Sum < 0 ? FromBits(SignBit | static_cast<uint64>(-Sum)) : FromBits(static_cast<uint64>(Sum));
			}
			if (AX < SmallestNormal && AY >= AbsorbingSum)
			{
				return Y; // X is below half a unit of Y's last place
			}
			if (AY < SmallestNormal && AX >= AbsorbingSum)
			{
				return X;
			}
			return X + Y; // rare: a subnormal with a small normal, or infinities and NaNs
		}

		double SoftDivide(double X, double Y)
		{
			const double AY = FMath::Abs(Y);
			if (!(FMath::Abs(X) < SmallestNormal) || X == 0.0 || !(AY >= SmallestNormal) || AY > 0x1p1000)
			{
				return X / Y; // not a subnormal dividend, or a divisor out of the range handled here
			}
			// X is Units x 2^-1074; the quotient in those units is Units / Y. Its double Estimate is within
			// |Estimate| x 2^-53 of it: when that cannot reach a rounding boundary (half a unit away), the nearest
			// unit of the estimate is the hardware's quotient.
			const uint64 BX = ToBits(X);
			const uint64 Units = BX & FractionMask;
			const double Estimate = static_cast<double>(Units) / AY;
			if (!(Estimate < 0x1p51))
			{
				return X / Y; // near or above the smallest normal
			}
			const double Whole = static_cast<double>(static_cast<int64>(Estimate)); // the floor: Estimate is not negative
			const double Fraction = Estimate - Whole;
			const double Slack = Estimate * 0x1p-51 + 0x1p-60;
			if (!(FMath::Abs(Fraction - 0.5) > Slack))
			{
				return X / Y; // too close to a tie to tell
			}
			const uint64 Rounded = static_cast<uint64>(Whole) + (Fraction > 0.5 ? 1 : 0);
			const uint64 Sign = (BX ^ ToBits(Y)) & SignBit;
			return FromBits(Sign | Rounded);
		}
	}
}
