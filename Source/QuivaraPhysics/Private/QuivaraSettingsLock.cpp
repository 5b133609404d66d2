#include "QuivaraSettingsLock.h"

namespace QVSettings
{
	FCriticalSection& GetLock()
	{
		static FCriticalSection Lock;
		return Lock;
	}
}
