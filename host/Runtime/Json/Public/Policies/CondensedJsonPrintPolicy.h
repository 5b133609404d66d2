// Compact output: no line breaks, indentation or spaces.
#pragma once

#include "Policies/JsonPrintPolicy.h"

template <class CharType>
struct TCondensedJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	static FORCEINLINE void WriteLineTerminator(FString* Stream)
	{
	}
	static FORCEINLINE void WriteTabs(FString* Stream, int32 Count)
	{
	}
	static FORCEINLINE void WriteSpace(FString* Stream)
	{
	}
};
