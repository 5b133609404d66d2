// Fuzzes the collider preset reader with arbitrary file contents: the bytes are decoded as the
// engine's text-file loader decodes a file (byte-order marks, UTF-8, UTF-16), then read as a
// preset. Any input must give a result, never a crash, a leak or an out-of-range read.
#include "CoreMinimal.h"
#include "HostOnly/HostEngine.h"
#include "Misc/FileHelper.h"
#include "QVColliderPreset.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	UE::Host::InitEngine();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	// Presets are small; very large inputs only slow the search down.
	if (Size > (1u << 20))
	{
		return 0;
	}
	FString Text;
	FFileHelper::BufferToString(Text, Data, (int32)Size);

	TArray<FQVCapsule> Capsules;
	const QVColliderPreset::EReadResult Result = QVColliderPreset::ReadCapsules(Text, Capsules);
	if (Result != QVColliderPreset::EReadResult::Read && Capsules.Num() != 0)
	{
		// Capsules are only produced when the array was read.
		__builtin_trap();
	}
	for (const FQVCapsule& Capsule : Capsules)
	{
		if (!Capsule.bEnabled || !FMath::IsFinite(Capsule.EndUpCm) || !FMath::IsFinite(Capsule.RadiusCm))
		{
			__builtin_trap();
		}
	}

	// The end-bone syntax alone, on the same text.
	FName Bone;
	float EndUpCm = 0.0f;
	QVColliderPreset::ParseEndBone(Text, Bone, EndUpCm);
	if (!FMath::IsFinite(EndUpCm))
	{
		__builtin_trap();
	}
	return 0;
}
