// The portal's character list: reading the list answer into rows, and its status texts.
#pragma once

#include "CoreMinimal.h"
#include "Portal/QVPortalTypes.h"


namespace QVCharacterList
{
	extern const TCHAR* const LoadingMessage;
	extern const TCHAR* const TokenRejectedMessage;
	extern const TCHAR* const UnexpectedAnswerMessage;

	/**
	 * Reads a successful list answer (UTF-8 JSON, a trailing NUL byte ignored) into new records, in
	 * the answer's order, split into characters and animals. False, with both outputs untouched,
	 * when the body is not a JSON object; an object without a "characters" array gives no rows.
	 */
	bool ParseListAnswer(const TArray<uint8>& Body, TArray<FCharPtr>& OutCharacters, TArray<FCharPtr>& OutAnimals);

	/** The status line for a failed list request: the token hint when the text holds "401". */
	FString FailureStatus(const FString& Error);

	/** "%d characters and %d animals. Select one and press Import." */
	FString CountStatus(int32 NumCharacters, int32 NumAnimals);

	/** Ready to import: the status is "completed", ignoring case. */
	bool IsReady(const FPortalCharacter& Character);

	/** The third column of a row. */
	FString RowStatusText(const FPortalCharacter& Character);
}
