// The file's global settings as assimp exposes them in the scene's metadata. Private to the reader.
#pragma once

#include "CoreMinimal.h"
#include "HostFbx/HostFbxScene.h"

struct aiScene;

namespace HostFbx::Private
{
	/**
	 * The axis system and unit the file declares. Missing entries keep the format's defaults; a
	 * set of axes that is not a valid frame, or a unit that is not a positive finite number, falls
	 * back to the defaults with a line in OutWarnings.
	 */
	FHostFbxAxisSystem ReadAxisSystem(const aiScene& Scene, TArray<FString>& OutWarnings);

	/** Frames per second the file declares (its time mode, or its custom rate); 0 when none. */
	double ReadFrameRate(const aiScene& Scene);
}
