// Reading FBX files into engine space: the Hero sample's bones land where its table says, the
// same rig written Z up, Y up and in centimetres reads the same, takes sample per frame, and bad
// files give a reason instead of a crash.
#include "HostFbx/HostFbxReader.h"
#include "HostOnly/StringConversion.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Testing/ScopedTestProject.h"

#include <gtest/gtest.h>

namespace
{
	FString SamplePath(const TCHAR* Relative)
	{
		return FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), Relative);
	}

	FString FixturePath(const TCHAR* Relative)
	{
		return FPaths::Combine(FString(TEXT(QV_TEST_FIXTURES_DIR)), TEXT("fbx"), Relative);
	}

	/** Component-space positions of every bone of a take's frame (tracks over the reference pose). */
	TArray<FVector> FramePositions(const FHostFbxScene& Scene, const FHostFbxAnimation& Animation, int32 Frame)
	{
		TArray<FTransform> Global;
		Global.SetNum(Scene.Bones.Num());
		TArray<FVector> Positions;
		for (int32 Bone = 0; Bone < Scene.Bones.Num(); ++Bone)
		{
			FTransform Local = Scene.Bones[Bone].LocalTransform;
			const int32 Track = Animation.TrackBoneNames.IndexOfByKey(Scene.Bones[Bone].Name);
			if (Track != INDEX_NONE)
			{
				Local = Animation.TrackFrames[Track][Frame];
			}
			const int32 Parent = Scene.Bones[Bone].ParentIndex;
			Global[Bone] = Parent == INDEX_NONE ? Local : Local * Global[Parent];
			Positions.Add(Global[Bone].GetTranslation());
		}
		return Positions;
	}

	TEST(HostFbxReader, HeroSampleBonesAndMeshAreInEngineSpace)
	{
		FHostFbxScene Scene;
		FString Error;
		ASSERT_TRUE(HostFbx::ReadScene(SamplePath(TEXT("Hero/Hero.fbx")), Scene, Error)) << Error;

		// Metres, Z up, front -Y in the file: the unit scale is read from the file's settings.
		EXPECT_DOUBLE_EQ(Scene.FileAxisSystem.UnitScaleFactor, 100.0);
		EXPECT_EQ(Scene.FileAxisSystem.UpAxis, 2);
		EXPECT_EQ(Scene.Warnings.Num(), 0);

		// The armature null and the mesh node are not bones; every bone is a skin cluster.
		ASSERT_EQ(Scene.Bones.Num(), 182);
		EXPECT_EQ(Scene.Bones[0].Name, FName(TEXT("root")));
		EXPECT_EQ(Scene.FindBoneIndex(TEXT("Armature")), INDEX_NONE);
		EXPECT_EQ(Scene.FindBoneIndex(TEXT("Hero_Mesh")), INDEX_NONE);
		for (int32 Bone = 0; Bone < Scene.Bones.Num(); ++Bone)
		{
			EXPECT_TRUE(Scene.Bones[Bone].bIsSkinCluster) << Scene.Bones[Bone].Name.ToString();
			EXPECT_LT(Scene.Bones[Bone].ParentIndex, Bone);
		}

		struct FRow
		{
			const TCHAR* Bone;
			const TCHAR* Parent;
			int32 Index;
			FVector Position;
		};
		// Rows of the samples' bone table (component space, cm, X forward, Y right: left is -Y).
		const FRow Rows[] = {
			{ TEXT("pelvis"), TEXT("root"), 1, FVector(0.0, 0.0, 97.0) },
			{ TEXT("head"), TEXT("neck_02"), 9, FVector(2.0, 0.0, 160.0) },
			{ TEXT("hand_l"), TEXT("lowerarm_l"), 63, FVector(0.0, -59.14, 105.65) },
			{ TEXT("thumb_03_l"), TEXT("thumb_02_l"), 82, FVector(8.76, -64.35, 101.28) },
			{ TEXT("ball_r"), TEXT("foot_r"), 117, FVector(11.0, 10.5, 3.5) },
			{ TEXT("hair_00_01"), TEXT("head"), 10, FVector(5.87, 6.70, 176.99) },
			{ TEXT("hair_00_05"), TEXT("hair_00_04"), 14, FVector(7.25, 9.10, 149.56) },
			{ TEXT("breast_01_02"), TEXT("breast_01_01"), 109, FVector(13.0, 9.5, 128.5) },
			{ TEXT("skirt_06_05"), TEXT("skirt_06_04"), 156, FVector(-25.5, 0.0, 52.92) },
		};
		for (const FRow& Row : Rows)
		{
			const int32 Index = Scene.FindBoneIndex(Row.Bone);
			ASSERT_EQ(Index, Row.Index) << FString(Row.Bone);
			EXPECT_EQ(Scene.Bones[Scene.Bones[Index].ParentIndex].Name, FName(Row.Parent)) << FString(Row.Bone);
			EXPECT_TRUE(Scene.Bones[Index].GlobalTransform.GetTranslation().Equals(Row.Position, 0.006))
				<< FString(Row.Bone) << " at " << UE::HostOnly::ToStdString(Scene.Bones[Index].GlobalTransform.GetTranslation().ToString());
			// Local transforms compose back to the global ones (the file stores single precision).
			const FTransform Composed = Scene.Bones[Index].LocalTransform * Scene.Bones[Scene.Bones[Index].ParentIndex].GlobalTransform;
			EXPECT_TRUE(Composed.GetTranslation().Equals(Scene.Bones[Index].GlobalTransform.GetTranslation(), 1e-4)) << FString(Row.Bone);
		}

		// Standing on the ground, 180 cm tall, arms spread symmetrically along Y.
		ASSERT_EQ(Scene.Meshes.Num(), 1);
		const FHostFbxMesh& Mesh = Scene.Meshes[0];
		EXPECT_EQ(Mesh.Name, TEXT("Hero_Mesh"));
		EXPECT_EQ(Mesh.TriangleIndices.Num(), 3 * 2480);
		EXPECT_EQ(Mesh.SkinBones.Num(), 182);
		EXPECT_NEAR(Mesh.Bounds.Min.Z, 0.0, 0.01);
		EXPECT_NEAR(Mesh.Bounds.Max.Z, 180.0, 0.01);
		EXPECT_NEAR(Mesh.Bounds.Min.Y, -Mesh.Bounds.Max.Y, 1e-3);
		EXPECT_TRUE(Scene.Bounds.Equals(Mesh.Bounds, 0.0));
		EXPECT_EQ(Scene.Animations.Num(), 0);
	}

	TEST(HostFbxReader, SameRigWrittenInAnyFrameOrUnitReadsTheSame)
	{
		// The rig's fixture script designs it in engine space; the files differ only in the frame
		// and unit the header declares (and the data is written in).
		const TCHAR* Files[] = { TEXT("Rig_ZUp.fbx"), TEXT("Rig_YUp.fbx"), TEXT("Rig_Centimetres.fbx") };
		const FVector Reference[] = { FVector(0, 0, 0), FVector(0, 0, 100), FVector(0, 20, 150), FVector(0, 40, 150) };
		// Half way through the take the arm has turned 45 degrees of engine yaw toward +X and the root moved 50 cm.
		const FVector Midway[] = { FVector(50, 0, 0), FVector(50, 0, 100), FVector(50, 20, 150), FVector(50 + 14.1421356, 20 + 14.1421356, 150) };
		const FVector End[] = { FVector(100, 0, 0), FVector(100, 0, 100), FVector(100, 20, 150), FVector(120, 20, 150) };

		for (const TCHAR* File : Files)
		{
			SCOPED_TRACE(UE::HostOnly::ToStdString(File));
			FHostFbxScene Scene;
			FString Error;
			ASSERT_TRUE(HostFbx::ReadScene(FixturePath(File), Scene, Error)) << Error;
			ASSERT_EQ(Scene.Bones.Num(), 4);
			for (int32 Bone = 0; Bone < 4; ++Bone)
			{
				EXPECT_TRUE(Scene.Bones[Bone].GlobalTransform.GetTranslation().Equals(Reference[Bone], 1e-3)) << Bone;
				EXPECT_EQ(Scene.Bones[Bone].ParentIndex, Bone - 1);
			}
			ASSERT_EQ(Scene.Meshes.Num(), 1);
			EXPECT_TRUE(Scene.Meshes[0].Bounds.Min.Equals(FVector(-5, 25, 145), 1e-3));
			EXPECT_TRUE(Scene.Meshes[0].Bounds.Max.Equals(FVector(5, 35, 155), 1e-3));

			ASSERT_EQ(Scene.Animations.Num(), 1);
			const FHostFbxAnimation& Take = Scene.Animations[0];
			EXPECT_DOUBLE_EQ(Take.FrameRate, 30.0);
			ASSERT_EQ(Take.GetNumFrames(), 31);
			EXPECT_NEAR(Take.Duration, 1.0, 1e-9);
			const TArray<FVector> AtStart = FramePositions(Scene, Take, 0);
			const TArray<FVector> AtMidway = FramePositions(Scene, Take, 15);
			const TArray<FVector> AtEnd = FramePositions(Scene, Take, 30);
			for (int32 Bone = 0; Bone < 4; ++Bone)
			{
				EXPECT_TRUE(AtStart[Bone].Equals(Reference[Bone], 1e-3)) << Bone << " " << UE::HostOnly::ToStdString(AtStart[Bone].ToString());
				EXPECT_TRUE(AtMidway[Bone].Equals(Midway[Bone], 1e-3)) << Bone << " " << UE::HostOnly::ToStdString(AtMidway[Bone].ToString());
				EXPECT_TRUE(AtEnd[Bone].Equals(End[Bone], 1e-3)) << Bone << " " << UE::HostOnly::ToStdString(AtEnd[Bone].ToString());
			}
		}
	}

	TEST(HostFbxReader, ConversionTurnsTheDeclaredAxesOntoTheEngines)
	{
		// Whatever a right-handed file declares, its up becomes engine +Z, its front (toward the
		// viewer) engine +Y after the handedness mirror, its coord axis engine +X; lengths scale to cm.
		struct FCase
		{
			FHostFbxAxisSystem Axes;
			const TCHAR* Label;
		};
		FHostFbxAxisSystem ZUpMetres = FHostFbxAxisSystem::ImportTarget();
		ZUpMetres.UnitScaleFactor = 100.0;
		const FHostFbxAxisSystem YUp;
		FHostFbxAxisSystem XUp;
		XUp.UpAxis = 0;
		XUp.FrontAxis = 1;
		XUp.FrontAxisSign = -1;
		XUp.CoordAxis = 2;
		XUp.CoordAxisSign = -1;
		XUp.UnitScaleFactor = 2.54;
		const FCase Cases[] = { { ZUpMetres, TEXT("Z up, metres") }, { YUp, TEXT("Y up, cm") }, { XUp, TEXT("X up, inches") } };
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(UE::HostOnly::ToStdString(Case.Label));
			ASSERT_TRUE(Case.Axes.IsValid());
			const double K = Case.Axes.UnitScaleFactor;
			FVector Up = FVector::ZeroVector;
			Up[Case.Axes.UpAxis] = Case.Axes.UpAxisSign;
			FVector Front = FVector::ZeroVector;
			Front[Case.Axes.FrontAxis] = Case.Axes.FrontAxisSign;
			FVector Coord = FVector::ZeroVector;
			Coord[Case.Axes.CoordAxis] = Case.Axes.CoordAxisSign;
			EXPECT_TRUE(HostFbx::ConvertPosition(Up, Case.Axes).Equals(FVector(0, 0, K), 1e-12));
			EXPECT_TRUE(HostFbx::ConvertPosition(Front, Case.Axes).Equals(FVector(0, K, 0), 1e-12));
			EXPECT_TRUE(HostFbx::ConvertPosition(Coord, Case.Axes).Equals(FVector(K, 0, 0), 1e-12));

			// A quarter turn about the file's up, moved one unit along it: the mirror makes it a
			// quarter turn the other way in the left-handed engine space (coord toward minus front).
			const FVector Axis = Up;
			const FTransform FileTransform(FQuat(Axis, 0.5 * UE_DOUBLE_PI), Up);
			const FTransform Engine = HostFbx::ConvertTransform(FileTransform.ToMatrixWithScale(), Case.Axes);
			EXPECT_TRUE(Engine.GetTranslation().Equals(FVector(0, 0, K), 1e-9));
			EXPECT_TRUE(Engine.GetScale3D().Equals(FVector::OneVector, 1e-9));
			const FVector TurnedCoord = HostFbx::ConvertPosition(FileTransform.TransformVectorNoScale(Coord), Case.Axes);
			EXPECT_TRUE(Engine.GetRotation().RotateVector(FVector(K, 0, 0)).Equals(TurnedCoord, 1e-9));
		}
	}

	TEST(HostFbxReader, BadFilesGiveAReasonAndAnEmptyScene)
	{
		FScopedTestProject Project;
		TArray<uint8> Hero;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Hero, *SamplePath(TEXT("Hero/Hero.fbx"))));
		TArray<uint8> Truncated(Hero.GetData(), 4000);
		TArray<uint8> Noise;
		for (int32 Index = 0; Index < 5000; ++Index)
		{
			Noise.Add((uint8)((Index * 2654435761u) >> 13));
		}
		const FString TruncatedPath = Project.GetPath(TEXT("Truncated.fbx"));
		const FString NoisePath = Project.GetPath(TEXT("Noise.fbx"));
		const FString EmptyPath = Project.GetPath(TEXT("Empty.fbx"));
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Truncated, *TruncatedPath));
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Noise, *NoisePath));
		ASSERT_TRUE(Project.WriteFile(TEXT("Empty.fbx"), TEXT("")));
		ASSERT_TRUE(Project.WriteFile(TEXT("Text.fbx"), TEXT("; FBX 7.4.0 project file\nnot really\n")));

		for (const FString& Path : { Project.GetPath(TEXT("Missing.fbx")), TruncatedPath, NoisePath, EmptyPath, Project.GetPath(TEXT("Text.fbx")), FString() })
		{
			SCOPED_TRACE(UE::HostOnly::ToStdString(Path));
			FHostFbxScene Scene;
			Scene.Bones.AddDefaulted();
			FString Error;
			EXPECT_FALSE(HostFbx::ReadScene(Path, Scene, Error));
			EXPECT_FALSE(Error.IsEmpty());
			EXPECT_TRUE(Path.IsEmpty() || Error.Contains(FPaths::GetCleanFilename(Path))) << Error;
			EXPECT_EQ(Scene.Bones.Num(), 0);
			EXPECT_EQ(Scene.Meshes.Num(), 0);
		}
	}
}
