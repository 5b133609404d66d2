// Objects held by a TStrongObjectPtr (see UObject/StrongObjectPtr.h).
#pragma once

class UObject;

namespace UE::CoreUObject::Private
{
	bool HasStrongReference(const UObject* Object);
}
