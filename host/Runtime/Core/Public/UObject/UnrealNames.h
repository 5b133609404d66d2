// Hard-coded names. The host registers only what it uses; NAME_None is index 0.
#pragma once

#include "CoreTypes.h"

enum EName : uint32
{
	NAME_None = 0,
	NAME_Name,
	NAME_Object,
	NAME_Struct,
	NAME_Class,
	NAME_Property,
	NAME_Actor,
	NAME_Game,
	NAME_Engine,
	NAME_Editor,
	NAME_Default,

	NAME_MaxHardcodedNameIndex
};

/** Display string of a hard-coded name ("None" for NAME_None). */
CORE_API const TCHAR* LexToString(EName Ename);
