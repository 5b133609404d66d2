// The Json module's log category.

#include "JsonGlobals.h"

DEFINE_LOG_CATEGORY(LogJson);
