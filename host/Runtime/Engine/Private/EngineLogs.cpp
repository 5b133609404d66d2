#include "EngineLogs.h"

DEFINE_LOG_CATEGORY(LogAnimation);
