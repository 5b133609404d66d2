// The call frame a native function's thunk receives: the object, the function and the block of
// parameters ProcessEvent passes.
#pragma once

#include "CoreTypes.h"
#include "UObject/ObjectMacros.h"

#define RESULT_PARAM Z_Param__Result
#define RESULT_DECL void* const RESULT_PARAM

/** A native function thunk: unpacks the parameters from the frame and calls the C++ function. */
typedef void (*FNativeFuncPtr)(UObject* Context, FFrame& TheStack, RESULT_DECL);

#define DECLARE_FUNCTION(func) static void func(UObject* Context, FFrame& Stack, RESULT_DECL)
#define DEFINE_FUNCTION(func) void func(UObject* Context, FFrame& Stack, RESULT_DECL)

struct COREUOBJECT_API FFrame
{
	/** The function being called. */
	UFunction* Node = nullptr;
	/** The object it is called on. */
	UObject* Object = nullptr;
	/** Script code; native calls from C++ have none. */
	uint8* Code = nullptr;
	/** The parameter block, laid out as the function's parameter properties describe. */
	uint8* Locals = nullptr;

	FFrame(UObject* InObject, UFunction* InNode, void* InLocals)
		: Node(InNode)
		, Object(InObject)
		, Locals(static_cast<uint8*>(InLocals))
	{
	}
};
