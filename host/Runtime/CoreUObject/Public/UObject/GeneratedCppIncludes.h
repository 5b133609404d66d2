// What every HeaderTool-generated .gen.cpp includes.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Package.h"
#include "UObject/ScriptMacros.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "Templates/SubclassOf.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <type_traits>
