// CRC-32 and case-insensitive string hashes.
#pragma once

#include "CoreTypes.h"
#include "Misc/Char.h"

struct CORE_API FCrc
{
	/** Standard (zlib-compatible) CRC-32 of Length bytes. */
	static uint32 MemCrc32(const void* Data, int32 Length, uint32 CRC = 0);

	/** CRC-32 of the characters' code units, each as 4 little-endian bytes (case-sensitive). */
	template <typename CharType>
	static uint32 StrCrc32(const CharType* Data, uint32 CRC = 0)
	{
		for (; *Data; ++Data)
		{
			const uint32 C = TChar<CharType>::ToUnsigned(*Data);
			const uint8 Bytes[4] = { (uint8)C, (uint8)(C >> 8), (uint8)(C >> 16), (uint8)(C >> 24) };
			CRC = MemCrc32(Bytes, 4, CRC);
		}
		return CRC;
	}

	/** Case-insensitive hash (ASCII folding). */
	template <typename CharType>
	static uint32 Strihash_DEPRECATED(const CharType* Data)
	{
		uint32 Hash = 2166136261u;
		for (; *Data; ++Data)
		{
			Hash ^= TChar<CharType>::ToUnsigned(TChar<CharType>::ToLower(*Data));
			Hash *= 16777619u;
		}
		return Hash;
	}
};
