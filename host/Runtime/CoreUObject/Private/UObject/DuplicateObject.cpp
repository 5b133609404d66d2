// StaticDuplicateObject: a deep copy through reflection. The source and every object inside it
// (type objects and RF_DuplicateTransient ones left out) are made again under the new outer with
// the same names and classes; non-transient properties are copied, and references to objects
// of the source tree are pointed at their copies.
#include "UObject/UObjectGlobals.h"
#include "HostOnly/HostObjectReferences.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include "CoreUObjectLog.h"

#include <algorithm>
#include <unordered_map>

namespace
{
	bool IsTypeObject(const UObject* Object)
	{
		return dynamic_cast<const UField*>(Object) != nullptr;
	}

	int32 DepthBelow(const UObject* Object, const UObject* Root)
	{
		int32 Depth = 0;
		for (const UObject* Current = Object; Current && Current != Root; Current = Current->GetOuter())
		{
			++Depth;
		}
		return Depth;
	}
}

UObject* StaticDuplicateObject(UObject const* SourceObject, UObject* DestOuter, const FName DestName, EObjectFlags FlagMask, UClass* DestClass,
	EDuplicateMode::Type DuplicateMode)
{
	if (!SourceObject || !DestOuter)
	{
		return nullptr;
	}
	UObject* Source = const_cast<UObject*>(SourceObject);
	UClass* RootClass = DestClass ? DestClass : Source->GetClass();
	if (!RootClass->IsChildOf(Source->GetClass()) && !Source->GetClass()->IsChildOf(RootClass))
	{
		UE_LOG(LogObj, Error, TEXT("Cannot duplicate %s as %s: the classes are unrelated"), *Source->GetName(), *RootClass->GetName());
		return nullptr;
	}

	// The source tree, outer objects before inner ones.
	TArray<UObject*> Inners;
	GetObjectsWithOuter(Source, Inners, true);
	TArray<UObject*> Sources;
	Sources.Add(Source);
	for (UObject* Inner : Inners)
	{
		bool bSkip = false;
		for (const UObject* Current = Inner; Current && Current != Source; Current = Current->GetOuter())
		{
			if (IsTypeObject(Current) || Current->HasAnyFlags(RF_DuplicateTransient) || !IsValid(Current))
			{
				bSkip = true;
				break;
			}
		}
		if (!bSkip)
		{
			Sources.Add(Inner);
		}
	}
	std::stable_sort(Sources.begin(), Sources.end(), [Source](const UObject* A, const UObject* B)
		{
			const int32 DepthA = DepthBelow(A, Source);
			const int32 DepthB = DepthBelow(B, Source);
			return DepthA != DepthB ? DepthA < DepthB : A->GetName() < B->GetName();
		});

	const EObjectFlags KeptFlags = FlagMask & ~(RF_ClassDefaultObject | RF_WasLoaded | RF_LoadCompleted | RF_NeedPostLoad | RF_NeedLoad);
	std::unordered_map<const UObject*, UObject*> CopyOf;
	TArray<TPair<UObject*, UObject*>> Pairs;
	for (UObject* Original : Sources)
	{
		UObject* Copy = nullptr;
		if (Original == Source)
		{
			Copy = NewObject<UObject>(DestOuter, RootClass, DestName, Source->GetFlags() & KeptFlags);
		}
		else
		{
			const auto Outer = CopyOf.find(Original->GetOuter());
			if (Outer == CopyOf.end())
			{
				continue;
			}
			// Default subobjects were made again by the copy's constructor: fill those.
			UObject* Existing = StaticFindObjectFast(nullptr, Outer->second, Original->GetFName());
			if (Existing && Existing->GetClass() == Original->GetClass())
			{
				Copy = Existing;
				Copy->SetFlags(Original->GetFlags() & KeptFlags);
			}
			else if (!Existing)
			{
				Copy = NewObject<UObject>(Outer->second, Original->GetClass(), Original->GetFName(), Original->GetFlags() & KeptFlags);
			}
		}
		if (!Copy)
		{
			UE_LOG(LogObj, Warning, TEXT("Duplicating %s: %s could not be copied"), *Source->GetName(), *Original->GetPathName());
			continue;
		}
		CopyOf[Original] = Copy;
		Pairs.Add(TPair<UObject*, UObject*>(Original, Copy));
	}

	for (const TPair<UObject*, UObject*>& Pair : Pairs)
	{
		UObject* Original = Pair.Key;
		UObject* Copy = Pair.Value;
		// Properties both classes have (all of them, unless DestClass differs from the source's).
		const UClass* Shared = Copy->GetClass()->IsChildOf(Original->GetClass()) ? Original->GetClass() : Copy->GetClass();
		for (TFieldIterator<FProperty> It(Shared); It; ++It)
		{
			FProperty* Property = *It;
			if (Property->HasAnyPropertyFlags(CPF_Transient | CPF_DuplicateTransient))
			{
				continue;
			}
			Property->CopyCompleteValue_InContainer(Copy, Original);
		}
		UE::CoreUObject::Host::VisitObjectReferences(Copy, [&CopyOf](UObject* Referenced) -> UObject*
			{
				const auto Found = CopyOf.find(Referenced);
				return Found != CopyOf.end() ? Found->second : Referenced;
			}, false);
	}

	// Inner objects first, so an outer's PostDuplicate sees its subobjects ready.
	for (int32 Index = Pairs.Num() - 1; Index >= 0; --Index)
	{
		Pairs[Index].Value->PostDuplicate(DuplicateMode == EDuplicateMode::PIE);
	}
	const auto Root = CopyOf.find(Source);
	return Root != CopyOf.end() ? Root->second : nullptr;
}
