#include "QuivaraPhysicsTypes.h"

namespace
{
	// The seven material values of one preset, in the order Stiffness, Damping, GravityScale, TipLoose, SwingSpeed,
	// Coherence, WorldInertia.
	struct FQVPresetMaterial
	{
		float Stiffness;
		float Damping;
		float GravityScale;
		float TipLoose;
		float SwingSpeed;
		float Coherence;
		float WorldInertia;
	};

	// Indexed by EQVPreset - 1 (Custom has no row). A fixed part of the program, not user data.
	constexpr FQVPresetMaterial PresetMaterialTable[] = {
		/* Silk       */ {0.04f, 0.12f, 0.7f, 0.8f, 1.0f, 0.0f, 0.9f},
		/* LightCloth */ {0.08f, 0.2f, 1.0f, 0.6f, 1.0f, 0.0f, 0.8f},
		/* HeavyCloth */ {0.2f, 0.35f, 1.4f, 0.4f, 0.6f, 0.0f, 0.6f},
		/* Leather    */ {0.35f, 0.4f, 1.2f, 0.3f, 0.5f, 0.0f, 0.5f},
		/* Cape       */ {0.02f, 0.12f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f},
		/* ShortHair  */ {0.2f, 0.3f, 0.6f, 0.7f, 0.8f, 0.2f, 0.7f},
		/* LongHair   */ {0.1f, 0.25f, 0.7f, 0.8f, 0.6f, 0.4f, 0.8f},
		/* StiffHair  */ {0.4f, 0.4f, 0.4f, 0.5f, 0.8f, 0.3f, 0.5f},
		/* SoftJiggle */ {0.22f, 0.12f, 0.25f, 0.0f, 1.0f, 0.0f, 0.0f},
		/* FirmJiggle */ {0.38f, 0.18f, 0.2f, 0.0f, 1.0f, 0.0f, 0.0f},
		/* BustBounce */ {0.13f, 0.05f, 0.3f, 0.0f, 1.0f, 0.0f, 0.0f},
	};

	constexpr int32 NumPresetRows = sizeof(PresetMaterialTable) / sizeof(PresetMaterialTable[0]);
	static_assert(NumPresetRows == static_cast<int32>(EQVPreset::BustBounce), "one row per preset after Custom");
}

FQVKindSettings FQVKindSettings::Resolved() const
{
	FQVKindSettings Result = *this;
	// Custom, and any byte no enumerator has (a damaged asset), keeps the kind's own values.
	const int32 PresetValue = static_cast<int32>(static_cast<uint8>(Preset));
	if (PresetValue < 1 || PresetValue > NumPresetRows)
	{
		return Result;
	}
	const FQVPresetMaterial& Row = PresetMaterialTable[PresetValue - 1];
	Result.Stiffness = Row.Stiffness;
	Result.Damping = Row.Damping;
	Result.GravityScale = Row.GravityScale;
	Result.TipLoose = Row.TipLoose;
	Result.SwingSpeed = Row.SwingSpeed;
	Result.Coherence = Row.Coherence;
	Result.WorldInertia = Row.WorldInertia;
	return Result;
}

FQVCapsule::FQVCapsule() = default;

FQVCapsule::FQVCapsule(FName InBoneA, FName InBoneB, float InRadiusCm, bool bInCollidesHair, bool bInCollidesCloth, float InEndUpCm)
	: BoneA(InBoneA)
	, BoneB(InBoneB)
	, EndUpCm(InEndUpCm)
	, RadiusCm(InRadiusCm)
	, bCollidesHair(bInCollidesHair)
	, bCollidesCloth(bInCollidesCloth)
	, bEnabled(true)
	, bFixedRadius(false)
{
}

FQVCapsule::FQVCapsule(const FQVCapsule& Other) = default;
FQVCapsule::FQVCapsule(FQVCapsule&& Other) = default;
FQVCapsule& FQVCapsule::operator=(const FQVCapsule& Other) = default;
FQVCapsule& FQVCapsule::operator=(FQVCapsule&& Other) = default;
FQVCapsule::~FQVCapsule() = default;
