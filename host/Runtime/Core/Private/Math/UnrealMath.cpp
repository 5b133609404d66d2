// FMath functions on vectors, rotators and quaternions, and the key=value number reader behind
// the math types' InitFromString.

#include "Math/UnrealMath.h"

#include <cstdlib>
#include <string>

FVector FMath::VRand()
{
	// Rejection sampling in the unit ball keeps the directions uniform.
	FVector Result;
	double L;
	do
	{
		Result.X = FRand() * 2.f - 1.f;
		Result.Y = FRand() * 2.f - 1.f;
		Result.Z = FRand() * 2.f - 1.f;
		L = Result.SizeSquared();
	} while (L > 1.0f || L < UE_KINDA_SMALL_NUMBER);
	return Result * (1.0f / Sqrt(L));
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const FVector Dist = Target - Current;
	if (Dist.SizeSquared() < UE_KINDA_SMALL_NUMBER)
	{
		return Target;
	}
	const FVector DeltaMove = Dist * FMath::Clamp<float>(DeltaTime * InterpSpeed, 0.f, 1.f);
	return Current + DeltaMove;
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	const FVector Delta = Target - Current;
	const double DeltaM = Delta.Size();
	const double MaxStep = InterpSpeed * DeltaTime;
	if (DeltaM > MaxStep)
	{
		if (MaxStep > 0.f)
		{
			const FVector DeltaN = Delta / DeltaM;
			return Current + DeltaN * MaxStep;
		}
		return Current;
	}
	return Target;
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	if (DeltaTime == 0.f || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const float DeltaInterpSpeed = InterpSpeed * DeltaTime;
	const FRotator Delta = (Target - Current).GetNormalized();
	if (Delta.IsNearlyZero())
	{
		return Target;
	}
	const FRotator DeltaMove = Delta * FMath::Clamp<float>(DeltaInterpSpeed, 0.f, 1.f);
	return (Current + DeltaMove).GetNormalized();
}

FRotator FMath::RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	if (DeltaTime == 0.f || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const double DeltaInterpSpeed = InterpSpeed * DeltaTime;
	const FRotator DeltaMove = (Target - Current).GetNormalized();
	FRotator Result = Current;
	Result.Pitch += FMath::Clamp(DeltaMove.Pitch, -DeltaInterpSpeed, DeltaInterpSpeed);
	Result.Yaw += FMath::Clamp(DeltaMove.Yaw, -DeltaInterpSpeed, DeltaInterpSpeed);
	Result.Roll += FMath::Clamp(DeltaMove.Roll, -DeltaInterpSpeed, DeltaInterpSpeed);
	return Result.GetNormalized();
}

FQuat FMath::QInterpTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	if (Current.Equals(Target))
	{
		return Target;
	}
	return FQuat::Slerp(Current, Target, FMath::Clamp<float>(InterpSpeed * DeltaTime, 0.f, 1.f));
}

FQuat FMath::QInterpConstantTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	if (Current.Equals(Target))
	{
		return Target;
	}
	const float DeltaInterpSpeed = FMath::Clamp<float>(DeltaTime * InterpSpeed, 0.f, 1.f);
	const float AngularDistance = FMath::Max<float>(UE_SMALL_NUMBER, (float)Target.AngularDistance(Current));
	const float Alpha = FMath::Clamp<float>(DeltaInterpSpeed / AngularDistance, 0.f, 1.f);
	return FQuat::Slerp(Current, Target, Alpha);
}

namespace UE::Math::Private
{
namespace
{
TCHAR ToLowerAscii(TCHAR C)
{
	return (C >= u'A' && C <= u'Z') ? (TCHAR)(C - u'A' + u'a') : C;
}

bool IsIdentifierChar(TCHAR C)
{
	return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_';
}

bool MatchesAt(const TCHAR* At, const TCHAR* Key)
{
	for (; *Key; ++At, ++Key)
	{
		if (*At == 0 || ToLowerAscii(*At) != ToLowerAscii(*Key))
		{
			return false;
		}
	}
	return true;
}
} // namespace

bool ParseKeyedNumber(const TCHAR* Stream, const TCHAR* Key, double& OutValue)
{
	if (Stream == nullptr || Key == nullptr || *Key == 0)
	{
		return false;
	}
	for (const TCHAR* At = Stream; *At; ++At)
	{
		if ((At == Stream || !IsIdentifierChar(At[-1])) && MatchesAt(At, Key))
		{
			const TCHAR* ValueStart = At;
			for (const TCHAR* K = Key; *K; ++K)
			{
				++ValueStart;
			}
			// Numbers are ASCII: narrow the run of characters that can belong to one and let strtod read it.
			std::string Narrow;
			for (const TCHAR* C = ValueStart; *C && *C < 0x80; ++C)
			{
				if (*C == u',' || *C == u')' || *C == u'|')
				{
					break;
				}
				Narrow.push_back((char)*C);
			}
			OutValue = std::strtod(Narrow.c_str(), nullptr);
			return true;
		}
	}
	return false;
}
} // namespace UE::Math::Private
