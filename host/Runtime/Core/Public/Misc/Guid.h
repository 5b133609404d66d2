// Globally unique identifiers: four 32-bit words; all zero is the invalid guid.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

/** How a guid is written as text. */
enum class EGuidFormats
{
	/** 32 hexadecimal digits: "00000000000000000000000000000000". */
	Digits,
	/** "00000000-0000-0000-0000-000000000000". */
	DigitsWithHyphens,
};

struct CORE_API FGuid
{
	uint32 A = 0;
	uint32 B = 0;
	uint32 C = 0;
	uint32 D = 0;

	FGuid() = default;
	FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD)
		: A(InA)
		, B(InB)
		, C(InC)
		, D(InD)
	{
	}

	/** A new random guid (never the invalid one). */
	static FGuid NewGuid();

	bool IsValid() const
	{
		return (A | B | C | D) != 0;
	}
	void Invalidate()
	{
		A = B = C = D = 0;
	}

	FString ToString(EGuidFormats Format = EGuidFormats::Digits) const;

	/** Reads either text form; false (and OutGuid unchanged) for anything else. */
	static bool Parse(const FString& GuidString, FGuid& OutGuid);

	friend bool operator==(const FGuid& X, const FGuid& Y)
	{
		return X.A == Y.A && X.B == Y.B && X.C == Y.C && X.D == Y.D;
	}
	friend bool operator!=(const FGuid& X, const FGuid& Y)
	{
		return !(X == Y);
	}
	friend uint32 GetTypeHash(const FGuid& Guid)
	{
		return Guid.A ^ (Guid.B * 31u) ^ (Guid.C * 131u) ^ (Guid.D * 1031u);
	}
};
