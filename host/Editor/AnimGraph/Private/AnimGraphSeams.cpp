/*
 * Holds process-wide switches that make the anim graph code fail on purpose: a factory outcome, a
 * pin to omit and a link to refuse. Setters write one shared state and the factory, schema and
 * other module code query it, with a mutex guarding each access.
 */
#include "HostOnly/AnimGraphSeams.h"

#include "AnimGraphSeamsPrivate.h"
#include "UObject/Class.h"

#include <mutex>

namespace
{
	struct FSeams
	{
		std::mutex Mutex;
		UE::AnimGraph::Host::EAnimBlueprintFactorySeam FactorySeam = UE::AnimGraph::Host::EAnimBlueprintFactorySeam::None;
		const UClass* OmittedPinClass = nullptr;
		FName OmittedPinName;
		FName RefusedOutput;
		FName RefusedInput;
	};

	FSeams& GetSeams()
	{
		// Built on first use, so callers running during static initialisation also find it ready.
		static FSeams Seams;
		return Seams;
	}
}

void UE::AnimGraph::Host::SetAnimBlueprintFactorySeam(EAnimBlueprintFactorySeam Seam)
{
	std::lock_guard Lock(GetSeams().Mutex);
	GetSeams().FactorySeam = Seam;
}

UE::AnimGraph::Host::EAnimBlueprintFactorySeam UE::AnimGraph::Host::GetAnimBlueprintFactorySeam()
{
	std::lock_guard Lock(GetSeams().Mutex);
	return GetSeams().FactorySeam;
}

void UE::AnimGraph::Host::SetOmittedPin(const UClass* NodeClass, FName PinName)
{
	std::lock_guard Lock(GetSeams().Mutex);
	GetSeams().OmittedPinClass = NodeClass;
	// A null class turns the omission off and clears the name with it.
	GetSeams().OmittedPinName = NodeClass ? PinName : NAME_None;
}

void UE::AnimGraph::Host::SetRefusedConnection(FName OutputPinName, FName InputPinName)
{
	std::lock_guard Lock(GetSeams().Mutex);
	GetSeams().RefusedOutput = OutputPinName;
	GetSeams().RefusedInput = InputPinName;
}

// Must not hold the lock itself: each setter takes it, and std::mutex is not recursive.
void UE::AnimGraph::Host::ResetAnimGraphSeams()
{
	SetAnimBlueprintFactorySeam(EAnimBlueprintFactorySeam::None);
	SetOmittedPin(nullptr, NAME_None);
	SetRefusedConnection(NAME_None, NAME_None);
}

bool UE::AnimGraph::Private::IsPinOmitted(const UClass* NodeClass, FName PinName)
{
	std::lock_guard Lock(GetSeams().Mutex);
	const FSeams& Seams = GetSeams();
	// Subclasses of the chosen class lose the pin too.
	return Seams.OmittedPinClass && NodeClass && NodeClass->IsChildOf(Seams.OmittedPinClass) && PinName == Seams.OmittedPinName;
}

bool UE::AnimGraph::Private::IsConnectionRefused(FName OutputPinName, FName InputPinName)
{
	std::lock_guard Lock(GetSeams().Mutex);
	const FSeams& Seams = GetSeams();
	// An output name of None switches the refusal off, whatever the input name is.
	return !Seams.RefusedOutput.IsNone() && OutputPinName == Seams.RefusedOutput && InputPinName == Seams.RefusedInput;
}
