#include "ObjectRegistry.h"

#include "UObject/Package.h"

#include <new>

namespace UE::CoreUObject::Private
{
	std::recursive_mutex& GetObjectLock()
	{
		// Never destroyed: libraries unloading after CoreUObject's own teardown still lock it.
		static std::recursive_mutex* Lock = new std::recursive_mutex();
		return *Lock;
	}

	void FObjectInternals::SetIdentity(UObject* Object, UClass* Class, FName Name, UObject* Outer, EObjectFlags Flags, int32 InternalIndex)
	{
		Object->ClassPrivate = Class;
		Object->NamePrivate = Name;
		Object->OuterPrivate = Outer;
		Object->ObjectFlags = Flags;
		Object->InternalIndex = InternalIndex;
	}

	namespace
	{
		// Destroys every remaining object when CoreUObject unloads (at exit): libraries that
		// registered types have already destroyed theirs by then.
		struct FObjectSystemShutdown
		{
			~FObjectSystemShutdown()
			{
				FObjectRegistry::Get().DestroyAll();
			}
		};
		FObjectSystemShutdown GObjectSystemShutdown;

		bool ClassChainContains(const UClass* Class, const UClass* Target)
		{
			for (const UStruct* Current = Class; Current; Current = Current->GetSuperStruct())
			{
				if (Current == Target)
				{
					return true;
				}
			}
			return false;
		}
	}

	FObjectRegistry& FObjectRegistry::Get()
	{
		// Never destroyed, for the same reason as the lock; its objects are destroyed by DestroyAll.
		static FObjectRegistry* Registry = new FObjectRegistry();
		return *Registry;
	}

	void* FObjectRegistry::Allocate(int32 Size, int32 Alignment, UObject* Outer, FName Name, int32& OutIndex)
	{
		std::lock_guard Lock(GetObjectLock());
		const int32 SafeAlignment = Alignment < int32(alignof(std::max_align_t)) ? int32(alignof(std::max_align_t)) : Alignment;
		void* Memory = ::operator new(size_t(Size), std::align_val_t(SafeAlignment));
		std::memset(Memory, 0, size_t(Size));
		int32 Index;
		if (!FreeSlots.empty())
		{
			Index = FreeSlots.back();
			FreeSlots.pop_back();
		}
		else
		{
			Index = int32(Slots.size());
			Slots.emplace_back();
		}
		FSlot& Slot = Slots[size_t(Index)];
		Slot.Object = static_cast<UObject*>(Memory);
		Slot.Outer = Outer;
		Slot.Name = Name;
		Slot.Alignment = SafeAlignment;
		Slot.bLive = true;
		++Slot.SerialNumber;
		ByName[MakeKey(Outer, Name)] = Slot.Object;
		InnersByOuter[Outer].insert(Slot.Object);
		IndexByPointer[Memory] = Index;
		OutIndex = Index;
		return Memory;
	}

	void FObjectRegistry::FreeUnconstructed(void* Memory, int32 Index)
	{
		std::lock_guard Lock(GetObjectLock());
		ReleaseSlot(static_cast<UObject*>(Memory));
	}

	void FObjectRegistry::ReleaseSlot(UObject* Object)
	{
		const auto Found = IndexByPointer.find(Object);
		if (Found == IndexByPointer.end())
		{
			return;
		}
		const int32 Index = Found->second;
		FSlot& Slot = Slots[size_t(Index)];
		const auto Named = ByName.find(MakeKey(Slot.Outer, Slot.Name));
		if (Named != ByName.end() && Named->second == Object)
		{
			ByName.erase(Named);
		}
		const auto Inners = InnersByOuter.find(Slot.Outer);
		if (Inners != InnersByOuter.end())
		{
			Inners->second.erase(Object);
			if (Inners->second.empty())
			{
				InnersByOuter.erase(Inners);
			}
		}
		InnersByOuter.erase(Object);
		IndexByPointer.erase(Found);
		::operator delete(static_cast<void*>(Object), std::align_val_t(Slot.Alignment));
		Slot.Object = nullptr;
		Slot.Outer = nullptr;
		Slot.Name = NAME_None;
		Slot.bLive = false;
		++Slot.SerialNumber;
		FreeSlots.push_back(Index);
	}

	UObject* FObjectRegistry::FindByName(const UObject* Outer, FName Name) const
	{
		std::lock_guard Lock(GetObjectLock());
		const auto Found = ByName.find(MakeKey(Outer, Name));
		return Found != ByName.end() ? Found->second : nullptr;
	}

	bool FObjectRegistry::IsLive(const void* Object) const
	{
		std::lock_guard Lock(GetObjectLock());
		return Object && IndexByPointer.count(Object) != 0;
	}

	UObject* FObjectRegistry::GetByIndex(int32 Index, int32 SerialNumber, bool bEvenIfGarbage) const
	{
		std::lock_guard Lock(GetObjectLock());
		if (Index < 0 || size_t(Index) >= Slots.size())
		{
			return nullptr;
		}
		const FSlot& Slot = Slots[size_t(Index)];
		if (!Slot.bLive || Slot.SerialNumber != SerialNumber)
		{
			return nullptr;
		}
		if (!bEvenIfGarbage && FObjectInternals::IsGarbage(Slot.Object))
		{
			return nullptr;
		}
		return Slot.Object;
	}

	int32 FObjectRegistry::GetSerialNumber(int32 Index) const
	{
		std::lock_guard Lock(GetObjectLock());
		return Index >= 0 && size_t(Index) < Slots.size() ? Slots[size_t(Index)].SerialNumber : 0;
	}

	bool FObjectRegistry::IsIndexStale(int32 Index, int32 SerialNumber) const
	{
		std::lock_guard Lock(GetObjectLock());
		return Index >= 0 && (size_t(Index) >= Slots.size() || !Slots[size_t(Index)].bLive || Slots[size_t(Index)].SerialNumber != SerialNumber);
	}

	bool FObjectRegistry::Rename(UObject* Object, FName NewName, UObject* NewOuter)
	{
		std::lock_guard Lock(GetObjectLock());
		const auto Found = IndexByPointer.find(Object);
		if (Found == IndexByPointer.end())
		{
			return false;
		}
		FSlot& Slot = Slots[size_t(Found->second)];
		const FNameKey NewKey = MakeKey(NewOuter, NewName);
		const auto Existing = ByName.find(NewKey);
		if (Existing != ByName.end() && Existing->second != Object)
		{
			return false;
		}
		ByName.erase(MakeKey(Slot.Outer, Slot.Name));
		InnersByOuter[Slot.Outer].erase(Object);
		Slot.Outer = NewOuter;
		Slot.Name = NewName;
		ByName[NewKey] = Object;
		InnersByOuter[NewOuter].insert(Object);
		FObjectInternals::SetNameAndOuter(Object, NewName, NewOuter);
		return true;
	}

	std::vector<UObject*> FObjectRegistry::GetAllObjects() const
	{
		std::lock_guard Lock(GetObjectLock());
		std::vector<UObject*> Result;
		Result.reserve(IndexByPointer.size());
		for (const FSlot& Slot : Slots)
		{
			if (Slot.bLive)
			{
				Result.push_back(Slot.Object);
			}
		}
		return Result;
	}

	std::vector<UObject*> FObjectRegistry::GetDirectInners(const UObject* Outer) const
	{
		std::lock_guard Lock(GetObjectLock());
		std::vector<UObject*> Result;
		const auto Found = InnersByOuter.find(Outer);
		if (Found != InnersByOuter.end())
		{
			Result.assign(Found->second.begin(), Found->second.end());
		}
		return Result;
	}

	void FObjectRegistry::DestroyObject(UObject* Object)
	{
		std::lock_guard Lock(GetObjectLock());
		std::unordered_set<UObject*> InProgress;
		DestroyObjectLocked(Object, InProgress);
	}

	void FObjectRegistry::DestroyObjectLocked(UObject* Object, std::unordered_set<UObject*>& InProgress)
	{
		if (!IsLive(Object) || !InProgress.insert(Object).second)
		{
			return;
		}
		if (UClass* AsClass = dynamic_cast<UClass*>(Object))
		{
			// Instances (the class default object too) and child classes go first: their
			// destructors and class chains need this class.
			for (UObject* Other : GetAllObjects())
			{
				if (Other == Object || !IsLive(Other))
				{
					continue;
				}
				UClass* OtherAsClass = dynamic_cast<UClass*>(Other);
				if (ClassChainContains(Other->GetClass(), AsClass)
					|| (OtherAsClass && ClassChainContains(OtherAsClass->GetSuperClass(), AsClass)))
				{
					DestroyObjectLocked(Other, InProgress);
				}
			}
			AsClass->SetDefaultObject(nullptr);
		}
		for (UObject* Inner : GetDirectInners(Object))
		{
			DestroyObjectLocked(Inner, InProgress);
		}
		if (!IsLive(Object))
		{
			return;
		}
		if (Object->HasAnyFlags(RF_ClassDefaultObject) && Object->GetClass() && IsLive(Object->GetClass()))
		{
			if (Object->GetClass()->GetDefaultObjectIfCreated() == Object)
			{
				Object->GetClass()->SetDefaultObject(nullptr);
			}
		}
		if (!Object->HasAnyFlags(RF_BeginDestroyed))
		{
			Object->SetFlags(RF_BeginDestroyed);
			Object->BeginDestroy();
		}
		if (!Object->HasAnyFlags(RF_FinishDestroyed))
		{
			Object->SetFlags(RF_FinishDestroyed);
			Object->FinishDestroy();
		}
		DestroyRaw(Object);
	}

	void FObjectRegistry::DestroyRaw(UObject* Object)
	{
		if (!IsLive(Object))
		{
			return;
		}
		Object->~UObject();
		ReleaseSlot(Object);
	}

	void FObjectRegistry::DestructInPlace(UObject* Object)
	{
		std::lock_guard Lock(GetObjectLock());
		for (UObject* Inner : GetDirectInners(Object))
		{
			DestroyObject(Inner);
		}
		Object->~UObject();
	}

	void FObjectRegistry::DestroyPlainObjectsAtExit()
	{
		std::lock_guard Lock(GetObjectLock());
		if (bPlainObjectsDestroyedAtExit)
		{
			return;
		}
		bPlainObjectsDestroyedAtExit = true;
		for (UObject* Object : GetAllObjects())
		{
			if (!IsLive(Object) || dynamic_cast<UPackage*>(Object) != nullptr)
			{
				continue;
			}
			// What code declared (in "/Script/..." packages) stays for the libraries to take away;
			// assets (with Blueprint-made classes) and plain objects go now.
			const UPackage* Package = Object->GetOutermost();
			const bool bDeclared = Package && Package->GetName().StartsWith(TEXT("/Script/"));
			if (!bDeclared)
			{
				DestroyObject(Object);
			}
		}
	}

	void FObjectRegistry::DestroyAll()
	{
		std::lock_guard Lock(GetObjectLock());
		bShutDown = true;
		auto IsType = [](UObject* Object)
		{
			return dynamic_cast<UField*>(Object) != nullptr || dynamic_cast<UPackage*>(Object) != nullptr;
		};
		// Plain objects, then class default objects, then the types that are not built in.
		for (UObject* Object : GetAllObjects())
		{
			if (IsLive(Object) && !IsType(Object) && !Object->HasAnyFlags(RF_ClassDefaultObject))
			{
				DestroyObject(Object);
			}
		}
		for (UObject* Object : GetAllObjects())
		{
			if (IsLive(Object) && !IsType(Object))
			{
				DestroyObject(Object);
			}
		}
		for (UObject* Object : GetAllObjects())
		{
			UClass* AsClass = dynamic_cast<UClass*>(Object);
			if (IsLive(Object) && dynamic_cast<UField*>(Object) && !(AsClass && AsClass->HasAnyClassFlags(CLASS_Intrinsic)))
			{
				DestroyObject(Object);
			}
		}
		// The built-in classes and packages last, without the class logic: they describe each other.
		for (UObject* Object : GetAllObjects())
		{
			DestroyRaw(Object);
		}
	}
}
