#include "EditorTestSupport.h"

#include "Animation/AnimBlueprint.h"
#include "Components/SkeletalMeshComponent.h"
#include "EdGraph/EdGraph.h"
#include "EdGraph/EdGraphPin.h"
#include "AnimationGraphSchema.h"
#include "Engine/SkeletalMesh.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostOnly/AnimGraphSeams.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/ComponentMotionScript.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cstring>

namespace EditorTest
{
	FEditorEnvironment::FEditorEnvironment()
	{
		UE::AnimGraph::Host::ResetAnimGraphSeams();
	}

	FEditorEnvironment::~FEditorEnvironment()
	{
		UE::AnimGraph::Host::ResetAnimGraphSeams();
		// The project's packages leave memory with the project, so the next test starts empty.
		TArray<UObject*> Packages;
		GetObjectsOfClass(UPackage::StaticClass(), Packages, true);
		for (UObject* Package : Packages)
		{
			if (Package->GetName().StartsWith(TEXT("/Game/")))
			{
				UE::CoreUObject::Host::DestroyObject(Package);
			}
		}
	}

	USkeletalMesh* HeroMesh()
	{
		static USkeletalMesh* Mesh = []()
		{
			FString Error;
			USkeletalMesh* Imported = HostFbx::ImportSkeletalMesh(FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), TEXT("Hero/Hero.fbx")), Error);
			EXPECT_NE(Imported, nullptr) << TCHAR_TO_UTF8(*Error);
			if (Imported)
			{
				Imported->AddToRoot();
			}
			return Imported;
		}();
		return Mesh;
	}

	USkeleton* HeroSkeleton()
	{
		USkeletalMesh* Mesh = HeroMesh();
		return Mesh ? Mesh->GetSkeleton() : nullptr;
	}

	FString HeroPresetPath()
	{
		return FPaths::ConvertRelativePathToFull(FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), TEXT("Hero/Hero_colliders.json")));
	}

	FString FixturePath(const TCHAR* RelativePath)
	{
		return FPaths::ConvertRelativePathToFull(FPaths::Combine(FString(TEXT(QV_TEST_FIXTURES_DIR)), FString(RelativePath)));
	}

	UEdGraph* FindAnimGraph(const UAnimBlueprint* Blueprint)
	{
		if (Blueprint == nullptr)
		{
			return nullptr;
		}
		for (UEdGraph* Graph : Blueprint->FunctionGraphs)
		{
			if (Graph && Graph->Schema.Get() == UAnimationGraphSchema::StaticClass())
			{
				return Graph;
			}
		}
		return nullptr;
	}

	UEdGraphNode* LinkedNode(const UEdGraphPin* Pin)
	{
		return Pin && Pin->LinkedTo.Num() > 0 ? Pin->LinkedTo[0]->GetOwningNode() : nullptr;
	}

	TArray<FTransform> RunAndRecord(USkeletalMeshComponent* Component, int32 Frames)
	{
		FHostComponentMotion Motion;
		Motion.Stand(0.2).Run(0.8, 400.0).Run(0.6, 300.0, 90.0).Stand(0.4);
		FHostAnimationRunner Runner;
		Runner.SetUseWorkers(false);
		Runner.AddComponent(Component, Motion);
		TArray<FTransform> Recorded;
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Runner.Tick(1.0f / 60.0f);
			Recorded.Append(Component->GetComponentSpaceTransforms());
		}
		return Recorded;
	}

	FString ExactText(const TArray<FTransform>& Transforms)
	{
		FString Text;
		auto AddBits = [&Text](double Value)
		{
			uint64 Bits = 0;
			std::memcpy(&Bits, &Value, sizeof(Bits));
			Text += FString::Printf(TEXT("%016llx "), (unsigned long long)Bits);
		};
		for (const FTransform& Transform : Transforms)
		{
			const FVector T = Transform.GetTranslation();
			const FQuat R = Transform.GetRotation();
			AddBits(T.X);
			AddBits(T.Y);
			AddBits(T.Z);
			AddBits(R.X);
			AddBits(R.Y);
			AddBits(R.Z);
			AddBits(R.W);
			Text += TEXT("\n");
		}
		return Text;
	}
}
