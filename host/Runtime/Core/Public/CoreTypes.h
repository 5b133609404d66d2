// The engine's basic types: platform integer and character types and the assertion macros.
#pragma once

#include "HAL/Platform.h"
#include "Misc/AssertionMacros.h"
