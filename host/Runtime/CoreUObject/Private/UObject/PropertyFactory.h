// Makes the property a generated description asks for.
#pragma once

#include "UObject/UnrealType.h"

namespace UE::CoreUObject::Private
{
	FProperty* NewPropertyFromParams(FFieldVariant Owner, const UECodeGen_Private::FPropertyParams& Params);
}
