// The interface every module object implements.
#pragma once

#include "CoreTypes.h"

class IModuleInterface
{
public:
	virtual ~IModuleInterface() = default;

	/** Called right after the module object is created (after its library is loaded). */
	virtual void StartupModule()
	{
	}

	/** Called before the module is unloaded, before ShutdownModule, while every module is still loaded. */
	virtual void PreUnloadCallback()
	{
	}

	/** Called after the module was reloaded. */
	virtual void PostLoadCallback()
	{
	}

	/** Called before the module object is deleted and its library unloaded. */
	virtual void ShutdownModule()
	{
	}

	virtual bool SupportsDynamicReloading()
	{
		return true;
	}

	virtual bool SupportsAutomaticShutdown()
	{
		return true;
	}

	virtual bool IsGameModule() const
	{
		return false;
	}
};
