// TJsonReader: the text a FJsonSerializer::Deserialize call parses, and the error it reports.
#pragma once

#include "CoreMinimal.h"
#include "Serialization/JsonTypes.h"

template <class CharType = TCHAR>
class TJsonReader
{
	static_assert(std::is_same_v<CharType, TCHAR>, "The host reads JSON from TCHAR text");

public:
	virtual ~TJsonReader() = default;

	/** Why the last Deserialize failed, empty after a success. */
	const FString& GetErrorMessage() const
	{
		return ErrorMessage;
	}
	/** 1-based line and character of the last error (0 when there is none). */
	uint32 GetLineNumber() const
	{
		return LineNumber;
	}
	uint32 GetCharacterNumber() const
	{
		return CharacterNumber;
	}

	/** Host: the whole text handed to the reader. */
	const FString& GetContent() const
	{
		return Content;
	}
	/** Host: records a parse result (used by FJsonSerializer). */
	void SetError(const FString& InMessage, uint32 InLine, uint32 InCharacter)
	{
		ErrorMessage = InMessage;
		LineNumber = InLine;
		CharacterNumber = InCharacter;
	}

protected:
	explicit TJsonReader(FString InContent) : Content(MoveTemp(InContent)) {}

	template <class>
	friend class TJsonReaderFactory;

	FString Content;
	FString ErrorMessage;
	uint32 LineNumber = 0;
	uint32 CharacterNumber = 0;
};

/** A reader over an in-memory string. */
template <class CharType = TCHAR>
class TJsonStringReader : public TJsonReader<CharType>
{
public:
	static TSharedRef<TJsonStringReader<CharType>> Create(const FString& JsonString)
	{
		return MakeShareable(new TJsonStringReader(JsonString));
	}
	static TSharedRef<TJsonStringReader<CharType>> Create(FString&& JsonString)
	{
		return MakeShareable(new TJsonStringReader(MoveTemp(JsonString)));
	}

protected:
	explicit TJsonStringReader(FString InContent) : TJsonReader<CharType>(MoveTemp(InContent)) {}
};

template <class CharType = TCHAR>
class TJsonReaderFactory
{
public:
	static TSharedRef<TJsonReader<CharType>> Create(const FString& JsonString)
	{
		return TJsonStringReader<CharType>::Create(JsonString);
	}
	static TSharedRef<TJsonReader<CharType>> Create(FString&& JsonString)
	{
		return TJsonStringReader<CharType>::Create(MoveTemp(JsonString));
	}
};
