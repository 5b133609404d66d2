// Localisation entry points and the LOCTEXT family of macros. The host keeps each text's namespace
// and key but does not translate.
#pragma once

#include "CoreTypes.h"
#include "Internationalization/Text.h"

class CORE_API FInternationalization
{
public:
	static FInternationalization& Get();
	static bool IsAvailable()
	{
		return true;
	}

	/** What LOCTEXT / NSLOCTEXT expand to. */
	static FText ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(const TCHAR* InTextLiteral, const TCHAR* InNamespace, const TCHAR* InKey);

	/** The culture the host formats for: always "en". */
	FString GetCurrentCultureName() const;
};

/** Localised text in the file's LOCTEXT_NAMESPACE. */
#define LOCTEXT(InKey, InTextLiteral) FInternationalization::ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(TEXT(InTextLiteral), TEXT(LOCTEXT_NAMESPACE), TEXT(InKey))
/** Localised text in an explicit namespace. */
#define NSLOCTEXT(InNamespace, InKey, InTextLiteral) FInternationalization::ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(TEXT(InTextLiteral), TEXT(InNamespace), TEXT(InKey))
/** Culture-invariant text. */
#define INVTEXT(InTextLiteral) FText::AsCultureInvariant(TEXT(InTextLiteral))
