// Base print policy: how the JSON writer emits characters.
#pragma once

#include "CoreMinimal.h"

template <class CharType>
struct TJsonPrintPolicy
{
	static FORCEINLINE void WriteChar(FString* Stream, CharType Char)
	{
		Stream->AppendChar((TCHAR)Char);
	}
	static FORCEINLINE void WriteString(FString* Stream, const FString& String)
	{
		Stream->Append(String);
	}
	/** 17 significant digits: every double reads back exactly. */
	static FORCEINLINE void WriteDouble(FString* Stream, double Value)
	{
		Stream->Append(FString::Printf(TEXT("%.17g"), Value));
	}
	static FORCEINLINE void WriteFloat(FString* Stream, float Value)
	{
		Stream->Append(FString::Printf(TEXT("%.9g"), (double)Value));
	}
};
