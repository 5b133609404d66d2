/*
 * Builds the Mannequin's reference skeleton from a hand-written table of component-space bone
 * positions. The table holds positions alone; rotations follow from where the next bone lies, so
 * moving one entry also turns the bone that aims at it. BuildMannequinReferenceSkeleton scales the
 * table, derives a component-space rotation per bone, then converts both to parent-relative
 * transforms. Table order carries meaning throughout: parents come before children, the first two
 * entries are root and pelvis, and the first listed child sets its parent's aim.
 */
#include "HostContent/MannequinRig.h"

#include "Math/UnrealMathUtility.h"

namespace HostContent
{
	namespace
	{
		struct FBoneSpec
		{
			FName Name;
			// NAME_None for the root. The builder resolves the name to an index among earlier
			// entries, so a parent listed later would not be found.
			FName Parent;
			/** Component-space position, cm. */
			FVector Position;
			/** Where the bone's X axis points, from Position (zero: take the parent's frame). */
			FVector Aim;
		};

		struct FFinger
		{
			const TCHAR* Name;
			/** Offset across the palm toward the thumb, cm. */
			double Across;
			double LengthScale;
		};

		// Turns both names into FNames before returning, so callers may pass pointers into
		// temporary strings.
		void AddBone(TArray<FBoneSpec>& Bones, const TCHAR* Name, const TCHAR* Parent, const FVector& Position)
		{
			Bones.Add({ FName(Name), Parent ? FName(Parent) : NAME_None, Position, FVector::ZeroVector });
		}

		/** The Mannequin's bones at the 180 cm size, parents first; each bone aims at its first child. */
		TArray<FBoneSpec> MannequinBones()
		{
			TArray<FBoneSpec> Bones;
			AddBone(Bones, TEXT("root"), nullptr, FVector(0, 0, 0));
			AddBone(Bones, TEXT("pelvis"), TEXT("root"), FVector(0, 0, 97));
			// A straighter spine than a relaxed figure's: the retarget pose alignment has work to do on leaning characters.
			AddBone(Bones, TEXT("spine_01"), TEXT("pelvis"), FVector(-1.0, 0, 103));
			AddBone(Bones, TEXT("spine_02"), TEXT("spine_01"), FVector(-1.0, 0, 111));
			AddBone(Bones, TEXT("spine_03"), TEXT("spine_02"), FVector(-1.0, 0, 119));
			AddBone(Bones, TEXT("spine_04"), TEXT("spine_03"), FVector(-1.0, 0, 127));
			AddBone(Bones, TEXT("spine_05"), TEXT("spine_04"), FVector(-1.0, 0, 136));
			// Added before the clavicles, which share spine_05 as parent, so spine_05 aims up the
			// neck and not out to a shoulder.
			AddBone(Bones, TEXT("neck_01"), TEXT("spine_05"), FVector(-0.5, 0, 148));
			AddBone(Bones, TEXT("neck_02"), TEXT("neck_01"), FVector(0.0, 0, 154));
			AddBone(Bones, TEXT("head"), TEXT("neck_02"), FVector(0.5, 0, 160));
			// The index finger comes first, so the hand bone aims at index_metacarpal. Reordering
			// this list would turn both hands.
			const FFinger Fingers[] = { { TEXT("index"), 2.4, 1.0 }, { TEXT("middle"), 0.8, 1.06 }, { TEXT("ring"), -0.8, 1.0 }, { TEXT("pinky"), -2.4, 0.82 } };
			for (const double Side : { -1.0, 1.0 })
			{
				const TCHAR* S = Side < 0.0 ? TEXT("l") : TEXT("r");
				auto Named = [S](const TCHAR* Base) { return FString::Printf(TEXT("%s_%s"), Base, S); };
				// Arms hang 45 degrees from the horizontal.
				const FVector ArmDir = FVector(0.0, Side * FMath::Sin(FMath::DegreesToRadians(45.0)), -FMath::Cos(FMath::DegreesToRadians(45.0)));
				AddBone(Bones, *Named(TEXT("clavicle")), TEXT("spine_05"), FVector(2.0, 3.5 * Side, 144));
				const FVector Shoulder(-1.5, 17.0 * Side, 141);
				AddBone(Bones, *Named(TEXT("upperarm")), *Named(TEXT("clavicle")), Shoulder);
				// Shoulder, elbow and wrist lie on one straight line. On the right, 29 cm along
				// ArmDir adds about 20.5 to Y and takes the same from Z: (-1.5, 17, 141) becomes
				// about (-1.5, 37.5, 120.5).
				const FVector Elbow = Shoulder + ArmDir * 29.0;
				AddBone(Bones, *Named(TEXT("lowerarm")), *Named(TEXT("upperarm")), Elbow);
				const FVector Wrist = Elbow + ArmDir * 26.0;
				AddBone(Bones, *Named(TEXT("hand")), *Named(TEXT("lowerarm")), Wrist);
				const FVector Palm = Wrist + ArmDir * 1.5;
				for (const FFinger& Finger : Fingers)
				{
					FVector P = Palm + FVector(Finger.Across, 0, 0);
					FString Parent = Named(TEXT("hand"));
					const TCHAR* Segments[] = { TEXT("metacarpal"), TEXT("01"), TEXT("02"), TEXT("03") };
					// Distance from the previous segment. The metacarpal's 0 leaves it on the
					// palm; the middle finger's 01 then lies 7.0 * 1.06 = 7.42 cm further along
					// the arm.
					const double Lengths[] = { 0.0, 7.0, 4.0, 2.8 };
					for (int32 Segment = 0; Segment < 4; ++Segment)
					{
						P += ArmDir * (Lengths[Segment] * Finger.LengthScale);
						const FString Name = FString::Printf(TEXT("%s_%s_%s"), Finger.Name, Segments[Segment], S);
						AddBone(Bones, *Name, *Parent, P);
						// Chains the segments: the metacarpal hangs from the hand, and the later
						// ones from the segment before.
						Parent = Name;
					}
				}
				// Adding 1.2 forward to the unit arm direction tilts the thumb about 50 degrees
				// toward +X, on both sides alike.
				const FVector ThumbDir = (ArmDir + FVector(1.2, 0, 0)).GetSafeNormal();
				FVector P = Wrist + ArmDir * 2.0 + FVector(3.0, 0, 0);
				FString Parent = Named(TEXT("hand"));
				const TCHAR* ThumbSegments[] = { TEXT("01"), TEXT("02"), TEXT("03") };
				const double ThumbLengths[] = { 0.0, 4.0, 3.5 };
				for (int32 Segment = 0; Segment < 3; ++Segment)
				{
					P += ThumbDir * ThumbLengths[Segment];
					const FString Name = FString::Printf(TEXT("thumb_%s_%s"), ThumbSegments[Segment], S);
					AddBone(Bones, *Name, *Parent, P);
					Parent = Name;
				}
			}
			for (const double Side : { -1.0, 1.0 })
			{
				const TCHAR* S = Side < 0.0 ? TEXT("l") : TEXT("r");
				auto Named = [S](const TCHAR* Base) { return FString::Printf(TEXT("%s_%s"), Base, S); };
				AddBone(Bones, *Named(TEXT("thigh")), TEXT("pelvis"), FVector(0.5, 9.5 * Side, 92));
				// The knee sits slightly in front of the line from hip to ankle, so the reference
				// leg already bends forward.
				AddBone(Bones, *Named(TEXT("calf")), *Named(TEXT("thigh")), FVector(1.5, 10.0 * Side, 50));
				AddBone(Bones, *Named(TEXT("foot")), *Named(TEXT("calf")), FVector(-1.0, 10.5 * Side, 8));
				AddBone(Bones, *Named(TEXT("ball")), *Named(TEXT("foot")), FVector(11.0, 10.5 * Side, 3.5));
			}
			return Bones;
		}
	}

	void BuildMannequinReferenceSkeleton(FReferenceSkeleton& OutRefSkeleton)
	{
		TArray<FBoneSpec> Bones = MannequinBones();
		for (FBoneSpec& Bone : Bones)
		{
			// Scaling about the component origin keeps the directions between bones, so the aims
			// are the same at any size. The pelvis goes from 97 to 91.18 cm.
			Bone.Position *= MannequinScale;
		}
		// Aim each bone at its first child; the last bone of a chain keeps its parent's aim.
		TArray<FQuat> GlobalRotations;
		TArray<int32> Parents;
		for (int32 Index = 0; Index < Bones.Num(); ++Index)
		{
			int32 Parent = INDEX_NONE;
			// Looks at earlier entries alone, which guarantees that GlobalRotations[Parent] is
			// already filled when a bone inherits it below.
			for (int32 Other = 0; Other < Index; ++Other)
			{
				if (Bones[Other].Name == Bones[Index].Parent)
				{
					Parent = Other;
				}
			}
			Parents.Add(Parent);
			int32 FirstChild = INDEX_NONE;
			for (int32 Other = Index + 1; Other < Bones.Num() && FirstChild == INDEX_NONE; ++Other)
			{
				if (Bones[Other].Parent == Bones[Index].Name)
				{
					FirstChild = Other;
				}
			}
			const bool bFixedFrame = Index <= 1; // root and pelvis keep the component frame
			if (!bFixedFrame && FirstChild != INDEX_NONE && !(Bones[FirstChild].Position - Bones[Index].Position).IsNearlyZero())
			{
				// The shortest rotation taking X onto the bone's direction. It fixes the aim but
				// not a chosen roll, so Y and Z simply follow from that arc.
				GlobalRotations.Add(FQuat::FindBetweenNormals(FVector(1, 0, 0), (Bones[FirstChild].Position - Bones[Index].Position).GetSafeNormal()));
			}
			else
			{
				const FQuat Inherited = Parent == INDEX_NONE || bFixedFrame ? FQuat::Identity : GlobalRotations[Parent];
				GlobalRotations.Add(Inherited);
			}
		}

		OutRefSkeleton.Empty();
		// The modifier completes the skeleton's derived data when it goes out of scope, so
		// OutRefSkeleton is ready once this function returns.
		FReferenceSkeletonModifier Modifier(OutRefSkeleton, nullptr);
		for (int32 Index = 0; Index < Bones.Num(); ++Index)
		{
			const FTransform Global(GlobalRotations[Index], Bones[Index].Position);
			const int32 Parent = Parents[Index];
			// Expresses the bone in its parent's frame. spine_02 is 8 * 0.94 = 7.52 cm straight
			// above spine_01, whose X points up, so its local translation is (7.52, 0, 0).
			FTransform Local = Parent == INDEX_NONE ? Global : Global.GetRelativeTransform(FTransform(GlobalRotations[Parent], Bones[Parent].Position));
			Local.NormalizeRotation();
			Modifier.Add(FMeshBoneInfo(Bones[Index].Name, Bones[Index].Name.ToString(), Parent), Local);
		}
	}
}
