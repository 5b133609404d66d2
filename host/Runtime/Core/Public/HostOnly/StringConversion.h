// Host-only: conversions between engine strings and standard strings for host code and tests
// (printing, file names). Plugin code never includes this header.
#pragma once

#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

#include <ostream>
#include <string>
#include <string_view>

namespace UE::HostOnly
{
	/** UTF-8 text of an FString. */
	inline std::string ToStdString(const FString& String)
	{
		const FTCHARToUTF8 Converted(*String, String.Len());
		return std::string(Converted.Get(), (size_t)Converted.Length());
	}

	inline std::string ToStdString(const TCHAR* String)
	{
		const FTCHARToUTF8 Converted(String);
		return std::string(Converted.Get(), (size_t)Converted.Length());
	}

	inline std::string ToStdString(const FName& Name)
	{
		return ToStdString(Name.ToString());
	}

	/** FString from UTF-8 text (bad bytes become U+FFFD). */
	inline FString FromStdString(std::string_view Utf8)
	{
		const FUTF8ToTCHAR Converted(Utf8.data(), (int32)Utf8.size());
		return FString(Converted.Length(), Converted.Get());
	}
}

// GoogleTest and iostream printing of engine strings in host code.
inline std::ostream& operator<<(std::ostream& Stream, const FString& String)
{
	return Stream << UE::HostOnly::ToStdString(String);
}

inline std::ostream& operator<<(std::ostream& Stream, const FName& Name)
{
	return Stream << UE::HostOnly::ToStdString(Name);
}
