#include "Portal/QVPortalLog.h"

DEFINE_LOG_CATEGORY(LogQVPortal);
