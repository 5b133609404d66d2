/*
 * Turns the portal's JSON list answer into row records and supplies the texts the panel shows
 * about them. ParseListAnswer decodes the bytes, has ReadRecord build a new record for each JSON
 * object and sorts it into characters or animals by its flag. IsReady decides both how a row is
 * worded and whether OnDownloadClicked goes on. No state is kept between calls.
 */
#include "Portal/QVCharacterList.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

namespace QVCharacterList
{
	const TCHAR* const LoadingMessage = TEXT("Loading your characters\u2026");
	const TCHAR* const TokenRejectedMessage = TEXT("Token rejected. Create a token in the portal on the Plugins & Tokens page.");
	const TCHAR* const UnexpectedAnswerMessage = TEXT("Unexpected answer from the server.");

	namespace
	{
		FCharPtr ReadRecord(const FJsonObject& Element)
		{
			FCharPtr Record = MakeShared<FPortalCharacter>();
			// Keys the portal always sends: the plain getters' results are kept whatever came.
			Record->Id = Element.GetStringField(TEXT("id"));
			Record->Number = Element.GetStringField(TEXT("number"));
			Record->Name = Element.GetStringField(TEXT("name"));
			Record->Status = Element.GetStringField(TEXT("status"));
			Record->bCloth = Element.GetBoolField(TEXT("cloth"));
			// Optional keys leave the defaults when missing.
			Element.TryGetBoolField(TEXT("animal"), Record->bAnimal);
			Element.TryGetBoolField(TEXT("hair"), Record->bHair);
			Element.TryGetStringField(TEXT("species"), Record->Species);
			return Record;
		}
	}

	bool ParseListAnswer(const TArray<uint8>& Body, TArray<FCharPtr>& OutCharacters, TArray<FCharPtr>& OutAnimals)
	{
		int32 Length = Body.Num();
		if (Length > 0 && Body[Length - 1] == 0)
		{
			--Length;
		}
		// The byte array need not end in NUL, so the length is passed explicitly. The text below
		// takes the converted length, which can be smaller: a two-byte UTF-8 letter becomes one
		// TCHAR.
		const FUTF8ToTCHAR Converted(reinterpret_cast<const ANSICHAR*>(Body.GetData()), Length);
		const FString Text(Converted.Length(), Converted.Get());

		TSharedPtr<FJsonObject> Root;
		const TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(Text);
		if (!FJsonSerializer::Deserialize(Reader, Root) || !Root.IsValid())
		{
			return false;
		}

		// Emptied only now that the body has parsed, so a false return leaves the caller's arrays
		// as they were.
		OutCharacters.Empty();
		OutAnimals.Empty();
		const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
		if (!Root->TryGetArrayField(TEXT("characters"), Elements) || Elements == nullptr)
		{
			return true;
		}
		for (const TSharedPtr<FJsonValue>& Value : *Elements)
		{
			// Only objects make rows; anything else is skipped and not counted.
			if (!Value.IsValid() || Value->Type != EJson::Object)
			{
				continue;
			}
			const TSharedPtr<FJsonObject> Element = Value->AsObject();
			if (!Element.IsValid())
			{
				continue;
			}
			FCharPtr Record = ReadRecord(*Element);
			(Record->bAnimal ? OutAnimals : OutCharacters).Add(MoveTemp(Record));
		}
		return true;
	}

	FString FailureStatus(const FString& Error)
	{
		// The failure arrives only as text, so the 401 is looked for inside it; other errors are
		// shown unchanged.
		return Error.Contains(TEXT("401")) ? FString(TokenRejectedMessage) : Error;
	}

	FString CountStatus(int32 NumCharacters, int32 NumAnimals)
	{
		return FString::Printf(TEXT("%d characters and %d animals. Select one and press Import."), NumCharacters, NumAnimals);
	}

	bool IsReady(const FPortalCharacter& Character)
	{
		return Character.Status.Equals(TEXT("completed"), ESearchCase::IgnoreCase);
	}

	FString RowStatusText(const FPortalCharacter& Character)
	{
		if (!IsReady(Character))
		{
			return Character.Status;
		}
		// The animal test comes first, so bCloth has no effect on an animal's text and bHair none
		// on a character's.
		if (Character.bAnimal)
		{
			return Character.bHair ? TEXT("ready \u00B7 animal \u00B7 mane & tail physics") : TEXT("ready \u00B7 animal");
		}
		return Character.bCloth ? TEXT("ready \u00B7 cloth & hair") : TEXT("ready");
	}
}
