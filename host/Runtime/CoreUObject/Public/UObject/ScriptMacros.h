// The macros of native function thunks (P_THIS, P_FINISH, P_NATIVE_BEGIN/END).
#pragma once

#include "UObject/Stack.h"

#define P_THIS_OBJECT (Context)
#define P_THIS_CAST(ClassType) ((ClassType*)P_THIS_OBJECT)
#define P_THIS P_THIS_CAST(ThisClass)

// Steps past the parameters: the host's thunks read them from the parameter block directly.
#define P_FINISH Stack.Code += !!Stack.Code;
#define P_NATIVE_BEGIN {
#define P_NATIVE_END }
