// Whole-file loading and saving of bytes and text.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ArrayView.h"
#include "Containers/StringView.h"
#include "Containers/UnrealString.h"
#include "HAL/FileManager.h"

struct CORE_API FFileHelper
{
	enum class EHashOptions
	{
		None = 0,
		/** Accepted; the host keeps no content hashes. */
		EnableVerify = 1 << 0,
		ErrorMissingHash = 1 << 1
	};

	enum class EEncodingOptions
	{
		/** ANSI when every character is below 128, else UTF-16LE with a byte-order mark. */
		AutoDetect,
		/** 7-bit: characters from 128 up are written as '?'. */
		ForceAnsi,
		/** UTF-16LE with a byte-order mark. */
		ForceUnicode,
		/** UTF-8 with a byte-order mark. */
		ForceUTF8,
		ForceUTF8WithoutBOM
	};

	/** Replaces Result with the file's bytes. False when the file cannot be opened or read. */
	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags = 0);

	/**
	 * Replaces Result with the file's text, decoded by its byte-order mark: FF FE UTF-16LE, FE FF
	 * UTF-16BE, EF BB BF UTF-8; without one, UTF-8 with each invalid byte read as '?'. The content
	 * never makes it fail: an empty file gives true and "". False (Result untouched) only when the
	 * file cannot be opened or read.
	 */
	static bool LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags = EHashOptions::None, uint32 ReadFlags = 0);

	/** The file's non-empty lines (split at "\n" or "\r\n"). */
	static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);

	/** Decodes bytes as LoadFileToString does. */
	static void BufferToString(FString& Result, const uint8* Buffer, int32 Size);

	/**
	 * Writes the bytes, creating missing folders. The file is replaced whole (written beside it,
	 * then renamed over it), so a failed write leaves the old file intact.
	 */
	static bool SaveArrayToFile(TArrayView<const uint8> Array, const TCHAR* Filename, IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);

	/** Writes the text in the chosen encoding, as SaveArrayToFile does. */
	static bool SaveStringToFile(FStringView String, const TCHAR* Filename, EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect,
		IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);

	/** Writes each line followed by a line terminator. */
	static bool SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename, EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect,
		IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);
};
