// Readable output: line breaks, tab indentation and spaces.
#pragma once

#include "Policies/JsonPrintPolicy.h"

template <class CharType>
struct TPrettyJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	static FORCEINLINE void WriteLineTerminator(FString* Stream)
	{
		Stream->Append(TEXT("\n"));
	}
	static FORCEINLINE void WriteTabs(FString* Stream, int32 Count)
	{
		for (int32 I = 0; I < Count; ++I)
		{
			Stream->AppendChar(u'\t');
		}
	}
	static FORCEINLINE void WriteSpace(FString* Stream)
	{
		Stream->AppendChar(u' ');
	}
};
