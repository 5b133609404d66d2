// Host-only: walking the object references an object holds in its reflected properties
// (through structs and arrays; soft references are paths and are not walked). The editor's
// delete uses it to find and clear references; duplication to point copies at copies.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

class UObject;

namespace UE::CoreUObject::Host
{
	/**
	 * Calls Visit with every non-null object reference in Object's properties; the reference is
	 * replaced by what Visit returns (return the argument to keep it). With bIncludeTransient
	 * false, transient properties are left out.
	 */
	COREUOBJECT_API void VisitObjectReferences(UObject* Object, TFunctionRef<UObject*(UObject* Referenced)> Visit, bool bIncludeTransient = true);
}
