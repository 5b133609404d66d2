#include "UObject/WeakObjectPtr.h"

#include "ObjectRegistry.h"

using namespace UE::CoreUObject::Private;

void FWeakObjectPtr::operator=(const UObject* Object)
{
	if (!Object)
	{
		Reset();
		return;
	}
	ObjectIndex = FObjectInternals::GetInternalIndex(Object);
	ObjectSerialNumber = FObjectRegistry::Get().GetSerialNumber(ObjectIndex);
}

UObject* FWeakObjectPtr::Get(bool bEvenIfGarbage) const
{
	if (ObjectIndex == INDEX_NONE)
	{
		return nullptr;
	}
	return FObjectRegistry::Get().GetByIndex(ObjectIndex, ObjectSerialNumber, bEvenIfGarbage);
}

bool FWeakObjectPtr::IsStale(bool bIncludingGarbage) const
{
	if (ObjectIndex == INDEX_NONE)
	{
		return false;
	}
	return Get(!bIncludingGarbage) == nullptr;
}
