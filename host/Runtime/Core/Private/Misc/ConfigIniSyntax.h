// The engine's ini text syntax, on plain std strings: parsing into commands, quoting values for
// writing, and replacing whole sections inside an existing text while keeping everything else.
#pragma once

#include "CoreTypes.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace UE::Config::Syntax
{
	/** One meaningful line: a section header, or a key line with its command prefix. */
	struct FIniLine
	{
		bool bIsSection = false;
		/** Section header: the name between the brackets. */
		std::u16string Section;
		/** Key line: 0 for a plain "Key=Value", else one of '+', '-', '.', '!'. */
		char16_t Command = 0;
		std::u16string Key;
		std::u16string Value;
	};

	/**
	 * Splits Text into lines and keeps the meaningful ones. Comment lines start with ';' or '#'
	 * (after blanks); lines without '=' and key lines before the first section are ignored.
	 * Keys and values are trimmed of blanks; a value that starts with '"' is a quoted string with
	 * \" \\ \n \r \t escapes (text after the closing quote is dropped; an unterminated quote keeps
	 * the raw text).
	 */
	void Parse(std::u16string_view Text, std::vector<FIniLine>& OutLines);

	/** True when Value would not read back as itself unquoted. */
	bool NeedsQuotes(std::u16string_view Value);
	/** Value as it must appear after "Key=": quoted and escaped only when it needs it. */
	std::u16string FormatValue(std::u16string_view Value);

	/** ASCII case-insensitive equality (section names, as FString's comparison). */
	bool EqualsIgnoreCase(std::u16string_view A, std::u16string_view B);

	/**
	 * Returns Original with each named section's body replaced by the given lines (each without a
	 * line end). Sections missing from Original are appended at the end. Text outside the replaced
	 * sections (other sections, comments, blank lines, and comment lines just above the next
	 * header) is kept byte for byte; the original's line ending style is kept.
	 */
	std::u16string ReplaceSections(std::u16string_view Original, const std::vector<std::pair<std::u16string, std::vector<std::u16string>>>& Sections);
}
