// Reads the reflected declarations of one header: UCLASS, USTRUCT and UENUM types with their
// UPROPERTY and UFUNCTION members, specifiers, metadata and doc comments. Everything else in the
// header (function bodies, templates, nested plain structs, initialisers) is skipped.
#pragma once

#include "HeaderLexer.h"
#include "ReflectionModel.h"
#include "TypeParser.h"

#include <string>
#include <vector>

// Parses the header whose tokens are given. Known lists the types of the whole module so that
// properties can refer to types of other headers. Throws FHeaderError.
// Source is the header's text (values of specifiers are taken from it as written).
void ParseHeader(const std::string& Source, const std::vector<FToken>& Tokens, const FKnownTypes& Known, FHeaderModel& Model);

// The first pass over a module: the enum and struct names each header declares.
void CollectDeclaredTypes(const std::vector<FToken>& Tokens, FKnownTypes& Known);
