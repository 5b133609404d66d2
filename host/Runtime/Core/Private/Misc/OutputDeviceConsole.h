// The terminal output device: prints "Category: Verbosity: Message" lines to stderr.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

#include <atomic>

namespace UE::Logging::Private
{
	class FOutputDeviceConsole final : public FOutputDevice
	{
	public:
		FOutputDeviceConsole();

		static FOutputDeviceConsole& Get();

		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
		virtual void Flush() override;

		virtual bool CanBeUsedOnAnyThread() const override
		{
			return true;
		}

		void SetMaxVerbosity(ELogVerbosity::Type InMaxVerbosity)
		{
			MaxVerbosity.store((uint8)InMaxVerbosity, std::memory_order_relaxed);
		}

		ELogVerbosity::Type GetMaxVerbosity() const
		{
			return (ELogVerbosity::Type)MaxVerbosity.load(std::memory_order_relaxed);
		}

	private:
		std::atomic<uint8> MaxVerbosity;
	};
}
