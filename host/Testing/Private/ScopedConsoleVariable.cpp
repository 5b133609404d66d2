#include "Testing/ScopedConsoleVariable.h"
#include "HostOnly/ConsoleVariablesHost.h"

FScopedConsoleVariable::FScopedConsoleVariable(const TCHAR* Name, const TCHAR* Value)
	: Variable(IConsoleManager::Get().FindConsoleVariable(Name))
{
	if (Variable)
	{
		PreviousValue = Variable->GetString();
		PreviousSetBy = (EConsoleVariableFlags)((uint32)Variable->GetFlags() & (uint32)ECVF_SetByMask);
		Set(Value);
	}
}

FScopedConsoleVariable::FScopedConsoleVariable(const TCHAR* Name, int32 Value)
	: FScopedConsoleVariable(Name, *FString::Printf(TEXT("%d"), Value))
{
}

FScopedConsoleVariable::FScopedConsoleVariable(const TCHAR* Name, float Value)
	: FScopedConsoleVariable(Name, *FString::Printf(TEXT("%.9g"), (double)Value))
{
}

FScopedConsoleVariable::~FScopedConsoleVariable()
{
	if (Variable)
	{
		UE::Host::RestoreConsoleVariable(Variable, PreviousValue, PreviousSetBy);
	}
}

void FScopedConsoleVariable::Set(const TCHAR* Value)
{
	if (Variable)
	{
		// Forced: a test's value must win over whoever set the variable before.
		UE::Host::RestoreConsoleVariable(Variable, FString(Value), ECVF_SetByCode);
	}
}

void FScopedConsoleVariable::Set(int32 Value)
{
	Set(*FString::Printf(TEXT("%d"), Value));
}
