// Console variables: named, typed settings with help text, set from code, ini files or the console.
//
// Each variable keeps two copies of its value: [0] for the game thread, [1] for every other thread.
// The host has no separate rendering thread, so - as the engine does when it renders on the game
// thread - a set writes both copies at once, for every variable, and worker threads see the new
// value immediately. Reads and writes are atomic, so workers may read while the game thread sets.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "CoreGlobals.h"

#include <atomic>
#include <mutex>
#include <type_traits>

enum EConsoleVariableFlags
{
	ECVF_FlagMask = 0x0000ffff,
	ECVF_Default = 0x0,
	/** Cheat: meant for development; the host does not disable cheats. */
	ECVF_Cheat = 0x1,
	/** May not be changed from the console (ECVF_SetByConsole is refused). */
	ECVF_ReadOnly = 0x4,
	/** Unregistered (its library was unloaded); kept so that a re-registration keeps the value. */
	ECVF_Unregistered = 0x8,
	ECVF_CreatedFromIni = 0x10,
	/** Its render-thread copy is updated on the rendering thread; with none, at once. */
	ECVF_RenderThreadSafe = 0x20,
	ECVF_Scalability = 0x40,
	ECVF_ScalabilityGroup = 0x80,
	ECVF_Preview = 0x100,
	ECVF_GeneralShaderChange = 0x200,
	ECVF_MobileShaderChange = 0x400,
	ECVF_DesktopShaderChange = 0x800,
	ECVF_ExcludeFromPreview = 0x1000,

	/** Who set the value last; a set with a lower value than the last one is ignored. */
	ECVF_SetByMask = 0xff000000,
	ECVF_SetByConstructor = 0x00000000,
	ECVF_SetByScalability = 0x01000000,
	ECVF_SetByGameSetting = 0x02000000,
	ECVF_SetByProjectSetting = 0x03000000,
	ECVF_SetBySystemSettingsIni = 0x04000000,
	ECVF_SetByDeviceProfile = 0x05000000,
	ECVF_SetByGameOverride = 0x06000000,
	ECVF_SetByConsoleVariablesIni = 0x07000000,
	ECVF_SetByCommandline = 0x08000000,
	ECVF_SetByCode = 0x09000000,
	ECVF_SetByConsole = 0x0A000000,
};

/** "Constructor", "Scalability", ..., "Code", "Console": the SetBy part of Flags. */
CORE_API const TCHAR* GetConsoleVariableSetByName(EConsoleVariableFlags ConsoleVariableFlags);

class IConsoleVariable;
class IConsoleCommand;
template <class T>
class FConsoleVariable;

/** The two copies of a console variable's value, read without a virtual call. T: bool, int32, float, FString. */
template <class T>
class TConsoleVariableData
{
	static_assert(std::is_arithmetic_v<T>, "TConsoleVariableData holds bool, int32, float or FString.");

public:
	TConsoleVariableData(const T DefaultValue)
	{
		ShadowedValue[0].store(DefaultValue, std::memory_order_relaxed);
		ShadowedValue[1].store(DefaultValue, std::memory_order_relaxed);
	}

	/** The game thread's copy. */
	T GetValueOnGameThread() const
	{
		return ShadowedValue[0].load(std::memory_order_relaxed);
	}

	/** The copy for every thread but the game thread. */
	T GetValueOnRenderThread() const
	{
		return ShadowedValue[1].load(std::memory_order_relaxed);
	}

	/** The game-thread copy on the game thread or when forced, else the other copy. */
	T GetValueOnAnyThread(bool bForceGameThread = false) const
	{
		return ShadowedValue[GetShadowIndex(bForceGameThread)].load(std::memory_order_relaxed);
	}

private:
	static uint32 GetShadowIndex(bool bForceGameThread = false)
	{
		return (bForceGameThread || IsInGameThread()) ? 0 : 1;
	}

	void SetShadow(uint32 Index, const T Value)
	{
		ShadowedValue[Index].store(Value, std::memory_order_relaxed);
	}

	std::atomic<T> ShadowedValue[2];

	template <class T2>
	friend class FConsoleVariable;
};

template <>
class TConsoleVariableData<FString>
{
public:
	TConsoleVariableData(const FString& DefaultValue)
	{
		ShadowedValue[0] = DefaultValue;
		ShadowedValue[1] = DefaultValue;
	}

	FString GetValueOnGameThread() const
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return ShadowedValue[0];
	}

	FString GetValueOnRenderThread() const
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return ShadowedValue[1];
	}

	FString GetValueOnAnyThread(bool bForceGameThread = false) const
	{
		const uint32 Index = (bForceGameThread || IsInGameThread()) ? 0 : 1;
		std::lock_guard<std::mutex> Lock(Mutex);
		return ShadowedValue[Index];
	}

private:
	void SetShadow(uint32 Index, const FString& Value)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		ShadowedValue[Index] = Value;
	}

	mutable std::mutex Mutex;
	FString ShadowedValue[2];

	template <class T2>
	friend class FConsoleVariable;
};

/** A console variable or command. */
class IConsoleObject
{
public:
	IConsoleObject() = default;
	IConsoleObject(const IConsoleObject&) = delete;
	IConsoleObject& operator=(const IConsoleObject&) = delete;

	virtual const TCHAR* GetHelp() const = 0;
	virtual void SetHelp(const TCHAR* Value) = 0;
	virtual EConsoleVariableFlags GetFlags() const = 0;
	virtual void SetFlags(const EConsoleVariableFlags Value) = 0;

	void ClearFlags(const EConsoleVariableFlags Value)
	{
		SetFlags((EConsoleVariableFlags)((uint32)GetFlags() & ~(uint32)Value));
	}

	bool TestFlags(const EConsoleVariableFlags Value) const
	{
		return ((uint32)GetFlags() & (uint32)Value) != 0;
	}

	virtual IConsoleVariable* AsVariable()
	{
		return nullptr;
	}

	virtual bool IsVariableBool() const
	{
		return false;
	}

	virtual bool IsVariableInt() const
	{
		return false;
	}

	virtual bool IsVariableFloat() const
	{
		return false;
	}

	virtual bool IsVariableString() const
	{
		return false;
	}

	/** The typed data of a variable of that type, else nullptr. */
	virtual TConsoleVariableData<bool>* AsVariableBool()
	{
		return nullptr;
	}

	virtual TConsoleVariableData<int32>* AsVariableInt()
	{
		return nullptr;
	}

	virtual TConsoleVariableData<float>* AsVariableFloat()
	{
		return nullptr;
	}

	virtual TConsoleVariableData<FString>* AsVariableString()
	{
		return nullptr;
	}

	virtual IConsoleCommand* AsCommand()
	{
		return nullptr;
	}

protected:
	virtual ~IConsoleObject() = default;

	/** Deletes the object; only the console manager calls it. */
	virtual void Release() = 0;

	friend class FConsoleManager;
};

/** A console variable, read and set through its text or typed forms. */
class IConsoleVariable : public IConsoleObject
{
public:
	/**
	 * Sets the value from text (parsed as the variable's type: integers with Atoi, floats with
	 * Atof, bools as "true"/"false"/"yes"/"no"/"on"/"off" or a number). Ignored, with a warning,
	 * when SetBy is lower than the SetBy of the current value, or when a read-only variable is set
	 * from the console.
	 */
	virtual void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;

	virtual bool GetBool() const = 0;
	virtual int32 GetInt() const = 0;
	virtual float GetFloat() const = 0;
	virtual FString GetString() const = 0;

	void Set(bool InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode)
	{
		// 1 and 0 rather than true and false: the variable may be an integer.
		Set(InValue ? TEXT("1") : TEXT("0"), SetBy);
	}

	void Set(int32 InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode)
	{
		Set(*FString::Printf(TEXT("%d"), InValue), SetBy);
	}

	void Set(float InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode)
	{
		Set(*FString::Printf(TEXT("%g"), (double)InValue), SetBy);
	}

	void Set(const FString& InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode)
	{
		Set(*InValue, SetBy);
	}

	void GetValue(int32& OutIntValue)
	{
		OutIntValue = GetInt();
	}

	void GetValue(bool& OutBoolValue)
	{
		OutBoolValue = GetBool();
	}

	void GetValue(float& OutFloatValue)
	{
		OutFloatValue = GetFloat();
	}

	void GetValue(FString& OutStringValue)
	{
		OutStringValue = GetString();
	}

protected:
	virtual ~IConsoleVariable() override = default;
};

/** The registry of console objects. Names compare ignoring case. */
class CORE_API IConsoleManager
{
public:
	static IConsoleManager& Get();

	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default) = 0;

	/**
	 * Unregisters an object. With bKeepState the object stays alive, flagged ECVF_Unregistered and
	 * invisible to Find, so a later registration of the same name and type (a reloaded library)
	 * gets it back with its value; without, it is deleted.
	 */
	virtual void UnregisterConsoleObject(IConsoleObject* ConsoleObject, bool bKeepState = true) = 0;
	virtual void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState = true) = 0;

	/** The registered variable with this name (any case), or nullptr. */
	virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name, bool bTrackFrequentCalls = true) const = 0;
	virtual IConsoleObject* FindConsoleObject(const TCHAR* Name, bool bTrackFrequentCalls = true) const = 0;

	virtual TConsoleVariableData<bool>* FindTConsoleVariableDataBool(const TCHAR* Name) const = 0;
	virtual TConsoleVariableData<int32>* FindTConsoleVariableDataInt(const TCHAR* Name) const = 0;
	virtual TConsoleVariableData<float>* FindTConsoleVariableDataFloat(const TCHAR* Name) const = 0;

	virtual ~IConsoleManager() = default;
};

/** Registers a console object for the life of a static object (usually a library's). */
class FAutoConsoleObject
{
protected:
	explicit FAutoConsoleObject(IConsoleObject* InTarget)
		: Target(InTarget)
	{
		check(Target);
	}

public:
	virtual ~FAutoConsoleObject()
	{
		IConsoleManager::Get().UnregisterConsoleObject(Target);
	}

	FAutoConsoleObject(const FAutoConsoleObject&) = delete;
	FAutoConsoleObject& operator=(const FAutoConsoleObject&) = delete;

	FORCEINLINE IConsoleVariable* AsVariable()
	{
		return Target->AsVariable();
	}

	FORCEINLINE const IConsoleVariable* AsVariable() const
	{
		return Target->AsVariable();
	}

private:
	IConsoleObject* Target;
};

/** A console variable registered for the life of this object, read through IConsoleVariable. */
class FAutoConsoleVariable : private FAutoConsoleObject
{
public:
	FAutoConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
	{
	}

	FAutoConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
	{
	}

	FAutoConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
	{
	}

	FAutoConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
	{
	}

	FORCEINLINE IConsoleVariable& operator*()
	{
		return *AsVariable();
	}

	FORCEINLINE const IConsoleVariable& operator*() const
	{
		return *AsVariable();
	}

	FORCEINLINE IConsoleVariable* operator->()
	{
		return AsVariable();
	}

	FORCEINLINE const IConsoleVariable* operator->() const
	{
		return AsVariable();
	}
};

namespace UE::Core::HostConsole
{
	template <class T>
	TConsoleVariableData<T>* GetData(IConsoleVariable* Variable)
	{
		if constexpr (std::is_same_v<T, bool>)
		{
			return Variable->AsVariableBool();
		}
		else if constexpr (std::is_same_v<T, int32>)
		{
			return Variable->AsVariableInt();
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			return Variable->AsVariableFloat();
		}
		else
		{
			static_assert(std::is_same_v<T, FString>, "TAutoConsoleVariable supports bool, int32, float and FString.");
			return Variable->AsVariableString();
		}
	}
}

/** A typed console variable registered for the life of this object (a library's static). */
template <class T>
class TAutoConsoleVariable : public FAutoConsoleObject
{
public:
	TAutoConsoleVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
	{
		Ref = UE::Core::HostConsole::GetData<T>(AsVariable());
		check(Ref);
	}

	T GetValueOnGameThread() const
	{
		return Ref->GetValueOnGameThread();
	}

	T GetValueOnRenderThread() const
	{
		return Ref->GetValueOnRenderThread();
	}

	T GetValueOnAnyThread(bool bForceGameThread = false) const
	{
		return Ref->GetValueOnAnyThread(bForceGameThread);
	}

	FORCEINLINE IConsoleVariable& operator*()
	{
		return *AsVariable();
	}

	FORCEINLINE const IConsoleVariable& operator*() const
	{
		return *AsVariable();
	}

	FORCEINLINE IConsoleVariable* operator->()
	{
		return AsVariable();
	}

	FORCEINLINE const IConsoleVariable* operator->() const
	{
		return AsVariable();
	}

private:
	TConsoleVariableData<T>* Ref;
};
