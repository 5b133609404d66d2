// Vectors that the network layer sends quantised. Outside serialisation they are plain vectors:
// the host quantises nothing.
#pragma once

#include "CoreMinimal.h"

/** A vector sent rounded to whole units. */
struct FVector_NetQuantize : public FVector
{
	FORCEINLINE FVector_NetQuantize() {}
	explicit FORCEINLINE FVector_NetQuantize(EForceInit E) : FVector(E) {}
	FORCEINLINE FVector_NetQuantize(double InX, double InY, double InZ) : FVector(InX, InY, InZ) {}
	FORCEINLINE FVector_NetQuantize(const FVector& InVec) : FVector(InVec) {}
};

/** A vector sent rounded to 1/10 unit. */
struct FVector_NetQuantize10 : public FVector
{
	FORCEINLINE FVector_NetQuantize10() {}
	explicit FORCEINLINE FVector_NetQuantize10(EForceInit E) : FVector(E) {}
	FORCEINLINE FVector_NetQuantize10(double InX, double InY, double InZ) : FVector(InX, InY, InZ) {}
	FORCEINLINE FVector_NetQuantize10(const FVector& InVec) : FVector(InVec) {}
};

/** A vector sent rounded to 1/100 unit. */
struct FVector_NetQuantize100 : public FVector
{
	FORCEINLINE FVector_NetQuantize100() {}
	explicit FORCEINLINE FVector_NetQuantize100(EForceInit E) : FVector(E) {}
	FORCEINLINE FVector_NetQuantize100(double InX, double InY, double InZ) : FVector(InX, InY, InZ) {}
	FORCEINLINE FVector_NetQuantize100(const FVector& InVec) : FVector(InVec) {}
};

/** A unit vector sent with 16 bits per component. */
struct FVector_NetQuantizeNormal : public FVector
{
	FORCEINLINE FVector_NetQuantizeNormal() {}
	explicit FORCEINLINE FVector_NetQuantizeNormal(EForceInit E) : FVector(E) {}
	FORCEINLINE FVector_NetQuantizeNormal(double InX, double InY, double InZ) : FVector(InX, InY, InZ) {}
	FORCEINLINE FVector_NetQuantizeNormal(const FVector& InVec) : FVector(InVec) {}
};
