// The object registry: owns every object's memory, finds objects by outer and name, gives weak
// pointers their slots, and destroys objects (inner objects first).
#pragma once

#include "UObject/Class.h"
#include "UObject/Object.h"

#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace UE::CoreUObject::Private
{
	/** The one lock of the object system: registry, type construction, class default objects. */
	std::recursive_mutex& GetObjectLock();

	struct FObjectInternals
	{
		static void SetIdentity(UObject* Object, UClass* Class, FName Name, UObject* Outer, EObjectFlags Flags, int32 InternalIndex);
		static void SetClass(UObject* Object, UClass* Class)
		{
			Object->ClassPrivate = Class;
		}
		static void SetNameAndOuter(UObject* Object, FName Name, UObject* Outer)
		{
			Object->NamePrivate = Name;
			Object->OuterPrivate = Outer;
		}
		static int32 GetInternalIndex(const UObject* Object)
		{
			return Object->InternalIndex;
		}
		static bool IsGarbage(const UObject* Object)
		{
			return Object->bGarbage;
		}
		static void SetGarbage(UObject* Object, bool bGarbage)
		{
			Object->bGarbage = bGarbage;
		}
	};

	class FObjectRegistry
	{
	public:
		static FObjectRegistry& Get();

		/**
		 * Memory for an object of Class (or Size/Alignment when there is no class yet), zeroed,
		 * registered under Outer and Name. Returns the slot index in OutIndex.
		 */
		void* Allocate(int32 Size, int32 Alignment, UObject* Outer, FName Name, int32& OutIndex);
		/** Frees memory that never became an object (its constructor was not run). */
		void FreeUnconstructed(void* Memory, int32 Index);

		UObject* FindByName(const UObject* Outer, FName Name) const;
		bool IsLive(const void* Object) const;
		UObject* GetByIndex(int32 Index, int32 SerialNumber, bool bEvenIfGarbage) const;
		int32 GetSerialNumber(int32 Index) const;
		bool IsIndexStale(int32 Index, int32 SerialNumber) const;

		/** Renames or moves an object; false when the new name is taken in the new outer. */
		bool Rename(UObject* Object, FName NewName, UObject* NewOuter);

		/** Every live object (a snapshot). */
		std::vector<UObject*> GetAllObjects() const;
		/** The objects whose outer is Outer (not nested ones). */
		std::vector<UObject*> GetDirectInners(const UObject* Outer) const;

		/**
		 * Destroys an object: for a class, first its instances (its class default object
		 * included) and child classes; then the objects inside it; then itself.
		 */
		void DestroyObject(UObject* Object);
		/** Runs the destructor in place and keeps the memory and the slot (replacement in place). */
		void DestructInPlace(UObject* Object);
		void DestroyAll();
		/**
		 * At exit, before the first library takes its types away: destroys (once) every object
		 * outside the "/Script/..." packages, that is assets, Blueprint-made classes and plain
		 * objects. Such an object may hold values of types from several libraries (an anim
		 * instance's or an Animation Blueprint class's nodes), which must all still be there.
		 */
		void DestroyPlainObjectsAtExit();

		bool IsShutDown() const
		{
			return bShutDown;
		}

	private:
		struct FSlot
		{
			UObject* Object = nullptr;
			const UObject* Outer = nullptr;
			FName Name;
			int32 SerialNumber = 0;
			int32 Alignment = 0;
			bool bLive = false;
		};

		struct FNameKey
		{
			const UObject* Outer;
			uint32 NameIndex;
			int32 Number;
			bool operator==(const FNameKey& Other) const
			{
				return Outer == Other.Outer && NameIndex == Other.NameIndex && Number == Other.Number;
			}
		};
		struct FNameKeyHash
		{
			size_t operator()(const FNameKey& Key) const
			{
				return std::hash<const void*>()(Key.Outer) ^ (size_t(Key.NameIndex) * 0x9E3779B97F4A7C15ull) ^ size_t(Key.Number);
			}
		};
		static FNameKey MakeKey(const UObject* Outer, FName Name)
		{
			return FNameKey{Outer, Name.GetComparisonIndex().ToUnstableInt(), Name.GetNumber()};
		}

		void DestroyObjectLocked(UObject* Object, std::unordered_set<UObject*>& InProgress);
		/** Runs the destructor and frees the slot, with none of the dependent-object logic. */
		void DestroyRaw(UObject* Object);
		void ReleaseSlot(UObject* Object);

		std::vector<FSlot> Slots;
		std::vector<int32> FreeSlots;
		std::unordered_map<FNameKey, UObject*, FNameKeyHash> ByName;
		std::unordered_map<const UObject*, std::unordered_set<UObject*>> InnersByOuter;
		std::unordered_map<const void*, int32> IndexByPointer;
		bool bShutDown = false;
		bool bPlainObjectsDestroyedAtExit = false;
	};
}
