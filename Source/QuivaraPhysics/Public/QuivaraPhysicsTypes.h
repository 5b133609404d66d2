// Shared types of the Quivara physics node: body capsules, per-kind chain settings and material presets.
#pragma once

#include "CoreMinimal.h"
#include "QuivaraPhysicsTypes.generated.h"

/** Which capsule set a chain collides with. Hair rides on the head/neck/shoulders/arms, cloth hangs over pelvis/hips/legs/spine. */
UENUM(BlueprintType)
enum class EQVGroup : uint8
{
	Hair UMETA(DisplayName = "Hair (head, neck, arms)"),
	Cloth UMETA(DisplayName = "Cloth (pelvis, legs, spine)"),
	Body UMETA(DisplayName = "Body jiggle (chest, glutes: no collision)"),
};

/** Ready-made feel for a kind. Anything but Custom overrides stiffness, damping, gravity, tip looseness, swing speed, coherence and world inertia. */
UENUM(BlueprintType)
enum class EQVPreset : uint8
{
	Custom UMETA(DisplayName = "Custom (use the values below)"),
	Silk UMETA(DisplayName = "Silk / flowing cloth"),
	LightCloth UMETA(DisplayName = "Light cloth (cotton, skirt)"),
	HeavyCloth UMETA(DisplayName = "Heavy cloth (coat, wool)"),
	Leather UMETA(DisplayName = "Leather (stiff, slow)"),
	Cape UMETA(DisplayName = "Cape / cloak"),
	ShortHair UMETA(DisplayName = "Hair - short"),
	LongHair UMETA(DisplayName = "Hair - long, flowing"),
	StiffHair UMETA(DisplayName = "Hair - stiff, styled"),
	SoftJiggle UMETA(DisplayName = "Body - soft jiggle"),
	FirmJiggle UMETA(DisplayName = "Body - firm jiggle"),
	BustBounce UMETA(DisplayName = "Body - round and bouncy bust"),
};

/** Settings for every chain whose bones are named "<Kind>_<chain>_<joint>", e.g. hair_03_02 or skirt_00_01. */
USTRUCT(BlueprintType)
struct QUIVARAPHYSICS_API FQVKindSettings
{
	GENERATED_BODY()

	/** Bone-name prefix, matched case-insensitively. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics")
	FName Kind = FName(TEXT("hair"));

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics")
	EQVGroup Group = EQVGroup::Hair;

	/** Pick a ready-made feel, or Custom to use the numbers below. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics")
	EQVPreset Preset = EQVPreset::Custom;

	/** How strongly a joint is pulled back toward the animated pose (0 = free, 1 = rigid). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics", meta = (ClampMin = "0", ClampMax = "1"))
	float Stiffness = 0.3f;

	/** Velocity lost per frame at 60 Hz. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics", meta = (ClampMin = "0", ClampMax = "1"))
	float Damping = 0.12f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics", meta = (ClampMin = "0"))
	float GravityScale = 1.0f;

	/** Root segments locked to the parent bone (the root bone is never simulated): the scalp / waistband stays put. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics", meta = (ClampMin = "0"))
	int32 PinnedSegments = 1;

	/** How much looser the tip is than the root (0 = same stiffness all along the chain). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics", meta = (ClampMin = "0", ClampMax = "1"))
	float TipLoose = 0.6f;

	/**
	 * How fast this kind responds. 1 = normal, 0.5 = half speed. Lower values give a slower, lazier swing: gravity and the pull back to the
	 * animated pose are scaled by this squared, so the natural swing gets slower while the cloth or hair still follows the body.
	 */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics", meta = (ClampMin = "0.1", ClampMax = "1"))
	float SwingSpeed = 1.0f;

	/**
	 * How much neighbouring chains of this kind move together. 0 = every strand on its own, 1 = a strand copies the motion of its nearest
	 * neighbours. Gives hair the look of locks flowing in one direction instead of every card going its own way.
	 */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics", meta = (ClampMin = "0", ClampMax = "1"))
	float Coherence = 0.0f;

	/**
	 * How much of the character's own movement the chains feel. 1 = all of it (they trail fully behind a running body), 0.5 = half,
	 * 0 = none (they move rigidly with the body). Lower = calmer hair and cloth while running; Swing Speed only affects how they settle.
	 */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics", meta = (ClampMin = "0", ClampMax = "1"))
	float WorldInertia = 1.0f;

	/**
	 * The kind with its material preset applied: for any preset but Custom the seven material values come from the built-in
	 * preset table; Kind, Group, Preset and PinnedSegments are kept. Every reader of the material values goes through this.
	 */
	FQVKindSettings Resolved() const;
};

/** Capsule collider running from BoneA toward BoneB (optionally raised by EndUpCm for virtual ends such as the top of the head). */
USTRUCT(BlueprintType)
struct QUIVARAPHYSICS_API FQVCapsule
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics")
	FName BoneA;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics")
	FName BoneB;

	/** Added straight up (world Z) to BoneB's position, in cm. Use for "head + 17 cm". */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics")
	float EndUpCm = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics", meta = (ClampMin = "0"))
	float RadiusCm = 8.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics")
	bool bCollidesHair = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics")
	bool bCollidesCloth = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics")
	bool bEnabled = true;

	/** Ticked: Capsule Radius Scale does not shrink this capsule. Leg and head capsules are fitted to the outer surface (pants, face) and must keep their size. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics")
	bool bFixedRadius = false;

	/** Cloth (skirt, cape) only: how far the outermost body surface is from the capsule axis (cm) at evenly spaced points from Bone A to Bone B. Fitted by the portal from the real mesh, so a skirt cannot sink into baggy pants, a hip flare or a knee. Empty (or one value): cloth uses Radius. Hair always uses Radius. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics")
	TArray<float> ClothProfileCm;

	FQVCapsule();
	FQVCapsule(FName InBoneA, FName InBoneB, float InRadiusCm, bool bInCollidesHair, bool bInCollidesCloth, float InEndUpCm);
	FQVCapsule(const FQVCapsule& Other);
	FQVCapsule(FQVCapsule&& Other);
	FQVCapsule& operator=(const FQVCapsule& Other);
	FQVCapsule& operator=(FQVCapsule&& Other);
	~FQVCapsule();
};
