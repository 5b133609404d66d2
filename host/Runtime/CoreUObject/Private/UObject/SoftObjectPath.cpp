#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"

#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

// ---- FTopLevelAssetPath -------------------------------------------------------------------------

bool FTopLevelAssetPath::TrySetPath(const FString& Path)
{
	Reset();
	if (Path.IsEmpty() || Path.Equals(TEXT("None"), ESearchCase::IgnoreCase) || Path[0] != TEXT('/'))
	{
		return false;
	}
	int32 Dot = INDEX_NONE;
	if (Path.FindChar(TEXT('.'), Dot))
	{
		const FString Package = Path.Left(Dot);
		const FString Asset = Path.Mid(Dot + 1);
		if (Package.IsEmpty() || Asset.IsEmpty() || Asset.Contains(TEXT(".")) || Asset.Contains(TEXT(":")))
		{
			return false;
		}
		PackageName = FName(*Package);
		AssetName = FName(*Asset);
		return true;
	}
	PackageName = FName(*Path);
	return true;
}

FString FTopLevelAssetPath::ToString() const
{
	if (PackageName.IsNone())
	{
		return FString();
	}
	FString Result = PackageName.ToString();
	if (!AssetName.IsNone())
	{
		Result += TEXT(".");
		Result += AssetName.ToString();
	}
	return Result;
}

// ---- FSoftObjectPath ----------------------------------------------------------------------------

FSoftObjectPath::FSoftObjectPath(const UObject* InObject)
{
	if (InObject)
	{
		SetPath(InObject->GetPathName());
	}
}

FString FSoftObjectPath::ToString() const
{
	if (AssetPath.IsNull())
	{
		return FString();
	}
	FString Result = AssetPath.ToString();
	if (!SubPathString.IsEmpty())
	{
		Result += TEXT(":");
		Result += SubPathString;
	}
	return Result;
}

void FSoftObjectPath::SetPath(const FString& InPath)
{
	Reset();
	FString Path = InPath.TrimStartAndEnd();
	// "Class'/Game/A.A'" names the path between the quotes.
	int32 Quote = INDEX_NONE;
	if (Path.FindChar(TEXT('\''), Quote))
	{
		int32 LastQuote = INDEX_NONE;
		Path.FindLastChar(TEXT('\''), LastQuote);
		Path = LastQuote > Quote ? Path.Mid(Quote + 1, LastQuote - Quote - 1) : FString();
	}
	if (Path.IsEmpty() || Path.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		return;
	}
	// The part after the first ':' (or after a second '.') is below the asset.
	FString TopLevel = Path;
	int32 Colon = INDEX_NONE;
	if (Path.FindChar(TEXT(':'), Colon))
	{
		TopLevel = Path.Left(Colon);
		SubPathString = Path.Mid(Colon + 1);
	}
	else
	{
		int32 FirstDot = INDEX_NONE;
		if (Path.FindChar(TEXT('.'), FirstDot))
		{
			const int32 SecondDot = Path.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromStart, FirstDot + 1);
			if (SecondDot != INDEX_NONE)
			{
				TopLevel = Path.Left(SecondDot);
				SubPathString = Path.Mid(SecondDot + 1);
			}
		}
	}
	if (!AssetPath.TrySetPath(TopLevel))
	{
		SubPathString.Empty();
	}
}

UObject* FSoftObjectPath::ResolveObject() const
{
	if (IsNull())
	{
		return nullptr;
	}
	return StaticFindObject(nullptr, nullptr, *ToString());
}

UObject* FSoftObjectPath::TryLoad() const
{
	if (IsNull())
	{
		return nullptr;
	}
	return StaticLoadObject(nullptr, nullptr, *ToString(), nullptr, LOAD_NoWarn);
}

// ---- FSoftObjectPtr -----------------------------------------------------------------------------

FSoftObjectPtr::FSoftObjectPtr(const UObject* Object)
{
	*this = Object;
}

FSoftObjectPtr& FSoftObjectPtr::operator=(const UObject* Object)
{
	ObjectPath = FSoftObjectPath(Object);
	WeakPtr = Object;
	return *this;
}

UObject* FSoftObjectPtr::Get() const
{
	if (UObject* Cached = WeakPtr.Get())
	{
		return Cached;
	}
	UObject* Found = ObjectPath.ResolveObject();
	WeakPtr = Found;
	return Found;
}

UObject* FSoftObjectPtr::LoadSynchronous() const
{
	if (UObject* Found = Get())
	{
		return Found;
	}
	UObject* Loaded = ObjectPath.TryLoad();
	WeakPtr = Loaded;
	return Loaded;
}

FSoftClassPath::FSoftClassPath(const UClass* InClass)
	: FSoftObjectPath((const UObject*)InClass)
{
}

UClass* FSoftClassPath::ResolveClass() const
{
	return dynamic_cast<UClass*>(ResolveObject());
}

UClass* FSoftClassPath::TryLoadClassChildOf(UClass* BaseClass) const
{
	UClass* Class = dynamic_cast<UClass*>(TryLoad());
	return (Class && (!BaseClass || Class->IsChildOf(BaseClass))) ? Class : nullptr;
}
