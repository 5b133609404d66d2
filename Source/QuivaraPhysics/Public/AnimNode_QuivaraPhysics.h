// The Quivara physics node: secondary motion for hair, skirts, capes and body jiggle.
#pragma once

#include "CoreMinimal.h"
#include "BoneControllers/AnimNode_SkeletalControlBase.h"
#include "QVPhysicsChain.h"
#include "QuivaraPhysicsTypes.h"
#include "AnimNode_QuivaraPhysics.generated.h"

namespace QVPhysics
{
	struct FChainKind;
}
struct FQVPhysicsSolverCache;

/**
 * Holds what the node's solver keeps from one evaluation to the next (FQVPhysicsSolverCache, Private/AnimNode_QuivaraPhysicsSim.h),
 * made on first use. A copy starts without it, so two nodes never share one.
 */
struct QUIVARAPHYSICS_API FQVPhysicsSolverCacheHolder
{
	FQVPhysicsSolverCacheHolder();
	FQVPhysicsSolverCacheHolder(const FQVPhysicsSolverCacheHolder& Other);
	FQVPhysicsSolverCacheHolder& operator=(const FQVPhysicsSolverCacheHolder& Other);
	~FQVPhysicsSolverCacheHolder();

	/** The cache, made now if not yet. */
	FQVPhysicsSolverCache& Get();

private:
	TUniquePtr<FQVPhysicsSolverCache> Cache;
};

/**
 * Gives secondary motion to bone chains named "<kind>_<chain>_<joint>" (hair_03_02, skirt_00_01): every chain is simulated in
 * world space as a Verlet chain at a fixed rate, follows the animated pose, keeps its bone lengths, locks its root segments and is
 * pushed out of the body capsules. Place it after the body animation.
 */
USTRUCT(BlueprintInternalUseOnly)
struct QUIVARAPHYSICS_API FAnimNode_QuivaraPhysics : public FAnimNode_SkeletalControlBase
{
	GENERATED_BODY()

	/** One entry per bone-name prefix (hair, skirt, cape, ...). */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics", meta = (NeverAsPin))
	TArray<FQVKindSettings> Kinds;

	/**
	 * Body jiggle: bones named breast_NN_MM (chest) and glute_NN_MM (glutes) from the portal bounce when the character moves. Ticked (the default):
	 * uses the project setting (Project Settings > Plugins > Quivara Body Jiggle) times Jiggle Amount. Unticked: those bones stay rigid.
	 */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Body Jiggle", meta = (NeverAsPin))
	bool bBodyJiggle = true;

	/** Most a jiggle bone may swing away from where the animation points it, degrees. Keeps the chest and glutes from hinging out of the body. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Body Jiggle", meta = (NeverAsPin, ClampMin = "2", ClampMax = "60"))
	float JiggleMaxAngleDeg = 20.0f;

	/** This character's own multiplier on top of the project amount. 0 = rigid, 1 = normal, 2 = very bouncy. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Body Jiggle", meta = (NeverAsPin, ClampMin = "0", ClampMax = "2"))
	float JiggleAmount = 1.0f;

	/** Body capsules. Radii are in cm. Load fitted values with PresetFile (tools/capsules output). */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Collision", meta = (NeverAsPin))
	TArray<FQVCapsule> Capsules;

	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Collision", meta = (PinHiddenByDefault))
	bool bCollide = true;

	/**
	 * Also collide the skinned garment surface (not just the chain joints). Reads the source mesh data, which only
	 * exists in editor builds (editor viewport and Play In Editor); packaged games fall back to joint collision.
	 */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Collision", meta = (NeverAsPin))
	bool bCollideMeshVertices = true;

	/**
	 * Cloth only: collide every edge between two skirt joints (along the chains, between neighbouring chains and across the diagonals)
	 * with an exact segment-to-segment distance; the push is shared between both joints by where the contact is. Smoother than the
	 * point samples between chains and leaves no gaps between them.
	 */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Collision", meta = (NeverAsPin))
	bool bEdgeCollision = true;

	/**
	 * Softer collision passes that run inside every joint's update (repeated small pushes, then the cloth between chains). Off by default: the
	 * collision pass at the end of each step already keeps cloth and hair outside the capsules, and without these passes the motion is much smoother
	 * (a point is pushed out once per step) and cheaper. Turn on only to compare.
	 */
	UPROPERTY(EditAnywhere, AdvancedDisplay, Category = "Quivara Physics|Collision", meta = (NeverAsPin))
	bool bPreCollision = false;

	/** Extra clearance kept between chains and the capsules, cm. Negative values let cloth sit closer than the fitted capsule. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Collision", meta = (NeverAsPin, ClampMin = "-10"))
	float MarginCm = 2.0f;

	/** Extra distance skirts, capes and other cloth keep from a capsule, cm. Small, so cloth lies close to the body instead of standing off it. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quivara Physics|Collision", meta = (NeverAsPin, ClampMin = "0"))
	float ClothMarginCm = 0.5f;

	/** Multiplies every capsule radius. Below 1 the body capsules shrink, so skirts hang closer to the legs and hips. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Collision", meta = (NeverAsPin, ClampMin = "0.2", ClampMax = "2"))
	float CapsuleRadiusScale = 0.5f;

	/** Leg and body capsules that only collide with cloth (skirt, cape) are fitted from the outermost vertices and run a little fat: cloth sees them at this fraction of their radius, so it is pushed less and moves more smoothly. Capsules that also collide with hair are not affected. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Collision", meta = (NeverAsPin, ClampMin = "0.5", ClampMax = "1"))
	float ClothCapsuleScale = 0.72f;

	/** Cloth (skirt, cape, other cloth): neighbouring chains keep their spacing, like a sheet. Without it every chain moves on its own, so a strong wind or a swinging leg can bunch or tear the cloth. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Cloth", meta = (NeverAsPin))
	bool bRingConstraint = true;

	/** Furthest two neighbouring chains may drift apart, as a multiple of their authored spacing. 1 = never stretch. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Cloth", meta = (NeverAsPin, ClampMin = "1", ClampMax = "2"))
	float RingStretchLimit = 1.12f;

	/** Closest two neighbouring chains may come together, as a multiple of their authored spacing. 1 = never squash. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Cloth", meta = (NeverAsPin, ClampMin = "0.2", ClampMax = "1"))
	float RingCompressLimit = 0.75f;

	/** How hard the spacing is held each step (0 = off, 1 = rigid). */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Cloth", meta = (NeverAsPin, ClampMin = "0", ClampMax = "1"))
	float RingStiffness = 0.5f;

	/** Cloth cannot go below a floor plane (a cape or long skirt dragging on the ground). Off by default: it assumes the character's origin is at its feet, which is how the third-person template and most characters are set up. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Cloth", meta = (NeverAsPin))
	bool bGroundPlane = false;

	/** Height of the floor plane above the character's origin, cm. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Cloth", meta = (NeverAsPin, EditCondition = "bGroundPlane"))
	float GroundHeightCm = 1.0f;

	/** Ticked: this character uses the project-wide wind (Project Settings > Plugins > Quivara Scene Wind, or the Scene wind box in the import panel), so every character gets the same wind. Unticked: it uses the values below. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Wind", meta = (NeverAsPin))
	bool bUseSceneWind = true;

	/** Breeze that keeps skirts and hair moving while the character stands still. 0 = off. Try 30-150. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Wind", meta = (NeverAsPin, ClampMin = "0"))
	float WindStrength = 0.0f;

	/** Direction the wind blows, in the character's component space (X forward, Y right, Z up). */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Wind", meta = (NeverAsPin))
	FVector WindDirection = FVector(0.0, -1.0, 0.0);

	/** 0 = steady push, 1 = strong gusts that rise and fall. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Wind", meta = (NeverAsPin, ClampMin = "0", ClampMax = "1"))
	float WindGustiness = 0.6f;

	/** How fast the gusts change, in gusts per second. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Wind", meta = (NeverAsPin, ClampMin = "0.05", ClampMax = "5"))
	float WindGustSpeed = 0.5f;

	/**
	 * How much the wind differs from strip to strip and joint to joint on cloth. 0 = the whole cape or skirt is pushed at the same moment (it moves as
	 * one board); 1 = gusts travel across it as ripples, so it flutters like real cloth. Hair is not affected.
	 */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Wind", meta = (NeverAsPin, ClampMin = "0", ClampMax = "1"))
	float WindTurbulence = 0.6f;

	// Wind clock in seconds, advanced by every solver step (warm-up included); never saved.
	float WindTime = 0.0f;

	UPROPERTY(EditAnywhere, Category = "Quivara Physics", meta = (NeverAsPin, ClampMin = "1", ClampMax = "8"))
	int32 SubSteps = 1;

	/** The physics always runs at this fixed rate (and is blended between steps), so motion is smooth at any frame rate. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Smoothness", meta = (NeverAsPin, ClampMin = "30", ClampMax = "240"))
	float SimulationFrequency = 90.0f;

	/** Most physics steps run in one frame; protects against slow frames. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Smoothness", meta = (NeverAsPin, ClampMin = "1", ClampMax = "10"))
	int32 MaxStepsPerFrame = 5;

	/** Fastest a joint may move, cm per second (world scale applied). Stops sudden whips. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Smoothness", meta = (NeverAsPin, ClampMin = "10"))
	float VelocityLimitCmPerSec = 1000.0f;

	/** Largest correction one collision may apply in one step, cm. Keeps contact with the body smooth. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Smoothness", meta = (NeverAsPin, ClampMin = "0.1"))
	float MaxPushPerStepCm = 2.0f;

	/** How much of the speed into a capsule is kept: 0 = the cloth slides along the body, 1 = it bounces off. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Smoothness", meta = (NeverAsPin, ClampMin = "0", ClampMax = "1"))
	float CollisionBounce = 0.05f;

	/**
	 * Physics idle frames run when the chains are first set up (spawn, teleport, re-init) so cloth and hair settle into
	 * their resting shape, pushed out of the body, before the first frame is shown.
	 */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics", meta = (NeverAsPin, ClampMin = "0", ClampMax = "300"))
	int32 WarmUpFrames = 30;

	/** If the component moves farther than this in one frame (teleport, respawn), the chains snap to the pose instead of swinging. cm */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics", meta = (NeverAsPin, ClampMin = "0"))
	float TeleportDistanceThresholdCm = 200.0f;

	/** Same for rotation, degrees per frame. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics", meta = (NeverAsPin, ClampMin = "0"))
	float TeleportRotationThresholdDeg = 45.0f;

	/** Optional absolute path to demon_colliders.json from tools/capsules; overrides capsule radii/groups when found. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Collision", meta = (NeverAsPin))
	FString PresetFile;

	/** Draw the capsules and chain joints in the viewport / PIE. */
	UPROPERTY(EditAnywhere, Category = "Quivara Physics|Debug", meta = (NeverAsPin))
	bool bDrawDebug = false;

	/** The chain and capsule records (QVPhysicsChain.h), by the names the node has always used. */
	using FChain = FQVPhysicsChain;
	using FRuntimeCapsule = FQVRuntimeCapsule;

	FAnimNode_QuivaraPhysics();
	FAnimNode_QuivaraPhysics(const FAnimNode_QuivaraPhysics& Other);
	FAnimNode_QuivaraPhysics(FAnimNode_QuivaraPhysics&& Other);
	FAnimNode_QuivaraPhysics& operator=(const FAnimNode_QuivaraPhysics& Other);
	FAnimNode_QuivaraPhysics& operator=(FAnimNode_QuivaraPhysics&& Other);
	virtual ~FAnimNode_QuivaraPhysics();

	// FAnimNode_Base interface
	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;
	virtual void GatherDebugData(FNodeDebugData& DebugData) override;

	/** Number of simulated chains found by the last bone-reference initialisation. */
	int32 GetNumChains() const { return Chains.Num(); }

	/** One-line description of the chains and capsules found by the last bone-reference initialisation. */
	FString GetSummary() const { return Summary; }

	/** The collision margin of a capsule for a chain, cm before world scale. */
	float MarginFor(bool bHair, const FRuntimeCapsule& Capsule, const FChain& Chain) const;

protected:
	// FAnimNode_SkeletalControlBase interface
	virtual void UpdateInternal(const FAnimationUpdateContext& Context) override;
	virtual void EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms) override;
	virtual bool IsValidToEvaluate(const USkeleton* Skeleton, const FBoneContainer& RequiredBones) override;

private:
	virtual void InitializeBoneReferences(const FBoneContainer& RequiredBones) override;

	// Chain discovery and capsule set-up, on the thread that initialises bone references.
	void BuildChains(const FBoneContainer& RequiredBones);
	void EnsureJiggleKinds();
	void LoadPreset();

	// Evaluation stages, on the evaluating thread.
	void DetectTeleport(const FTransform& ComponentTransform);
	bool ReadAnimatedPose(FCSPose<FCompactPose>& Pose, const FTransform& ComponentTransform);
	bool PrepareChains();
	void RestartChains();
	// Every kind resolved, by kind index (FQVPhysicsNodeSim::FResolvedKinds): once per evaluation, for its steps and output.
	using FResolvedKindRow = TArray<QVPhysics::FChainKind, TInlineAllocator<16>>;
	int32 WarmUpChains(bool bAnyChainInitialised, const FResolvedKindRow& ResolvedKinds);
	int32 AdvanceFixedSteps(float& OutBlendAlpha, const FResolvedKindRow& ResolvedKinds);
	// Returns whether the bones it added ascend.
	bool WriteBackBones(const FResolvedKindRow& ResolvedKinds, FCSPose<FCompactPose>& Pose, const FTransform& ComponentTransform,
		TArray<FBoneTransform>& OutBoneTransforms) const;

	// Chain initialisation and rest clearances, during evaluation.
	void InitChain(FChain& Chain);
	float RestFloor(const FChain& Chain, int32 Joint, int32 Capsule, int32 Mode) const;
	float RefChordFloor(const FChain& A, int32 RowA, const FChain& B, int32 RowB, int32 Capsule) const;
	float EdgeRestFloor(const FChain& A, int32 RowA, const FChain& B, int32 RowB, int32 Capsule) const;
	float CapRadius(const FRuntimeCapsule& Capsule, float T, bool bHair) const;

	// One solver step, during evaluation.
	void StepChains(float Dt);
	float EffectiveJiggle() const;

	// The node's named entry points into single solver passes, over its own state. StepChains runs the kernels directly.
	void HardCollide();
	bool Penetration(const FVector& Point, const FRuntimeCapsule& Capsule, FVector& OutPush, float Floor, float Margin, bool bHair) const;
	void BuildNeighbours();
	void SolveCoherence();
	void SolveRings();
	void SolveEdges();
	void EdgePush(FChain& A, int32 RowA, FChain& B, int32 RowB);

	// Run-time state; never saved.
	TArray<FChain> Chains;
	TArray<TArray<int32>> Neighbours;
	bool bNeighboursBuilt = false;
	TArray<TArray<FVector>> CoherenceOffsets;
	TArray<TArray<FVector>> CoherenceVelocities;
	TArray<FRuntimeCapsule> RuntimeCapsules;
	TArray<FVector> RefCapsuleA;
	TArray<FVector> RefCapsuleB;
	float WorldScale = 1.0f;
	FQuat ComponentRotation = FQuat::Identity;
	float ComponentHeight = 0.0f;
	float StepAccumulator = 0.0f;
	float LastDeltaTime = 1.0f / 60.0f;
	FVector PrevComponentLocation = FVector::ZeroVector;
	FQuat PrevComponentRotation = FQuat::Identity;
	bool bHasPrevTransform = false;
	bool bCapsuleStartsValid = false;
	FString Summary;

	// Scratch of the output stage: every chain's blended points, by chain; reused so an evaluation allocates nothing.
	TArray<TArray<FVector>> OutputRows;

	// The solver steps' plans and shared results, kept while the chains and kinds stay as they are.
	FQVPhysicsSolverCacheHolder SolverCache;

	// Builds the solver's view over this node's chains, capsules and settings (Private/AnimNode_QuivaraPhysicsSim.h).
	friend struct FQVPhysicsNodeSim;
	friend struct FQuivaraPhysicsNodeTestAccess;
};
