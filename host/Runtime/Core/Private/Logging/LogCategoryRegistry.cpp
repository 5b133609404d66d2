#include "LogCategoryRegistry.h"
#include "Containers/UnrealString.h"

namespace UE::Logging::Private
{
	FLogCategoryRegistry& FLogCategoryRegistry::Get()
	{
		static FLogCategoryRegistry* Registry = new FLogCategoryRegistry();
		return *Registry;
	}

	std::u16string FLogCategoryRegistry::MakeKey(const TCHAR* Name)
	{
		std::u16string Key;
		for (const TCHAR* Char = Name; Char && *Char; ++Char)
		{
			Key.push_back((*Char >= u'A' && *Char <= u'Z') ? (TCHAR)(*Char - u'A' + u'a') : *Char);
		}
		return Key;
	}

	std::u16string FLogCategoryRegistry::MakeKey(const FLogCategoryName& Name)
	{
		return MakeKey(*Name.ToString());
	}

	ELogVerbosity::Type FLogCategoryRegistry::Register(FLogCategoryBase* Category)
	{
		const std::u16string Key = MakeKey(Category->GetCategoryName());
		std::lock_guard<std::mutex> Lock(Mutex);
		Categories.emplace(Key, Category);
		const auto Found = Overrides.find(Key);
		return Found != Overrides.end() ? Found->second : ELogVerbosity::NumVerbosity;
	}

	void FLogCategoryRegistry::Unregister(FLogCategoryBase* Category)
	{
		const std::u16string Key = MakeKey(Category->GetCategoryName());
		std::lock_guard<std::mutex> Lock(Mutex);
		auto Range = Categories.equal_range(Key);
		for (auto It = Range.first; It != Range.second; ++It)
		{
			if (It->second == Category)
			{
				Categories.erase(It);
				break;
			}
		}
	}

	ELogVerbosity::Type FLogCategoryRegistry::FindOverride(const FLogCategoryName& Name)
	{
		const std::u16string Key = MakeKey(Name);
		std::lock_guard<std::mutex> Lock(Mutex);
		const auto Found = Overrides.find(Key);
		return Found != Overrides.end() ? Found->second : ELogVerbosity::NumVerbosity;
	}

	bool FLogCategoryRegistry::SetVerbosityByName(const TCHAR* Name, ELogVerbosity::Type Verbosity)
	{
		const std::u16string Key = MakeKey(Name);
		std::vector<FLogCategoryBase*> Matches;
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Overrides[Key] = Verbosity;
			auto Range = Categories.equal_range(Key);
			for (auto It = Range.first; It != Range.second; ++It)
			{
				Matches.push_back(It->second);
			}
		}
		for (FLogCategoryBase* Category : Matches)
		{
			Category->SetVerbosity(Verbosity);
		}
		return !Matches.empty();
	}

	void FLogCategoryRegistry::ClearOverrides()
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Overrides.clear();
	}

	FLogCategoryBase* FLogCategoryRegistry::Find(const TCHAR* Name)
	{
		const std::u16string Key = MakeKey(Name);
		std::lock_guard<std::mutex> Lock(Mutex);
		const auto Found = Categories.find(Key);
		return Found != Categories.end() ? Found->second : nullptr;
	}
}
