// Sets a console variable for a scope and puts back its value and SetBy afterwards.
#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

class HOSTTESTING_API FScopedConsoleVariable
{
public:
	/** Sets the variable (as code would, ECVF_SetByCode). IsValid() is false when no variable has that name. */
	FScopedConsoleVariable(const TCHAR* Name, const TCHAR* Value);
	FScopedConsoleVariable(const TCHAR* Name, int32 Value);
	FScopedConsoleVariable(const TCHAR* Name, float Value);
	~FScopedConsoleVariable();

	FScopedConsoleVariable(const FScopedConsoleVariable&) = delete;
	FScopedConsoleVariable& operator=(const FScopedConsoleVariable&) = delete;

	bool IsValid() const
	{
		return Variable != nullptr;
	}

	IConsoleVariable* Get() const
	{
		return Variable;
	}

	/** Sets another value; the original one is still what the destructor restores. */
	void Set(const TCHAR* Value);
	void Set(int32 Value);

private:
	IConsoleVariable* Variable = nullptr;
	FString PreviousValue;
	EConsoleVariableFlags PreviousSetBy = ECVF_SetByConstructor;
};
