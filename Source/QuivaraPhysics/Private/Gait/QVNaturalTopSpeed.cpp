#include "Gait/QVNaturalTopSpeed.h"

#include "Gait/QVGaitConstants.h"
#include "Gait/QVMultiLegGait.h"
#include "Gait/QVMultiLegRig.h"
#include "Gait/QVQuadrupedGait.h"
#include "Gait/QVQuadrupedRig.h"
#include "Gait/QVRigBones.h"

namespace QVGait
{
	namespace
	{
		// Froude number 7.5 (7357.5 = 7.5 x 981): well inside the pure gallop.
		constexpr double TopSpeedFroudeGravity = 7357.5;
		constexpr double TopSpeedStepRateCap = 1.25;

		// A many-legged rig may run this much faster than its full natural gait.
		constexpr double MultiLegOverspeed = 1.25;
	}

	float NaturalTopSpeed(const TArray<FName>& Names, const TArray<int32>& Parents, const TArray<FTransform>& LocalPose, float Scale)
	{
		if (Names.Num() != Parents.Num() || Names.Num() != LocalPose.Num())
		{
			return 0.0f;
		}

		TArray<FTransform> Pose;
		ComposeComponentSpacePose(Parents, LocalPose, Pose);
		for (FTransform& Transform : Pose)
		{
			Transform.SetTranslation(Transform.GetTranslation() * static_cast<double>(Scale));
		}

		{
			FQuadrupedSolver Rig;
			if (BuildQuadrupedRig(Rig, Names, Parents, Pose))
			{
				FQuadrupedGaitParams Gait;
				QuadrupedGaitBlend(Rig, Gait, FMath::Sqrt(TopSpeedFroudeGravity * Rig.HipHeight), TopSpeedStepRateCap, false);
				return static_cast<float>(Gait.SupportedSpeed);
			}
		}

		FMultiLegSolver MultiLeg;
		if (BuildMultiLegRig(MultiLeg, Names, Parents, Pose))
		{
			return static_cast<float>(MultiLegOverspeed * MultiLegGaitAt(MultiLeg, 1.0).Speed);
		}
		return 0.0f;
	}
}
