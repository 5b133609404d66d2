// Reading package files (PackageFile.cpp): the loader StaticLoadObject and LoadPackage use.
#pragma once

#include "CoreMinimal.h"

class UPackage;

namespace UE::CoreUObject::Private
{
	/** Reads the package's file from disk; returns the package already in memory when there is one. */
	UPackage* LoadPackageFromDisk(const FString& LongPackageName, uint32 LoadFlags);
	/** True while the package's file is being read (its references back to itself may not resolve yet). */
	bool IsPackageBeingLoaded(const FString& PackageName);
}
