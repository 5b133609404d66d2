// How an animal is fitted into the Third Person character: capsule from the hip height, mesh
// placed on the ground and turned to face forward, top speed and the speeds derived from it.
#include "Import/QVAnimalPlacement.h"

#include "HostOnly/StringConversion.h"
#include "ReferenceSkeleton.h"

#include <gtest/gtest.h>

namespace
{
	/** A rig with a pelvis at HipCm above toes at 0 and a head one metre along HeadDirection. */
	struct FRig
	{
		// ComponentSpace runs parallel to RefSkeleton: entry i is the place of bone i. Add appends
		// to both, which keeps the two in step.
		FReferenceSkeleton RefSkeleton;
		TArray<FTransform> ComponentSpace;

		FRig(double HipCm, const FVector& HeadDirection, bool bWithBones = true)
		{
			FReferenceSkeletonModifier Modifier(RefSkeleton, nullptr);
			Add(Modifier, TEXT("root"), INDEX_NONE, FVector::ZeroVector);
			// Stops after the root, which gives the rig without pelvis, head, toes or legs that
			// the fallback checks use.
			if (!bWithBones)
			{
				return;
			}
			Add(Modifier, TEXT("pelvis"), 0, FVector(0, 0, HipCm));
			// Parents are given by index in the order of adding: 0 is the root and 1 the pelvis.
			// The head is level with the pelvis, 100 cm away, so only its horizontal direction
			// changes between rigs.
			Add(Modifier, TEXT("head"), 1, FVector(0, 0, HipCm) + HeadDirection * 100.0);
			Add(Modifier, TEXT("toes_fore_l"), 1, FVector(50, -20, 0));
			Add(Modifier, TEXT("leg_hind_l"), 1, FVector(-50, -20, 5));
		}

		void Add(FReferenceSkeletonModifier& Modifier, const TCHAR* Name, int32 Parent, const FVector& ComponentLocation)
		{
			// The bone's own transform stays identity and only ComponentSpace holds the location,
			// so a result that depends on the place of a bone has to come from the component-space
			// array.
			Modifier.Add(FMeshBoneInfo(FName(Name), Name, Parent), FTransform::Identity);
			ComponentSpace.Add(FTransform(ComponentLocation));
		}
	};

	TEST(AnimalPlacement, CapsuleArmAndPlacementFromTheHipHeight)
	{
		// The expected numbers fit simple shares of the scaled hip height H, with limits. For H =
		// 100 the radius is 32, the half height 62, the arm 4.5 * 100 = 450 and the socket 0.6 *
		// 100 = 60. For H = 500 a share of 0.32 would give a radius of 160, but 120 is expected.
		// For H = 20 the arm would be 90, but 400 is expected. A hip at 200 cm with scale 0.5 must
		// equal one at 100 cm, and a hip at 5 cm counts as 10.
		const struct
		{
			double HipCm;
			float Scale;
			double H;
			float Radius;
			float HalfHeight;
			float ArmLength;
			double SocketZ;
		} Cases[] = {
			{ 100.0, 1.0f, 100.0, 32.f, 62.f, 450.f, 60.0 },
			{ 20.0, 1.0f, 20.0, 15.f, 16.f, 400.f, 12.0 },
			{ 500.0, 1.0f, 500.0, 120.f, 310.f, 2250.f, 300.0 },
			{ 200.0, 0.5f, 100.0, 32.f, 62.f, 450.f, 60.0 },
			{ 5.0, 1.0f, 10.0, 15.f, 16.f, 400.f, 6.0 },
		};
		for (const auto& Case : Cases)
		{
			const FRig Rig(Case.HipCm, FVector(1, 0, 0));
			// Bounds reach 10 cm below the toes.
			const FBoxSphereBounds Bounds(FVector(0, 0, Case.HipCm * 0.5), FVector(100, 40, Case.HipCm * 0.5 + 10.0), 200.0);
			const FQVAnimalPlacement P = ComputeAnimalPlacement(Rig.RefSkeleton, Rig.ComponentSpace, Bounds, Case.Scale, 500.f);
			EXPECT_NEAR(P.HipHeight, Case.H, 1e-9) << Case.HipCm;
			EXPECT_NEAR(P.CapsuleRadius, Case.Radius, 1e-4) << Case.HipCm;
			EXPECT_NEAR(P.CapsuleHalfHeight, Case.HalfHeight, 1e-4) << Case.HipCm;
			EXPECT_NEAR(P.GetArmLength(), Case.ArmLength, 1e-3) << Case.HipCm;
			EXPECT_NEAR(P.GetArmSocketOffset().Z, Case.SocketZ, 1e-9) << Case.HipCm;
			// The bounds' centre less their half height is -10 whatever the hip height, and the
			// mesh scale applies to it: the case with scale 0.5 expects -5.
			EXPECT_NEAR(P.Bottom, -10.0 * Case.Scale, 1e-9) << Case.HipCm;
			// Puts the lowest point of the mesh on the bottom of the capsule. In the first case
			// the mesh goes to -62 + 10 = -52, and its bottom, 10 cm lower, lands at -62.
			EXPECT_NEAR(P.GetMeshLocation().Z, -Case.HalfHeight + 10.0 * Case.Scale, 1e-4) << Case.HipCm;
		}
	}

	TEST(AnimalPlacement, SpeedsAndFacing)
	{
		const FBoxSphereBounds Bounds(FVector(0, 0, 50), FVector(100, 40, 50), 120.0);
		const FRig Rig(100.0, FVector(1, 0, 0));
		// A given speed of 0 must yield a top speed of 60. The other speeds follow from it: 60 /
		// 3.5 = 17.14, 60 * 0.4 = 24, 60 * 1.6 = 96 and 96 / 2 = 48.
		const FQVAnimalPlacement Slow = ComputeAnimalPlacement(Rig.RefSkeleton, Rig.ComponentSpace, Bounds, 1.f, 0.f);
		EXPECT_EQ(Slow.TopSpeed, 60.f);
		EXPECT_NEAR(Slow.GetMaxAcceleration(), 17.142858f, 1e-5);
		EXPECT_NEAR(Slow.GetBrakingDeceleration(), 24.f, 1e-5);
		EXPECT_NEAR(Slow.GetSprintSpeed(), 96.f, 1e-5);
		EXPECT_NEAR(Slow.GetSprintAcceleration(), 48.f, 1e-5);
		EXPECT_EQ(ComputeAnimalPlacement(Rig.RefSkeleton, Rig.ComponentSpace, Bounds, 1.f, 1250.f).TopSpeed, 1250.f);

		const struct
		{
			FVector Head;
			double Yaw;
		} Facings[] = { { FVector(1, 0, 0), 0.0 }, { FVector(0, -1, 0), 90.0 }, { FVector(0, 1, 0), -90.0 }, { FVector(-1, 0, 0), -180.0 } };
		// The yaw is the turn that brings the head direction onto +X, so a head along -Y needs
		// +90. For a head along -X the sign counts too: +180 would be the same turn but would fail
		// the comparison.
		for (const auto& Facing : Facings)
		{
			const FRig Turned(100.0, Facing.Head);
			EXPECT_NEAR(ComputeAnimalPlacement(Turned.RefSkeleton, Turned.ComponentSpace, Bounds, 1.f, 0.f).Yaw, Facing.Yaw, 1e-6) << Facing.Head.ToString();
		}

		// No pelvis, head, toes or legs: the hip height falls back to 10 and the yaw to 0.
		const FRig Bare(0.0, FVector::ZeroVector, false);
		const FQVAnimalPlacement Fallback = ComputeAnimalPlacement(Bare.RefSkeleton, Bare.ComponentSpace, Bounds, 1.f, 0.f);
		// The same lower limit of 10 as for the 5 cm hip above. Bottom is 0 because these bounds
		// start on the ground: 50 - 50.
		EXPECT_EQ(Fallback.HipHeight, 10.0);
		EXPECT_EQ(Fallback.Yaw, 0.0);
		EXPECT_EQ(Fallback.Bottom, 0.0);
	}
}
