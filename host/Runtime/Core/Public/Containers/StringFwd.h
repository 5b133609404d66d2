// Forward declarations of the string types.
#pragma once

#include "CoreTypes.h"
#include "Containers/ContainersFwd.h"

class FString;
class FName;
class FText;
