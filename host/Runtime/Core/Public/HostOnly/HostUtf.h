// Host-only: conversions between TCHAR text and the UTF-8 the operating system speaks (paths,
// environment, terminal). Plugin code never includes this header.
#pragma once

#include "CoreTypes.h"

#include <string>

namespace UE::Host
{
	/** UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD. */
	CORE_API std::string TCharToUtf8(const TCHAR* Text, int32 Len = -1);
	/** UTF-8 to UTF-16; each invalid or truncated byte sequence becomes Bogus (one per bad byte). */
	CORE_API std::u16string Utf8ToTChar(const char* Text, size_t Len, TCHAR Bogus = u'?');
	inline std::u16string Utf8ToTChar(const std::string& Text, TCHAR Bogus = u'?')
	{
		return Utf8ToTChar(Text.data(), Text.size(), Bogus);
	}
}
