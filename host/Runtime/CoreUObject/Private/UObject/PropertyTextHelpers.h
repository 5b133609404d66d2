// Reading and writing the pieces of the engine's property text: whitespace, names, quoted
// strings with escapes, balanced values.
#pragma once

#include "CoreMinimal.h"

namespace UE::CoreUObject::Private::TextParse
{
	const TCHAR* SkipWhitespace(const TCHAR* Buffer);

	/** Letters, digits and underscores. Out is empty when there are none. */
	const TCHAR* ReadIdentifier(const TCHAR* Buffer, FString& Out);

	/** Buffer at a '"': the decoded string up to the closing quote; nullptr when it is missing. */
	const TCHAR* ReadQuotedString(const TCHAR* Buffer, FString& Out);

	/** "..." with \" \\ \n \r \t \' escaped, as the engine writes strings inside structs. */
	void AppendQuotedString(FString& Out, const FString& Value);

	/**
	 * A quoted string, or else the characters up to a delimiter (',' ')' or whitespace) of a value
	 * inside a struct or an array. nullptr for a broken quoted string.
	 */
	const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out);

	/** Skips one value (balanced parentheses, quoted strings) up to the ',' or ')' after it. */
	const TCHAR* SkipValue(const TCHAR* Buffer);

	/** Whether Buffer starts with Word (ignoring case) followed by something that is not part of a name. */
	bool StartsWithWord(const TCHAR* Buffer, const TCHAR* Word);
}
