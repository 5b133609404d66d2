// The process-wide list of live log categories and the verbosity overrides set by name.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogCategory.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace UE::Logging::Private
{
	class FLogCategoryRegistry
	{
	public:
		/** Never destroyed: categories of other libraries unregister during static destruction. */
		static FLogCategoryRegistry& Get();

		/** Registers a category; returns the override for its name, or NumVerbosity when none. */
		ELogVerbosity::Type Register(FLogCategoryBase* Category);
		void Unregister(FLogCategoryBase* Category);

		/** Override for a name, or NumVerbosity when none. */
		ELogVerbosity::Type FindOverride(const FLogCategoryName& Name);

		bool SetVerbosityByName(const TCHAR* Name, ELogVerbosity::Type Verbosity);
		void ClearOverrides();
		FLogCategoryBase* Find(const TCHAR* Name);

	private:
		static std::u16string MakeKey(const TCHAR* Name);
		static std::u16string MakeKey(const FLogCategoryName& Name);

		std::mutex Mutex;
		std::multimap<std::u16string, FLogCategoryBase*> Categories;
		std::map<std::u16string, ELogVerbosity::Type> Overrides;
	};
}
