// Double-precision addition and multiplication that give the hardware's result to the last bit (round to nearest,
// ties to even) without letting subnormal numbers reach the floating-point unit, where each one costs a slow
// microcode assist. Smoothed values that decay toward zero (idle life, a resting hoof, the smoothed acceleration)
// stall at a few units of the smallest subnormal and then stay there for as long as the animal keeps moving; the
// evaluation does its arithmetic on them through these functions. Any thread; Core only.
#pragma once

#include "CoreMinimal.h"

#include <cmath>
#include <cstring>

namespace QVGait
{
	namespace TinyExact
	{
		/** Smallest normal double, 2^-1022: below it (and above zero) a double is subnormal. */
		inline constexpr double SmallestNormal = 0x1p-1022;

		/** 2^-511: two factors at least this large (or zero) have a product that is zero or normal. */
		inline constexpr double SafeFactor = 0x1p-511;

		/** 2^-968: adding a subnormal to a number at least this large leaves that number unchanged. */
		inline constexpr double AbsorbingSum = 0x1p-968;

		inline uint64 ToBits(double X)
		{
			uint64 Bits;
			std::memcpy(&Bits, &X, sizeof(Bits));
			return Bits;
		}

		inline double FromBits(uint64 Bits)
		{
			double X;
			std::memcpy(&X, &Bits, sizeof(X));
			return X;
		}

		/** X x Y worked out in integers; for any inputs, the hardware's product. */
		double SoftMultiply(double X, double Y);

		/** X + Y for a sum that has a subnormal operand; for any inputs, the hardware's sum. */
		double SoftAdd(double X, double Y);

		/** X / Y for a subnormal X; for any inputs, the hardware's quotient. */
		double SoftDivide(double X, double Y);

		/** 2^-500: a nonzero magnitude below it is tiny (its products with numbers up to 1 may be subnormal). */
		inline constexpr double TinyMagnitude = 0x1p-500;

		/** A product is kept unevaluated when one factor is below 2^-1000 and the other at most 2^20 (it is then below 2^-980)... */
		inline constexpr double KeptFactor = 0x1p-1000;
		inline constexpr double ModerateFactor = 0x1p20;

		/** ...and vanishes into any sum with a number of at least 2^-920, whose half unit in the last place is at least 2^-973. */
		inline constexpr double AbsorbingTerm = 0x1p-920;
	}

	/** Nonzero and below 2^-500 in magnitude (subnormals included). */
	FORCEINLINE bool IsTinyNonzero(double X)
	{
		return X != 0.0 && std::fabs(X) < TinyExact::TinyMagnitude;
	}

	/** Whether any of Count values is tiny and nonzero. */
	FORCEINLINE bool HasTinyEntry(const double* Values, int32 Count)
	{
		bool bTiny = false;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			bTiny |= IsTinyNonzero(Values[Index]);
		}
		return bTiny;
	}

	/** X x Y, as the hardware rounds it. */
	FORCEINLINE double TinyMultiply(double X, double Y)
	{
		using namespace TinyExact;
		const double AX = std::fabs(X);
		const double AY = std::fabs(Y);
		if ((AX >= SafeFactor || X == 0.0) && (AY >= SafeFactor || Y == 0.0))
		{
			return X * Y;
		}
		return SoftMultiply(X, Y);
	}

	/** X + Y, as the hardware rounds it. */
	FORCEINLINE double TinyAdd(double X, double Y)
	{
		using namespace TinyExact;
		if ((std::fabs(X) >= SmallestNormal || X == 0.0) && (std::fabs(Y) >= SmallestNormal || Y == 0.0))
		{
			return X + Y;
		}
		return SoftAdd(X, Y);
	}

	/** X / Y, as the hardware rounds it. */
	FORCEINLINE double TinyDivide(double X, double Y)
	{
		using namespace TinyExact;
		const double AX = std::fabs(X);
		const double AY = std::fabs(Y);
		if ((AX >= SafeFactor || X == 0.0) && AY >= SmallestNormal && AY <= 0x1p511)
		{
			return X / Y;
		}
		return SoftDivide(X, Y);
	}

	/** X - Y, as the hardware rounds it (the sum with -Y, signed zeros included). */
	FORCEINLINE double TinySubtract(double X, double Y)
	{
		return TinyAdd(X, -Y);
	}

	/**
	 * A double whose +, -, x and / go through the Tiny functions above: an expression written with it evaluates as the
	 * same expression on doubles would, operation by operation and to the last bit.
	 *
	 * A product of a number below 2^-1000 with one of at most 2^20 is kept as its two factors until it is needed: added
	 * to a number of at least 2^-920 it is below half a unit in that number's last place, so the sum is that number and
	 * the (subnormal) product is never worked out.
	 */
	struct FTinySafe
	{
		double Value;
		double DeferredA = 0.0;
		double DeferredB = 0.0;
		bool bDeferred = false;

		FORCEINLINE FTinySafe(double InValue) : Value(InValue) {}

		/** The value; a kept product is worked out now. */
		FORCEINLINE double Get() const { return bDeferred ? TinyExact::SoftMultiply(DeferredA, DeferredB) : Value; }
		FORCEINLINE operator double() const { return Get(); }

		FORCEINLINE FTinySafe operator-() const
		{
			FTinySafe Result = *this;
			Result.Value = -Value;
			Result.DeferredA = -DeferredA; // -(a x b) = (-a) x b, exactly
			return Result;
		}

		static FORCEINLINE FTinySafe Product(double X, double Y)
		{
			using namespace TinyExact;
			const double AX = std::fabs(X);
			const double AY = std::fabs(Y);
			if ((AX >= SafeFactor || X == 0.0) && (AY >= SafeFactor || Y == 0.0))
			{
				return FTinySafe(X * Y);
			}
			if (X != 0.0 && AX < KeptFactor && AY <= ModerateFactor)
			{
				return Kept(X, Y);
			}
			if (Y != 0.0 && AY < KeptFactor && AX <= ModerateFactor)
			{
				return Kept(Y, X);
			}
			return FTinySafe(SoftMultiply(X, Y));
		}

		static FORCEINLINE FTinySafe Sum(const FTinySafe& A, const FTinySafe& B)
		{
			if (A.bDeferred == B.bDeferred)
			{
				return FTinySafe(TinyAdd(A.Get(), B.Get()));
			}
			const FTinySafe& Held = A.bDeferred ? A : B;
			const double Plain = A.bDeferred ? B.Value : A.Value;
			if (std::fabs(Plain) >= TinyExact::AbsorbingTerm)
			{
				return FTinySafe(Plain); // the kept product is below half a unit in Plain's last place
			}
			if (Plain == 0.0 && std::signbit(Plain) == (std::signbit(Held.DeferredA) != std::signbit(Held.DeferredB)))
			{
				return Held; // a zero of the product's own sign adds nothing, whatever the product rounds to
			}
			return FTinySafe(TinyAdd(Held.Get(), Plain));
		}

		friend FORCEINLINE FTinySafe operator+(const FTinySafe& A, const FTinySafe& B) { return Sum(A, B); }
		friend FORCEINLINE FTinySafe operator-(const FTinySafe& A, const FTinySafe& B) { return Sum(A, -B); }
		friend FORCEINLINE FTinySafe operator*(const FTinySafe& A, const FTinySafe& B) { return Product(A.Get(), B.Get()); }
		friend FORCEINLINE FTinySafe operator+(const FTinySafe& A, double B) { return Sum(A, FTinySafe(B)); }
		friend FORCEINLINE FTinySafe operator-(const FTinySafe& A, double B) { return Sum(A, FTinySafe(-B)); }
		friend FORCEINLINE FTinySafe operator*(const FTinySafe& A, double B) { return Product(A.Get(), B); }
		friend FORCEINLINE FTinySafe operator+(double A, const FTinySafe& B) { return Sum(FTinySafe(A), B); }
		friend FORCEINLINE FTinySafe operator-(double A, const FTinySafe& B) { return Sum(FTinySafe(A), -B); }
		friend FORCEINLINE FTinySafe operator*(double A, const FTinySafe& B) { return Product(A, B.Get()); }
		friend FORCEINLINE FTinySafe operator/(const FTinySafe& A, double B) { return FTinySafe(TinyDivide(A.Get(), B)); }

	private:
		static FORCEINLINE FTinySafe Kept(double Small, double Factor)
		{
			FTinySafe Result(0.0);
			Result.DeferredA = Small;
			Result.DeferredB = Factor;
			Result.bDeferred = true;
			return Result;
		}
	};

	/** Value += (Target - Value) x Share, evaluated with FTinySafe. */
	FORCEINLINE void TinyFollow(double& Value, double Target, double Share)
	{
		if (IsTinyNonzero(Value) || IsTinyNonzero(Target))
		{
			Value = FTinySafe(Value) + (FTinySafe(Target) - Value) * Share;
		}
		else
		{
			// Neither is tiny: a subnormal can only come from a tiny step, which plain arithmetic gives the same way.
			Value += (Target - Value) * Share;
		}
	}
}
