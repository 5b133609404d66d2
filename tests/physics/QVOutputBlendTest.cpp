// The output blend between the last two solver states keeps bone lengths while the body moves fast.
#include <gtest/gtest.h>

#include <cstdio>

#include "physics/support/QVSyntheticCharacter.h"
#include "physics/support/QuivaraPhysicsNodeTestAccess.h"

using namespace QVPhysicsTest;
using FAccess = FQuivaraPhysicsNodeTestAccess;

TEST(QVOutputBlend, ChainsThatMoveWithTheBodyKeepTheirLengthsWhileRunning)
{
	// World inertia 0 carries the free joints rigidly with the body (the body-jiggle presets do this); 0.5 half of it.
	for (const float WorldInertia : {0.0f, 0.5f})
	{
		SCOPED_TRACE(WorldInertia);
		FNodeRig Rig(MakeHumanoid(2, 0));
		Rig.Node.Kinds[0].WorldInertia = WorldInertia;
		Rig.Node.Kinds[0].Stiffness = 0.6f;
		Rig.Build();
		ASSERT_GT(Rig.Node.GetNumChains(), 0);

		double Worst = 0.0;
		for (int32 Frame = 0; Frame < 90; ++Frame)
		{
			// 600 cm/s at 60 fps against 90 Hz steps: the blend factor changes every frame.
			Rig.ComponentTransform.SetLocation(FVector(10.0 * Frame, 0.0, 0.0));
			Rig.Evaluate(1.0f / 60.0f);
			for (const FAccess::FChain& Chain : FAccess::Chains(Rig.Node))
			{
				for (int32 Joint = 1; Joint + 1 < Chain.BoneIndices.Num(); ++Joint)
				{
					const FBoneTransform* A = Rig.FindWritten(Chain.BoneIndices[Joint]);
					const FBoneTransform* B = Rig.FindWritten(Chain.BoneIndices[Joint + 1]);
					ASSERT_TRUE(A && B);
					const double Length = FVector::Dist(A->Transform.GetTranslation(), B->Transform.GetTranslation());
					Worst = FMath::Max(Worst, FMath::Abs(Length / Chain.RestLengths[Joint] - 1.0));
				}
			}
		}
		std::printf("[ measured ] world inertia %.1f: worst length error %.3f %%\n", WorldInertia, 100.0 * Worst);
		// Blending two differently swung shapes shortens a bone a little; a body step of lag would show as 10-25 %.
		EXPECT_LT(Worst, 0.02);
	}
}
