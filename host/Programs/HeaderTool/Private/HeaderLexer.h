// Splits a C++ header into the tokens the reflection parser needs: identifiers, numbers, string
// and character literals, single-character symbols (plus "::"), preprocessor directives and
// comments. Comments are not code tokens; each code token carries the comments written since
// the previous code token, so doc comments can be found for the declaration they precede.
#pragma once

#include <string>
#include <vector>

enum class ETokenKind
{
	Identifier,
	Number,
	String,
	Char,
	Symbol,
	Directive,
	EndOfFile
};

struct FComment
{
	std::string Text;       // with its markers ("/** ... */" or "// ...")
	int StartLine = 0;
	int EndLine = 0;
	bool bFirstOnLine = true; // false for a comment trailing code on the same line
};

struct FToken
{
	ETokenKind Kind = ETokenKind::EndOfFile;
	std::string Text;   // source text; for strings the literal with quotes
	std::string Value;  // strings: the unescaped contents; directives: the text after '#'
	int Line = 0;
	size_t Begin = 0;   // byte offsets into the source
	size_t End = 0;
	// Comments between the previous code token (or directive) and this one.
	std::vector<FComment> CommentsBefore;

	bool Is(const char* InText) const { return Kind != ETokenKind::String && Text == InText; }
	bool IsIdentifier() const { return Kind == ETokenKind::Identifier; }
};

struct FLexResult
{
	std::vector<FToken> Tokens; // always ends with an EndOfFile token
	std::string Error;          // empty on success
	int ErrorLine = 0;
};

FLexResult LexHeader(const std::string& Source);

// Decodes the escape sequences of a C++ string literal body (without the quotes).
std::string UnescapeCppString(const std::string& Body);
