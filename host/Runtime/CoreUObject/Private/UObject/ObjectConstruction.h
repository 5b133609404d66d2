// How objects come to be: the internal construction of type objects, and the steps of
// StaticConstructObject_Internal after the C++ constructor.
#pragma once

#include "ObjectRegistry.h"

#include "UObject/Class.h"
#include "UObject/Object.h"

namespace UE::CoreUObject::Private
{
	/**
	 * Type objects and the built-in packages: memory from the registry and the C++ constructor,
	 * without an archetype or PostInitProperties. Class may be null while the built-in classes
	 * are made.
	 */
	template <class T>
	T* NewInternalObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
	{
		int32 Index = INDEX_NONE;
		void* Memory = FObjectRegistry::Get().Allocate(int32(sizeof(T)), int32(alignof(T)), Outer, Name, Index);
		FObjectInitializer Initializer(static_cast<UObject*>(Memory), Class, Outer, Name, Flags, nullptr, false);
		Initializer.SetInternalIndex(Index);
		new ((EInternal*)Memory) T(Initializer);
		return static_cast<T*>(Memory);
	}

	/** Copies the archetype's property values into a new object (transients only when asked). */
	void CopyPropertiesFromArchetype(UObject* Object, const UObject* Archetype, bool bCopyTransients);

	/** The package made for an object path's first part, without going through the load handler. */
	UPackage* FindPackageByName(FName PackageName);

	/** The built-in package "/Script/CoreUObject". */
	UPackage* GetCoreUObjectPackage();

	/** The initializer of Object when its constructor is running on this thread, else null. */
	FObjectInitializer* FindInitializerFor(const UObject* Object);

	/** Object text resolution shared by find, load and object property import. */
	UObject* ResolveObjectPath(const FString& Path, UObject* InOuter);
}
