#include "Misc/FileHelper.h"
#include "HostOnly/HostUtf.h"
#include "Misc/Paths.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
	/** Reads a whole regular file; false when it cannot be opened or read (or is a directory). */
	bool ReadWholeFile(const TCHAR* Filename, std::vector<uint8>& OutBytes)
	{
		if (!Filename)
		{
			return false;
		}
		const std::string Path = UE::Host::TCharToUtf8(Filename);
		const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
		if (Fd < 0)
		{
			return false;
		}
		struct stat Info;
		if (fstat(Fd, &Info) != 0 || S_ISDIR(Info.st_mode))
		{
			close(Fd);
			return false;
		}
		OutBytes.clear();
		if (Info.st_size > 0)
		{
			OutBytes.reserve((size_t)Info.st_size);
		}
		uint8 Buffer[65536];
		for (;;)
		{
			const ssize_t Count = read(Fd, Buffer, sizeof(Buffer));
			if (Count < 0)
			{
				if (errno == EINTR)
				{
					continue;
				}
				close(Fd);
				return false;
			}
			if (Count == 0)
			{
				break;
			}
			OutBytes.insert(OutBytes.end(), Buffer, Buffer + Count);
		}
		close(Fd);
		return true;
	}

	bool WriteAll(int Fd, const uint8* Data, size_t Size)
	{
		while (Size > 0)
		{
			const ssize_t Count = write(Fd, Data, Size);
			if (Count < 0)
			{
				if (errno == EINTR)
				{
					continue;
				}
				return false;
			}
			Data += Count;
			Size -= (size_t)Count;
		}
		return true;
	}

	/**
	 * Replaces (or appends to) a file. A replacement goes to a temporary file beside the target
	 * that is renamed over it only once complete, so a failed write never truncates the old file.
	 */
	bool WriteWholeFile(const TCHAR* Filename, const uint8* Data, size_t Size, IFileManager* FileManager, uint32 WriteFlags)
	{
		if (!Filename || !*Filename)
		{
			return false;
		}
		IFileManager& Files = FileManager ? *FileManager : IFileManager::Get();
		const FString Target(Filename);
		if (Files.DirectoryExists(Filename))
		{
			return false;
		}
		const bool bExists = Files.FileExists(Filename);
		if (bExists && (WriteFlags & FILEWRITE_NoReplaceExisting) != 0)
		{
			return false;
		}
		if (bExists && (WriteFlags & FILEWRITE_EvenIfReadOnly) == 0 && Files.IsReadOnly(Filename))
		{
			return false;
		}
		const FString Folder = FPaths::GetPath(Target);
		if (!Folder.IsEmpty() && !Files.MakeDirectory(*Folder, true))
		{
			return false;
		}
		const std::string Path = UE::Host::TCharToUtf8(Filename);
		if ((WriteFlags & FILEWRITE_Append) != 0)
		{
			const int Fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
			if (Fd < 0)
			{
				return false;
			}
			const bool bWritten = WriteAll(Fd, Data, Size);
			return close(Fd) == 0 && bWritten;
		}
		std::string TempPath = Path + ".tmp-XXXXXX";
		const int Fd = mkstemp(TempPath.data());
		if (Fd < 0)
		{
			return false;
		}
		// mkstemp creates 0600; give the file the usual permissions (minus the umask).
		const mode_t Mask = umask(0);
		umask(Mask);
		fchmod(Fd, 0666 & ~Mask);
		const bool bWritten = WriteAll(Fd, Data, Size);
		const bool bClosed = close(Fd) == 0;
		if (!bWritten || !bClosed || rename(TempPath.c_str(), Path.c_str()) != 0)
		{
			unlink(TempPath.c_str());
			return false;
		}
		return true;
	}

	void AppendUtf16(std::vector<uint8>& Out, TCHAR Char, bool bBigEndian)
	{
		const uint16 Unit = (uint16)Char;
		if (bBigEndian)
		{
			Out.push_back((uint8)(Unit >> 8));
			Out.push_back((uint8)(Unit & 0xFF));
		}
		else
		{
			Out.push_back((uint8)(Unit & 0xFF));
			Out.push_back((uint8)(Unit >> 8));
		}
	}
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags)
{
	std::vector<uint8> Bytes;
	if (!ReadWholeFile(Filename, Bytes))
	{
		return false;
	}
	Result.Reset();
	Result.Append(Bytes.data(), (int32)Bytes.size());
	return true;
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags, uint32 ReadFlags)
{
	std::vector<uint8> Bytes;
	if (!ReadWholeFile(Filename, Bytes))
	{
		return false;
	}
	BufferToString(Result, Bytes.data(), (int32)Bytes.size());
	return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	FString Text;
	if (!LoadFileToString(Text, Filename))
	{
		return false;
	}
	Text.ParseIntoArrayLines(Result, true);
	return true;
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
	std::u16string Text;
	if (Size >= 2 && ((Buffer[0] == 0xFF && Buffer[1] == 0xFE) || (Buffer[0] == 0xFE && Buffer[1] == 0xFF)))
	{
		const bool bBigEndian = Buffer[0] == 0xFE;
		const int32 Units = (Size - 2) / 2;
		Text.resize((size_t)Units);
		for (int32 Index = 0; Index < Units; ++Index)
		{
			const uint8 A = Buffer[2 + Index * 2];
			const uint8 B = Buffer[3 + Index * 2];
			Text[(size_t)Index] = bBigEndian ? (TCHAR)((A << 8) | B) : (TCHAR)((B << 8) | A);
		}
	}
	else if (Size >= 3 && Buffer[0] == 0xEF && Buffer[1] == 0xBB && Buffer[2] == 0xBF)
	{
		Text = UE::Host::Utf8ToTChar(reinterpret_cast<const char*>(Buffer + 3), (size_t)(Size - 3));
	}
	else if (Size > 0)
	{
		Text = UE::Host::Utf8ToTChar(reinterpret_cast<const char*>(Buffer), (size_t)Size);
	}
	Result = FString((int32)Text.size(), Text.data());
}

bool FFileHelper::SaveArrayToFile(TArrayView<const uint8> Array, const TCHAR* Filename, IFileManager* FileManager, uint32 WriteFlags)
{
	return WriteWholeFile(Filename, Array.GetData(), (size_t)Array.Num(), FileManager, WriteFlags);
}

bool FFileHelper::SaveStringToFile(FStringView String, const TCHAR* Filename, EEncodingOptions EncodingOptions, IFileManager* FileManager, uint32 WriteFlags)
{
	const TCHAR* Chars = String.GetData();
	const int32 Len = String.Len();
	if (EncodingOptions == EEncodingOptions::AutoDetect)
	{
		bool bPureAnsi = true;
		for (int32 Index = 0; Index < Len && bPureAnsi; ++Index)
		{
			bPureAnsi = (uint16)Chars[Index] < 0x80;
		}
		EncodingOptions = bPureAnsi ? EEncodingOptions::ForceAnsi : EEncodingOptions::ForceUnicode;
	}
	// A byte-order mark starts a file, never the middle of one.
	const bool bMark = (WriteFlags & FILEWRITE_Append) == 0 || !(FileManager ? *FileManager : IFileManager::Get()).FileExists(Filename)
		|| (FileManager ? *FileManager : IFileManager::Get()).FileSize(Filename) == 0;
	std::vector<uint8> Bytes;
	switch (EncodingOptions)
	{
	case EEncodingOptions::ForceUnicode:
		if (bMark)
		{
			Bytes.push_back(0xFF);
			Bytes.push_back(0xFE);
		}
		for (int32 Index = 0; Index < Len; ++Index)
		{
			AppendUtf16(Bytes, Chars[Index], false);
		}
		break;
	case EEncodingOptions::ForceUTF8:
	case EEncodingOptions::ForceUTF8WithoutBOM:
	{
		if (EncodingOptions == EEncodingOptions::ForceUTF8 && bMark)
		{
			Bytes.push_back(0xEF);
			Bytes.push_back(0xBB);
			Bytes.push_back(0xBF);
		}
		const std::string Utf8 = UE::Host::TCharToUtf8(Chars, Len);
		Bytes.insert(Bytes.end(), Utf8.begin(), Utf8.end());
		break;
	}
	case EEncodingOptions::ForceAnsi:
	default:
		Bytes.reserve((size_t)Len);
		for (int32 Index = 0; Index < Len; ++Index)
		{
			const uint16 Unit = (uint16)Chars[Index];
			// A surrogate pair is one character: one '?'.
			if (Unit >= 0xD800 && Unit <= 0xDBFF && Index + 1 < Len && (uint16)Chars[Index + 1] >= 0xDC00 && (uint16)Chars[Index + 1] <= 0xDFFF)
			{
				++Index;
			}
			Bytes.push_back(Unit < 0x80 ? (uint8)Unit : (uint8)'?');
		}
		break;
	}
	return WriteWholeFile(Filename, Bytes.data(), Bytes.size(), FileManager, WriteFlags);
}

bool FFileHelper::SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename, EEncodingOptions EncodingOptions, IFileManager* FileManager,
	uint32 WriteFlags)
{
	FString Text;
	for (const FString& Line : Lines)
	{
		Text += Line;
		Text += TEXT("\n");
	}
	return SaveStringToFile(FStringView(*Text, Text.Len()), Filename, EncodingOptions, FileManager, WriteFlags);
}
