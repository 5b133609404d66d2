// Reading the collider preset file named by the node's PresetFile setting.
#include "AnimNode_QuivaraPhysics.h"

#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "QVColliderPreset.h"
#include "QuivaraPhysicsDiagnostics.h"

void FAnimNode_QuivaraPhysics::LoadPreset()
{
	// The path is used as written: the setting asks for an absolute path. A missing or unreadable file is silent.
	if (PresetFile.IsEmpty() || !FPaths::FileExists(PresetFile))
	{
		return;
	}
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *PresetFile))
	{
		return;
	}
	TArray<FQVCapsule> Loaded;
	const QVColliderPreset::EReadResult Result = QVColliderPreset::ReadCapsules(Text, Loaded);
	if (Result == QVColliderPreset::EReadResult::NotJson)
	{
		UE_LOG(LogQuivaraPhysics, Warning, TEXT("Preset '%s' is not valid JSON"), *PresetFile);
		return;
	}
	// Only this running instance's settings change; the Animation Blueprint keeps its own capsules.
	if (Result == QVColliderPreset::EReadResult::Read && Loaded.Num() > 0)
	{
		Capsules = MoveTemp(Loaded);
		UE_LOG(LogQuivaraPhysics, Log, TEXT("Loaded %d capsules from %s"), Capsules.Num(), *PresetFile);
	}
}
