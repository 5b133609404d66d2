// The target's retarget pose matched to the source along the spine and head: a target whose
// spine bends forward (2 degrees at each of its five spine joints, 10 degrees by spine_05 to
// neck_01) gets offsets that turn every spine and neck segment back to the source's direction;
// a target already in line gets none.
#include "Import/QVRetarget.h"

#include "Engine/SkeletalMesh.h"
#include "HostOnly/StringConversion.h"
#include "RetargetEditor/IKRetargeterController.h"
#include "Retargeter/IKRetargetProcessor.h"
#include "Retargeter/IKRetargeter.h"
#include "RetargetTestAssets.h"
#include "Testing/ScopedTestProject.h"

#include <gtest/gtest.h>

namespace
{
	/** Component-space positions of the target's retarget pose (reference pose with the controller's offsets). */
	TArray<FTransform> RetargetPoseGlobal(const USkeletalMesh& Mesh, const UIKRetargeter& Retargeter)
	{
		TArray<FTransform> Local;
		UIKRetargetProcessor::HostMakeRetargetPoseLocal(Mesh.GetRefSkeleton(), Retargeter.GetCurrentRetargetPose(ERetargetSourceOrTarget::Target), TEXT("pelvis"), Local);
		TArray<FTransform> Global;
		UIKRetargetProcessor::HostLocalToGlobal(Mesh.GetRefSkeleton(), Local, Global);
		return Global;
	}

	TEST(QVRetargetAlign, SpineAndNeckSegmentsPointAsTheSourcesDo)
	{
		FScopedTestProject Project;
		USkeletalMesh* Source = RetargetTest::MakeMannequinVariant(TEXT("AlignChars"), TEXT("Source"), nullptr, nullptr);
		struct FCase
		{
			const TCHAR* Name;
			double BendPerJointDeg;
			int32 ExpectedAligned;
		};
		const FCase Cases[] = { { TEXT("Upright"), 0.0, 0 }, { TEXT("Leaning"), 2.0, 5 } };
		const TCHAR* Segment[] = { TEXT("spine_01"), TEXT("spine_02"), TEXT("spine_03"), TEXT("spine_04"), TEXT("spine_05"), TEXT("neck_01"), TEXT("neck_02"), TEXT("head") };
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(UE::HostOnly::ToStdString(Case.Name));
			USkeletalMesh* Target = RetargetTest::MakeMannequinVariant(TEXT("AlignChars"), Case.Name, nullptr, nullptr, Case.BendPerJointDeg);
			const FReferenceSkeleton& TargetRef = Target->GetRefSkeleton();
			const FReferenceSkeleton& SourceRef = Source->GetRefSkeleton();
			if (Case.BendPerJointDeg > 0.0)
			{
				// The bend adds up along the spine: the last spine segment leans 10 degrees from the source's.
				const FVector Leaned = (RetargetTest::RefPosition(*Target, TEXT("neck_01")) - RetargetTest::RefPosition(*Target, TEXT("spine_05"))).GetSafeNormal();
				const FVector Upright = (RetargetTest::RefPosition(*Source, TEXT("neck_01")) - RetargetTest::RefPosition(*Source, TEXT("spine_05"))).GetSafeNormal();
				EXPECT_NEAR(FMath::RadiansToDegrees(FMath::Acos(FVector::DotProduct(Leaned, Upright))), 10.0, 1e-6);
			}

			UIKRetargeter* Retargeter = NewObject<UIKRetargeter>();
			UIKRetargeterController* Controller = UIKRetargeterController::GetController(Retargeter);
			ASSERT_NE(Controller, nullptr);
			EXPECT_EQ(QVRetarget::AlignRetargetPose(Controller, Source, Target), Case.ExpectedAligned);
			EXPECT_EQ(Retargeter->GetCurrentRetargetPose(ERetargetSourceOrTarget::Target).GetAllDeltaRotations().Num(), Case.ExpectedAligned);
			EXPECT_TRUE(Retargeter->GetCurrentRetargetPose(ERetargetSourceOrTarget::Source).GetAllDeltaRotations().IsEmpty());
			for (const FIKRetargetPoseBoneOffset& Offset : Retargeter->GetCurrentRetargetPose(ERetargetSourceOrTarget::Target).GetAllDeltaRotations())
			{
				EXPECT_TRUE(Offset.BoneName.ToString().StartsWith(TEXT("spine_"))) << UE::HostOnly::ToStdString(Offset.BoneName);
			}

			TArray<FTransform> SourcePose;
			QVRetarget::ComputeComponentSpaceRefPose(SourceRef, SourcePose);
			const TArray<FTransform> TargetPose = RetargetPoseGlobal(*Target, *Retargeter);
			for (int32 Index = 0; Index + 1 < int32(UE_ARRAY_COUNT(Segment)); ++Index)
			{
				const FVector SourceDirection = (SourcePose[SourceRef.FindBoneIndex(Segment[Index + 1])].GetTranslation() - SourcePose[SourceRef.FindBoneIndex(Segment[Index])].GetTranslation()).GetSafeNormal();
				const FVector TargetDirection = (TargetPose[TargetRef.FindBoneIndex(Segment[Index + 1])].GetTranslation() - TargetPose[TargetRef.FindBoneIndex(Segment[Index])].GetTranslation()).GetSafeNormal();
				EXPECT_NEAR(FVector::DotProduct(SourceDirection, TargetDirection), 1.0, 1e-9) << UE::HostOnly::ToStdString(Segment[Index]);
			}
			// The legs are not touched: the feet stay where the reference pose has them.
			const int32 Foot = TargetRef.FindBoneIndex(TEXT("foot_l"));
			EXPECT_TRUE(TargetPose[Foot].GetTranslation().Equals(RetargetTest::RefPosition(*Target, TEXT("foot_l")), 1e-9));
		}
	}
}
