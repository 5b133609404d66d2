#include "UObject/StrongObjectPtr.h"
#include "StrongReferences.h"

#include <mutex>
#include <unordered_map>

namespace
{
	std::mutex GStrongLock;
	std::unordered_map<const UObject*, int32>& GetStrongCounts()
	{
		static std::unordered_map<const UObject*, int32> Counts;
		return Counts;
	}
}

namespace UE::CoreUObject::Host
{
	void AddStrongReference(UObject* Object)
	{
		std::lock_guard Lock(GStrongLock);
		++GetStrongCounts()[Object];
	}

	void ReleaseStrongReference(UObject* Object)
	{
		std::lock_guard Lock(GStrongLock);
		auto& Counts = GetStrongCounts();
		const auto Found = Counts.find(Object);
		if (Found != Counts.end() && --Found->second <= 0)
		{
			Counts.erase(Found);
		}
	}
}

namespace UE::CoreUObject::Private
{
	bool HasStrongReference(const UObject* Object)
	{
		std::lock_guard Lock(GStrongLock);
		return GetStrongCounts().count(Object) > 0;
	}
}
