// The Quivara gait node: four-legged and many-legged rigs walk, trot, canter, gallop and run without animation clips.
#pragma once

#include "CoreMinimal.h"
#include "BoneControllers/AnimNode_SkeletalControlBase.h"
#include "Engine/EngineTypes.h"
#include "QVGaitRig.h"
#include "AnimNode_QuivaraGait.generated.h"

class AActor;
class UAnimInstance;
class UWorld;
struct FMultiLegSolver;
struct FReferenceSkeleton;
namespace QVGait
{
	struct FQuadrupedBodyPose;
	struct FQuadrupedMotion;
}

//~ Makes a four-legged skeleton (pelvis, head and thigh_b/thigh/leg/foot/toes per leg) or a many-legged one (leg_l1_01,
//~ leg_r3_02, ...) walk from how fast its owner moves and turns, with planted feet, leg IK, ground following and body,
//~ head and tail motion. Run it on the reference pose. (Section comments: the node struct carries no tooltip.)
USTRUCT(BlueprintInternalUseOnly)
struct QUIVARAPHYSICS_API FAnimNode_QuivaraGait : public FAnimNode_SkeletalControlBase
{
	GENERATED_BODY()

	/** Speed to animate at, cm/s. Below 0 (the default): the owning actor's own velocity (a Character's movement). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gait", meta = (PinShownByDefault))
	float SpeedOverride = -1.0f;

	/** Step faster than the natural rate (1 = natural). If the legs cannot keep up with the character's speed, they step up to this much faster. */
	UPROPERTY(EditAnywhere, Category = "Gait", meta = (ClampMin = "1.0", ClampMax = "3.0"))
	float MaxStepRateBoost = 2.0f;

	/** How high the hooves lift in the air, 1 = natural. */
	UPROPERTY(EditAnywhere, Category = "Gait", meta = (ClampMin = "0.0", ClampMax = "3.0"))
	float StepHeightScale = 1.0f;

	/** Bob, pitch, back flex, head nod and tail motion, 1 = natural, 0 = a still body. */
	UPROPERTY(EditAnywhere, Category = "Gait", meta = (ClampMin = "0.0", ClampMax = "3.0"))
	float BodyMotionScale = 1.0f;

	/** Turning in place makes the legs step too (degrees per second of turning that count as a walk). */
	UPROPERTY(EditAnywhere, Category = "Gait", meta = (ClampMin = "0.0"))
	float TurnStepping = 1.0f;

	/** Hooves land on the real ground (stairs, ramps, rocks) and the body rises, lowers and tilts with it. Traced each frame. */
	UPROPERTY(EditAnywhere, Category = "Ground")
	bool bFollowGround = true;

	/** The collision channel the hooves trace against. */
	UPROPERTY(EditAnywhere, Category = "Ground")
	TEnumAsByte<ECollisionChannel> GroundChannel = ECC_Visibility;

	/** Most a hoof may step up or down from the character's floor, as a share of the hip height. */
	UPROPERTY(EditAnywhere, Category = "Ground", meta = (ClampMin = "0.0", ClampMax = "1.0"))
	float MaxStepHeight = 0.45f;

	/** Turning: the head and neck look into the turn first, then the back bends after them, then the hips follow (0 = off). */
	UPROPERTY(EditAnywhere, Category = "Gait", meta = (ClampMin = "0.0", ClampMax = "2.0"))
	float TurnLead = 1.0f;

	/** Standing still: breathing, looking around, ear turns and twitches, tail swishes (0 = a still statue). */
	UPROPERTY(EditAnywhere, Category = "Idle", meta = (ClampMin = "0.0", ClampMax = "3.0"))
	float IdleLife = 1.0f;

	/** Tail: how much it trails, swings and flows (0 = still). Hair chains on the tail are also simulated by Quivara Physics. */
	UPROPERTY(EditAnywhere, Category = "Tail", meta = (ClampMin = "0.0", ClampMax = "3.0"))
	float TailFlow = 1.0f;

	/** The gait in use now (walk / trot / canter / gallop / stand), for debugging. */
	UPROPERTY(VisibleAnywhere, Transient, Category = "Gait")
	FName CurrentGait;

	FAnimNode_QuivaraGait();
	FAnimNode_QuivaraGait(const FAnimNode_QuivaraGait& Other);
	FAnimNode_QuivaraGait(FAnimNode_QuivaraGait&& Other);
	FAnimNode_QuivaraGait& operator=(const FAnimNode_QuivaraGait& Other);
	FAnimNode_QuivaraGait& operator=(FAnimNode_QuivaraGait&& Other);

	// FAnimNode_Base interface (game thread: HasPreUpdate and PreUpdate; any thread: the rest)
	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;
	virtual bool HasPreUpdate() const override;
	virtual void PreUpdate(const UAnimInstance* InAnimInstance) override;
	virtual ~FAnimNode_QuivaraGait();

	/**
	 * Natural top speed in cm/s of a skeleton at a scale: what its legs can carry at the fastest gait. 0 for a skeleton
	 * that is neither four-legged nor many-legged.
	 */
	static float MaxNaturalSpeed(const FReferenceSkeleton& Skeleton, float Scale);

protected:
	// FAnimNode_SkeletalControlBase interface (any thread)
	virtual void UpdateInternal(const FAnimationUpdateContext& Context) override;
	virtual void EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms) override;
	virtual bool IsValidToEvaluate(const USkeleton* Skeleton, const FBoneContainer& RequiredBones) override;

private:
	virtual void InitializeBoneReferences(const FBoneContainer& RequiredBones) override;

	/** Builds the rig from the kept reference pose at a scale (any thread, rebuilds only). */
	void BuildSolvers(double InScale);

	// Game thread (PreUpdate): ground under the feet. ComponentRise is how far (cm) the component rose since the last
	// PreUpdate.
	void TraceQuadrupedGround_GameThread(const UWorld* World, const AActor* Owner, double ComponentRise);
	void TraceMultiLegGround_GameThread(const UWorld* World, const AActor* Owner, double ComponentRise);

	// Worker thread (evaluation).
	void EvaluateQuadruped_AnyThread(TArray<FBoneTransform>& OutBoneTransforms, double InDeltaTime, const FTransform& ComponentTransform);
	/** Places each hoof and solves its leg into the evaluation's pose. */
	void PoseQuadrupedLegs_AnyThread(const QVGait::FQuadrupedMotion& Motion, const QVGait::FQuadrupedBodyPose& Body, double Dt, const FTransform& ComponentTransform);
	/** Appends the evaluation's pose as component-space bone transforms. */
	void WriteQuadrupedOutput_AnyThread(TArray<FBoneTransform>& OutBoneTransforms) const;
	void EvaluateMulti(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms, double InDeltaTime, const FTransform& ComponentTransform);
	/** Whether the four-legged evaluation tables were made for a rig of this many bones. */
	bool QuadrupedBoneRulesFit(int32 BoneCount) const;

	/** Makes the four-legged evaluation tables from Quadruped. */
	void BuildQuadrupedTables();

	// Rigs.
	FQuadrupedSolver Quadruped;
	TSharedPtr<FMultiLegSolver, ESPMode::ThreadSafe> MultiLeg;
	TArray<int32> RigBoneCompactIndices;
	bool bSolversReady = false;
	TArray<FName> RigBoneNames;
	TArray<int32> RigBoneParents;
	TArray<FTransform> RigRefPose;

	// Written by PreUpdate on the game thread, read by the evaluation.
	double Scale = 1.0;
	double BuiltScale = 1.0;
	FVector OwnerVelocity = FVector::ZeroVector;
	double TurnRate = 0.0;
	FTransform PreviousTransform = FTransform::Identity;
	bool bHavePrevious = false;
	float DeltaTime = 0.0f;
	// World Z of the body's ground at the last PreUpdate that found it.
	double LastBodyGround = 0.0;
	bool bHaveBodyGround = false;

	// Four-legged stride clock and feet.
	double CyclePhase = 0.0;
	double FootPhase[4] = { 0.0, 0.0, 0.0, 0.0 };
	bool bFootPlanted[4] = { false, false, false, false };
	bool bSwingStarted[4] = { false, false, false, false };
	FVector PlantedFoot[4] = { FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector };
	FVector SwingStart[4] = { FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector };
	double LiftOffGround[4] = { 0.0, 0.0, 0.0, 0.0 };
	FVector FootTarget[4] = { FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector };
	// What each leg remembers of its present swing.
	FQuadrupedSwingMemory SwingMemory[4];
	bool bFeetValid = false;

	// Four-legged ground and body.
	double GroundHeight[4] = { 0.0, 0.0, 0.0, 0.0 };
	double SmoothedGround[4] = { 0.0, 0.0, 0.0, 0.0 };
	double HindGround = 0.0;
	double GroundPitch = 0.0;
	bool bLeftLead = false;
	double SmoothedTurnRate = 0.0;
	double Lean = 0.0;
	double AccelPitch = 0.0;
	FVector GroundNormal[4] = { FVector::UpVector, FVector::UpVector, FVector::UpVector, FVector::UpVector };
	double FootSlope[4] = { 0.0, 0.0, 0.0, 0.0 };
	double HindRest[2] = { 0.0, 0.0 };
	TArray<double> TailLiftAngle;
	TArray<double> TailLiftSpeed;
	TArray<double> TailSwingAngle;
	TArray<double> TailSwingSpeed;
	double PreviousSpeed = 0.0;
	double SmoothedAccel = 0.0;
	double HeadTurn = 0.0;
	double BodyTurn = 0.0;
	int32 HeadBone = INDEX_NONE;
	int32 EarLeftBone = INDEX_NONE;
	int32 EarRightBone = INDEX_NONE;
	double IdleClock = 0.0;
	double IdleAmount = 0.0;

	// The four-legged angles that repeat at a steady pace, with their trigonometry.
	FQuadrupedTrigMemos TrigMemos;

	// The last four-legged gait blend (made again when the speed, the stride rate cap or the lead changes).
	FQuadrupedGaitCache GaitCache;

	// Four-legged evaluation working arrays, kept so that evaluations allocate nothing after the first.
	TArray<FRigidFrame> EvalPose;
	TArray<bool> EvalDone;

	// Four-legged evaluation tables made once per rig build: each rig bone's fixed rule and chain position, the bones
	// each pass poses, the inverse body frame, and per leg what its pose and solve read of the rig alone.
	TArray<uint8> QuadrupedBoneRules;
	TArray<int32> QuadrupedBoneChainIndices;
	FQuadrupedBoneOrder QuadrupedBoneOrder;
	FRigidFrame QuadrupedInverseBody = { { 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0 }, { 0.0, 0.0, 0.0 } };
	FQuadrupedLegConstants QuadrupedLegConstants[4];

	// Shares of the way the four-legged smoothed values follow their targets in one step (1 - e^(-rate x dt)), one per
	// following rate, for the step length FollowSharesDt (negative: none yet).
	static constexpr int32 FollowRateCount = 10;
	double FollowSharesDt = -1.0;
	double FollowShares[FollowRateCount] = {};

	friend struct FQuivaraGaitNodeTestAccess;
};
