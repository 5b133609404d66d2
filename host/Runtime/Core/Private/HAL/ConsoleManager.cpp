#include "HAL/IConsoleManager.h"
#include "HostOnly/ConsoleVariablesHost.h"
#include "Logging/LogMacros.h"
#include "Misc/CString.h"

#include <map>
#include <mutex>
#include <string>
#include <type_traits>

DEFINE_LOG_CATEGORY_STATIC(LogConsoleManager, Log, All);

const TCHAR* GetConsoleVariableSetByName(EConsoleVariableFlags ConsoleVariableFlags)
{
	switch ((uint32)ConsoleVariableFlags & (uint32)ECVF_SetByMask)
	{
	case ECVF_SetByConstructor: return TEXT("Constructor");
	case ECVF_SetByScalability: return TEXT("Scalability");
	case ECVF_SetByGameSetting: return TEXT("GameSetting");
	case ECVF_SetByProjectSetting: return TEXT("ProjectSetting");
	case ECVF_SetBySystemSettingsIni: return TEXT("SystemSettingsIni");
	case ECVF_SetByDeviceProfile: return TEXT("DeviceProfile");
	case ECVF_SetByGameOverride: return TEXT("GameOverride");
	case ECVF_SetByConsoleVariablesIni: return TEXT("ConsoleVariablesIni");
	case ECVF_SetByCommandline: return TEXT("Commandline");
	case ECVF_SetByCode: return TEXT("Code");
	case ECVF_SetByConsole: return TEXT("Console");
	default: return TEXT("<UNKNOWN>");
	}
}

/** What every host console variable shares: name, help, flags, and the SetBy priority rule. */
class FConsoleVariableBase : public IConsoleVariable
{
public:
	FConsoleVariableBase(const TCHAR* InName, const TCHAR* InHelp, EConsoleVariableFlags InFlags)
		: Name(InName)
		, Help(InHelp ? InHelp : TEXT(""))
		, Flags((uint32)InFlags)
	{
	}

	virtual const TCHAR* GetHelp() const override
	{
		return *Help;
	}

	virtual void SetHelp(const TCHAR* Value) override
	{
		Help = Value ? Value : TEXT("");
	}

	virtual EConsoleVariableFlags GetFlags() const override
	{
		return (EConsoleVariableFlags)Flags.load(std::memory_order_relaxed);
	}

	virtual void SetFlags(const EConsoleVariableFlags Value) override
	{
		Flags.store((uint32)Value, std::memory_order_relaxed);
	}

	virtual IConsoleVariable* AsVariable() override
	{
		return this;
	}

	virtual void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy) override
	{
		std::lock_guard<std::mutex> Lock(SetMutex);
		const uint32 NewPriority = (uint32)SetBy & (uint32)ECVF_SetByMask;
		const uint32 OldFlags = Flags.load(std::memory_order_relaxed);
		const uint32 OldPriority = OldFlags & (uint32)ECVF_SetByMask;
		if (NewPriority < OldPriority)
		{
			UE_LOG(LogConsoleManager, Warning, TEXT("Setting the console variable '%s' with 'SetBy%s' was ignored as it is lower priority than the previous 'SetBy%s'. Value remains '%s'"),
				*Name, GetConsoleVariableSetByName((EConsoleVariableFlags)NewPriority), GetConsoleVariableSetByName((EConsoleVariableFlags)OldPriority), *GetString());
			return;
		}
		if ((OldFlags & (uint32)ECVF_ReadOnly) != 0 && NewPriority == (uint32)ECVF_SetByConsole)
		{
			UE_LOG(LogConsoleManager, Warning, TEXT("Error: %s is read only!"), *Name);
			return;
		}
		SetFromText(InValue ? InValue : TEXT(""));
		Flags.store((OldFlags & ~(uint32)ECVF_SetByMask) | NewPriority, std::memory_order_relaxed);
	}

	/** Sets value and SetBy whatever the priority (host restore of test changes). */
	void ForceSet(const TCHAR* InValue, EConsoleVariableFlags SetBy)
	{
		std::lock_guard<std::mutex> Lock(SetMutex);
		SetFromText(InValue ? InValue : TEXT(""));
		const uint32 OldFlags = Flags.load(std::memory_order_relaxed);
		Flags.store((OldFlags & ~(uint32)ECVF_SetByMask) | ((uint32)SetBy & (uint32)ECVF_SetByMask), std::memory_order_relaxed);
	}

	const FString& GetName() const
	{
		return Name;
	}

protected:
	virtual void SetFromText(const TCHAR* InValue) = 0;

	virtual void Release() override
	{
		delete this;
	}

private:
	FString Name;
	FString Help;
	std::atomic<uint32> Flags;
	std::mutex SetMutex;
};

template <class T>
class FConsoleVariable final : public FConsoleVariableBase
{
public:
	FConsoleVariable(const TCHAR* InName, const T& DefaultValue, const TCHAR* InHelp, EConsoleVariableFlags InFlags)
		: FConsoleVariableBase(InName, InHelp, InFlags)
		, Data(DefaultValue)
	{
	}

	virtual bool IsVariableBool() const override
	{
		return std::is_same_v<T, bool>;
	}

	virtual bool IsVariableInt() const override
	{
		return std::is_same_v<T, int32>;
	}

	virtual bool IsVariableFloat() const override
	{
		return std::is_same_v<T, float>;
	}

	virtual bool IsVariableString() const override
	{
		return std::is_same_v<T, FString>;
	}

	virtual TConsoleVariableData<bool>* AsVariableBool() override
	{
		if constexpr (std::is_same_v<T, bool>)
		{
			return &Data;
		}
		return nullptr;
	}

	virtual TConsoleVariableData<int32>* AsVariableInt() override
	{
		if constexpr (std::is_same_v<T, int32>)
		{
			return &Data;
		}
		return nullptr;
	}

	virtual TConsoleVariableData<float>* AsVariableFloat() override
	{
		if constexpr (std::is_same_v<T, float>)
		{
			return &Data;
		}
		return nullptr;
	}

	virtual TConsoleVariableData<FString>* AsVariableString() override
	{
		if constexpr (std::is_same_v<T, FString>)
		{
			return &Data;
		}
		return nullptr;
	}

	virtual bool GetBool() const override
	{
		const T Value = Data.GetValueOnAnyThread();
		if constexpr (std::is_same_v<T, FString>)
		{
			return FCString::ToBool(*Value);
		}
		else
		{
			return Value != T(0);
		}
	}

	virtual int32 GetInt() const override
	{
		const T Value = Data.GetValueOnAnyThread();
		if constexpr (std::is_same_v<T, FString>)
		{
			return FCString::Atoi(*Value);
		}
		else
		{
			return (int32)Value;
		}
	}

	virtual float GetFloat() const override
	{
		const T Value = Data.GetValueOnAnyThread();
		if constexpr (std::is_same_v<T, FString>)
		{
			return FCString::Atof(*Value);
		}
		else
		{
			return (float)Value;
		}
	}

	virtual FString GetString() const override
	{
		const T Value = Data.GetValueOnAnyThread();
		if constexpr (std::is_same_v<T, FString>)
		{
			return Value;
		}
		else if constexpr (std::is_same_v<T, bool>)
		{
			return Value ? TEXT("true") : TEXT("false");
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			return FString::SanitizeFloat(Value);
		}
		else
		{
			return FString::Printf(TEXT("%d"), Value);
		}
	}

protected:
	virtual void SetFromText(const TCHAR* InValue) override
	{
		T Parsed;
		if constexpr (std::is_same_v<T, FString>)
		{
			Parsed = InValue;
		}
		else if constexpr (std::is_same_v<T, bool>)
		{
			Parsed = FCString::ToBool(InValue);
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			Parsed = FCString::Atof(InValue);
		}
		else
		{
			Parsed = FCString::Atoi(InValue);
		}
		// No separate rendering thread: both copies change now, game-thread copy first.
		Data.SetShadow(0, Parsed);
		Data.SetShadow(1, Parsed);
	}

private:
	TConsoleVariableData<T> Data;
};

class FConsoleManager final : public IConsoleManager
{
public:
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags) override
	{
		return RegisterTyped<bool>(Name, DefaultValue, Help, Flags);
	}

	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags) override
	{
		return RegisterTyped<int32>(Name, DefaultValue, Help, Flags);
	}

	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags) override
	{
		return RegisterTyped<float>(Name, DefaultValue, Help, Flags);
	}

	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help, uint32 Flags) override
	{
		return RegisterTyped<FString>(Name, FString(DefaultValue), Help, Flags);
	}

	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help, uint32 Flags) override
	{
		return RegisterTyped<FString>(Name, DefaultValue, Help, Flags);
	}

	virtual void UnregisterConsoleObject(IConsoleObject* ConsoleObject, bool bKeepState) override
	{
		if (!ConsoleObject)
		{
			return;
		}
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		for (auto It = Objects.begin(); It != Objects.end(); ++It)
		{
			if (It->second == ConsoleObject)
			{
				UnregisterLocked(It, bKeepState);
				return;
			}
		}
	}

	virtual void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState) override
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		const auto It = Objects.find(MakeKey(Name));
		if (It != Objects.end())
		{
			UnregisterLocked(It, bKeepState);
		}
	}

	virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name, bool bTrackFrequentCalls) const override
	{
		IConsoleObject* Object = FindConsoleObject(Name, bTrackFrequentCalls);
		return Object ? Object->AsVariable() : nullptr;
	}

	virtual IConsoleObject* FindConsoleObject(const TCHAR* Name, bool bTrackFrequentCalls) const override
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		const auto It = Objects.find(MakeKey(Name));
		if (It == Objects.end() || It->second->TestFlags((EConsoleVariableFlags)(ECVF_Unregistered | ECVF_CreatedFromIni)))
		{
			return nullptr;
		}
		return It->second;
	}

	virtual TConsoleVariableData<bool>* FindTConsoleVariableDataBool(const TCHAR* Name) const override
	{
		IConsoleVariable* Variable = FindConsoleVariable(Name, true);
		return Variable ? Variable->AsVariableBool() : nullptr;
	}

	virtual TConsoleVariableData<int32>* FindTConsoleVariableDataInt(const TCHAR* Name) const override
	{
		IConsoleVariable* Variable = FindConsoleVariable(Name, true);
		return Variable ? Variable->AsVariableInt() : nullptr;
	}

	virtual TConsoleVariableData<float>* FindTConsoleVariableDataFloat(const TCHAR* Name) const override
	{
		IConsoleVariable* Variable = FindConsoleVariable(Name, true);
		return Variable ? Variable->AsVariableFloat() : nullptr;
	}

	TArray<FString> GetVariableNames(const TCHAR* Prefix) const
	{
		const std::u16string KeyPrefix = MakeKey(Prefix);
		TArray<FString> Names;
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		for (const auto& [Key, Object] : Objects)
		{
			if (Key.compare(0, KeyPrefix.size(), KeyPrefix) != 0 || Object->TestFlags(ECVF_Unregistered))
			{
				continue;
			}
			if (const FConsoleVariableBase* Variable = dynamic_cast<const FConsoleVariableBase*>(Object))
			{
				Names.Add(Variable->GetName());
			}
		}
		return Names;
	}

private:
	static std::u16string MakeKey(const TCHAR* Name)
	{
		std::u16string Key;
		for (const TCHAR* Char = Name; Char && *Char; ++Char)
		{
			Key.push_back((*Char >= u'A' && *Char <= u'Z') ? (TCHAR)(*Char - u'A' + u'a') : *Char);
		}
		return Key;
	}

	template <class T>
	IConsoleVariable* RegisterTyped(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags)
	{
		check(Name && *Name);
		// A variable starts as set by its constructor, whatever SetBy bits the caller passed.
		const EConsoleVariableFlags StartFlags = (EConsoleVariableFlags)(Flags & ~(uint32)ECVF_SetByMask);
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		const std::u16string Key = MakeKey(Name);
		const auto Existing = Objects.find(Key);
		if (Existing != Objects.end())
		{
			FConsoleVariable<T>* SameType = dynamic_cast<FConsoleVariable<T>*>(Existing->second);
			if (SameType && SameType->TestFlags(ECVF_Unregistered))
			{
				// Its library was unloaded and is back: keep the value and who set it.
				const uint32 SetBy = (uint32)SameType->GetFlags() & (uint32)ECVF_SetByMask;
				SameType->SetFlags((EConsoleVariableFlags)((uint32)StartFlags | SetBy));
				SameType->SetHelp(Help);
				return SameType;
			}
			if (SameType)
			{
				UE_LOG(LogConsoleManager, Warning, TEXT("Console object named '%s' already exists but is being registered again."), Name);
				return SameType;
			}
			if (!Existing->second->TestFlags(ECVF_Unregistered))
			{
				UE_LOG(LogConsoleManager, Error, TEXT("Console object named '%s' already exists with another type; the new one is not registered."), Name);
				// Detached: usable by its owner, never found by name, never freed (its owner may outlive the manager).
				return new FConsoleVariable<T>(Name, DefaultValue, Help, StartFlags);
			}
			// An unregistered object of another type: leave it alive (old pointers stay valid) and replace it.
			Objects.erase(Existing);
		}
		FConsoleVariable<T>* Variable = new FConsoleVariable<T>(Name, DefaultValue, Help, StartFlags);
		Objects.emplace(Key, Variable);
		return Variable;
	}

	template <typename IteratorType>
	void UnregisterLocked(IteratorType It, bool bKeepState)
	{
		if (bKeepState)
		{
			It->second->SetFlags((EConsoleVariableFlags)((uint32)It->second->GetFlags() | (uint32)ECVF_Unregistered));
		}
		else
		{
			IConsoleObject* Object = It->second;
			Objects.erase(It);
			Object->Release();
		}
	}

	mutable std::recursive_mutex Mutex;
	std::map<std::u16string, IConsoleObject*> Objects;
};

IConsoleManager& IConsoleManager::Get()
{
	// Never destroyed: libraries unregister their variables during their own static destruction.
	static FConsoleManager* Manager = new FConsoleManager();
	return *Manager;
}

namespace UE::Host
{
	bool RestoreConsoleVariable(IConsoleVariable* Variable, const FString& Value, EConsoleVariableFlags SetBy)
	{
		FConsoleVariableBase* Base = dynamic_cast<FConsoleVariableBase*>(Variable);
		if (!Base)
		{
			return false;
		}
		Base->ForceSet(*Value, SetBy);
		return true;
	}

	bool ExecConsoleCommand(const TCHAR* Line)
	{
		const FString Trimmed = FString(Line).TrimStartAndEnd();
		FString Name = Trimmed;
		FString Value;
		int32 Space = INDEX_NONE;
		for (int32 Index = 0; Index < Trimmed.Len(); ++Index)
		{
			if (Trimmed[Index] == TEXT(' ') || Trimmed[Index] == TEXT('\t'))
			{
				Space = Index;
				break;
			}
		}
		if (Space != INDEX_NONE)
		{
			Name = Trimmed.Left(Space);
			Value = Trimmed.Mid(Space + 1).TrimStartAndEnd();
		}
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(*Name);
		if (!Variable)
		{
			return false;
		}
		if (!Value.IsEmpty())
		{
			Variable->Set(*Value, ECVF_SetByConsole);
		}
		UE_LOG(LogConsoleManager, Display, TEXT("%s = \"%s\"      LastSetBy: %s"), *Name, *Variable->GetString(), GetConsoleVariableSetByName(Variable->GetFlags()));
		if (Value.IsEmpty())
		{
			UE_LOG(LogConsoleManager, Display, TEXT("%s"), Variable->GetHelp());
		}
		return true;
	}

	TArray<FString> GetConsoleVariableNames(const TCHAR* Prefix)
	{
		return static_cast<FConsoleManager&>(IConsoleManager::Get()).GetVariableNames(Prefix);
	}
}
