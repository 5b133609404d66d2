#include "DemoBounds.h"

namespace DemoBounds
{
	FString Judge(const TCHAR* Name, double Value, double Bound, const TCHAR* Unit, int32 Decimals)
	{
		const bool bInside = Value <= Bound;
		return FString::Printf(TEXT("%s %.*f%s (bound %.*f%s) %s"), Name, Decimals, Value, Unit, Decimals, Bound, Unit, bInside ? TEXT("inside") : TEXT("OUTSIDE"));
	}

	FString Verdict(const TArray<FString>& Judgements)
	{
		TArray<FString> Outside;
		for (const FString& Judgement : Judgements)
		{
			if (Judgement.EndsWith(TEXT("OUTSIDE"), ESearchCase::CaseSensitive))
			{
				int32 Space = INDEX_NONE;
				Judgement.FindChar(TEXT(' '), Space);
				Outside.Add(Space == INDEX_NONE ? Judgement : Judgement.Left(Space));
			}
		}
		return Outside.IsEmpty() ? FString(TEXT("inside every bound")) : FString::Printf(TEXT("OUTSIDE its bounds: %s"), *FString::Join(Outside, TEXT(", ")));
	}
}
