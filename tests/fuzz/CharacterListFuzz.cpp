// Fuzzes the reading of the portal's list answer with arbitrary bodies, and what the panel does
// with each row it gets: the status column, the asset name, the id check and the download folder.
// Any input must give a result, never a crash, a leak or an out-of-range read, and no row may
// lead to a file path outside Saved/Quivara or to a request path of more than one segment.
#include "CoreMinimal.h"
#include "HostOnly/HostEngine.h"
#include "Misc/Paths.h"
#include "Portal/QVCharacterList.h"
#include "Portal/QVDownloadImport.h"

#include <cstddef>
#include <cstdint>
#include <cwctype>

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	UE::Host::InitEngine();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > (1u << 20))
	{
		return 0;
	}
	TArray<uint8> Body;
	Body.Append(Data, (int32)Size);
	TArray<FCharPtr> Characters;
	TArray<FCharPtr> Animals;
	if (!QVCharacterList::ParseListAnswer(Body, Characters, Animals))
	{
		return 0;
	}
	static const FString Root = FPaths::ConvertRelativePathToFull(FPaths::ProjectSavedDir() / TEXT("Quivara")) + TEXT("/");
	for (const TArray<FCharPtr>* Rows : {&Characters, &Animals})
	{
		for (const FCharPtr& Row : *Rows)
		{
			if (!Row.IsValid() || Row->bAnimal != (Rows == &Animals))
			{
				__builtin_trap();
			}
			QVCharacterList::RowStatusText(*Row);
			const FString Name = SanitizeAssetName(Row->Name);
			if (Name.IsEmpty() || Name.Len() < Row->Name.Len())
			{
				__builtin_trap();
			}
			for (const TCHAR Char : Name)
			{
				if (Char != TEXT('_') && !std::iswalnum((wint_t)Char))
				{
					__builtin_trap();
				}
			}
			FString Dir;
			const bool bUsable = QVDownloadImport::IsUsableCharacterId(Row->Id);
			if (QVDownloadImport::MakeDownloadDir(Row->Id, Dir) != bUsable)
			{
				__builtin_trap();
			}
			if (bUsable)
			{
				const FString Path = QVDownloadImport::FbxRequestPath(Row->Id);
				if (!Dir.StartsWith(Root, ESearchCase::CaseSensitive) || Dir.RightChop(Root.Len()).Contains(TEXT("/"))
					|| Path != FString(TEXT("/api/plugin/body/characters/")) + Row->Id + TEXT("/fbx"))
				{
					__builtin_trap();
				}
			}
		}
	}
	return 0;
}
