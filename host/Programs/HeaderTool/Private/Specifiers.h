// The specifier lists of UCLASS(...), USTRUCT(...), UENUM(...), UPROPERTY(...), UFUNCTION(...)
// and UMETA(...), and what each specifier means: flags and metadata, as the engine defines them.
#pragma once

#include "ReflectionModel.h"

#include <string>
#include <vector>

struct FSpecifier
{
	std::string Key;
	bool bHasValue = false;
	std::string Value;             // a single value: string contents or the source text
	std::vector<FSpecifier> List;  // a parenthesised value: meta=(...), ClassGroup=(...)
	bool bIsList = false;
	int Line = 0;
};

// Each throws FHeaderError for a specifier it does not know or a malformed value.
void ApplyClassSpecifiers(const std::vector<FSpecifier>& Specifiers, FStructDecl& Class);
void ApplyStructSpecifiers(const std::vector<FSpecifier>& Specifiers, FStructDecl& Struct);
void ApplyEnumSpecifiers(const std::vector<FSpecifier>& Specifiers, FEnumDecl& Enum);
void ApplyEnumeratorSpecifiers(const std::vector<FSpecifier>& Specifiers, FEnumeratorDecl& Enumerator);
void ApplyPropertySpecifiers(const std::vector<FSpecifier>& Specifiers, FPropertyDecl& Property);
void ApplyFunctionSpecifiers(const std::vector<FSpecifier>& Specifiers, FFunctionDecl& Function);

bool EqualsIgnoreCase(const std::string& A, const std::string& B);
