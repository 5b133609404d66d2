// The collider preset file: a JSON object whose "capsules" array lists the body capsules fitted to one character.
#pragma once

#include "CoreMinimal.h"
#include "QuivaraPhysicsTypes.h"

namespace QVColliderPreset
{
	enum class EReadResult : uint8
	{
		// The text is not JSON, or its top level is not an object.
		NotJson,
		// The root has no "capsules" array.
		NoCapsules,
		// The capsules array was read (it may have held no capsule objects).
		Read,
	};

	/**
	 * Reads the capsule objects of preset text into OutCapsules, in order; elements that are not objects are skipped.
	 * Values of the wrong JSON type, and numbers that do not fit a float (infinite or not a number), count as absent.
	 */
	EReadResult ReadCapsules(const FString& Text, TArray<FQVCapsule>& OutCapsules);

	/**
	 * Splits an "end_bone" value at its first "^": the bone name before it, and an end-up offset in metres after it (read
	 * as a leading decimal number, 0 when there is none or when it is not finite), returned in cm.
	 */
	void ParseEndBone(const FString& Text, FName& OutBone, float& OutEndUpCm);
}
