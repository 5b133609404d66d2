// Fuzzes the editor's collider preset reader (what a new physics Animation Blueprint's capsules
// come from) with arbitrary file contents, read from a file as the builder reads it. Any input
// must give a list, never a crash, a leak or an out-of-range read, and every value in it is finite.
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "HostOnly/HostEngine.h"
#include "Import/QVAnimBPBuilder.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace
{
	FString InputPath;
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	UE::Host::InitEngine();
	InputPath = FString::Printf(TEXT("/tmp/qv_colliders_fuzz_%d.json"), int32(getpid()));
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	// Presets are small; very large inputs only slow the search down.
	if (Size > (1u << 20))
	{
		return 0;
	}
	TArray<uint8> Bytes;
	Bytes.Append(Data, int32(Size));
	if (!FFileHelper::SaveArrayToFile(Bytes, *InputPath))
	{
		return 0;
	}
	const TArray<FColliderSpec> Specs = QVAnimBPBuilder::ReadCollidersFile(InputPath);
	for (const FColliderSpec& Spec : Specs)
	{
		if (!FMath::IsFinite(Spec.EndUpCm) || !FMath::IsFinite(Spec.RadiusCm) || Spec.ClothProfileCm.Num() == 1)
		{
			__builtin_trap();
		}
		for (float Value : Spec.ClothProfileCm)
		{
			if (!FMath::IsFinite(Value))
			{
				__builtin_trap();
			}
		}
	}
	return 0;
}
