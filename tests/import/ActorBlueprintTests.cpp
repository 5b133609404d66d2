// Actor Blueprints as the import edits them: the component list (actor first, native and added
// components once each) with the template each entry edits, added components, and what an
// actor of the compiled class gets when spawned: the templates' and the class defaults' values,
// also after another compile.
#include "Camera/CameraComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Blueprint.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SkeletalMesh.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/SpringArmComponent.h"
#include "HostOnly/HostThirdPersonCharacter.h"
#include "HostOnly/HostWorld.h"
#include "HostOnly/StringConversion.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "SubobjectDataSubsystem.h"
#include "Templates/Casts.h"
#include "Testing/ScopedTestProject.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// Goes through the handles in order and returns the object of the first one that yields a T
	// for this Blueprint, or null when there is none. The callers below use the result without a
	// null check, so the handles must come from a gather made after the wanted component was
	// added. The cast removes the const that the getter puts on the object, since the test writes
	// to the template.
	template <class T>
	T* EditTemplate(UBlueprint* Blueprint, const TArray<FSubobjectDataHandle>& Handles)
	{
		for (const FSubobjectDataHandle& Handle : Handles)
		{
			if (const T* Object = Handle.GetData()->GetObjectForBlueprint<T>(Blueprint))
			{
				return const_cast<T*>(Object);
			}
		}
		return nullptr;
	}

	TEST(ActorBlueprint, ComponentsAndDefaultsReachSpawnedActors)
	{
		FScopedTestProject Project;
		UPackage* Package = CreatePackage(TEXT("/Game/Test/BP_Walker"));
		UBlueprint* Blueprint = FKismetEditorUtilities::CreateBlueprint(AHostThirdPersonCharacter::StaticClass(), Package,
			FName(TEXT("BP_Walker")), BPTYPE_Normal, UBlueprint::StaticClass(), UBlueprintGeneratedClass::StaticClass());
		// These are fatal checks because the lines below read through both pointers.
		ASSERT_NE(Blueprint, nullptr);
		ASSERT_NE(Blueprint->GeneratedClass, nullptr);

		USubobjectDataSubsystem* Subsystem = USubobjectDataSubsystem::Get();
		TArray<FSubobjectDataHandle> Handles;
		Subsystem->K2_GatherSubobjectDataForBlueprint(Blueprint, Handles);
		ASSERT_GE(Handles.Num(), 4);
		// Entry 0 must be the actor itself, and what it edits is the class default object. The
		// additions below rely on this, as they use entry 0 as the parent.
		EXPECT_TRUE(Handles[0].GetData()->IsRootActor());
		EXPECT_EQ(Handles[0].GetData()->GetObjectForBlueprint(Blueprint), Blueprint->GeneratedClass->GetDefaultObject());

		// A spring arm under the root, a camera under the arm.
		FAddNewSubobjectParams Params;
		// The parent given is the actor entry, not a component. The arm still has to end up
		// attached to the capsule, which is checked on the spawned actor at the end.
		Params.ParentHandle = Handles[0];
		Params.NewClass = USpringArmComponent::StaticClass();
		Params.BlueprintContext = Blueprint;
		FText Reason;
		const FSubobjectDataHandle Arm = Subsystem->AddNewSubobject(Params, Reason);
		ASSERT_TRUE(Arm.IsValid()) << Reason.ToString();
		// The same parameter block serves the next two calls. Only the parent and the class
		// change, and the Blueprint context stays set from the first call.
		Params.ParentHandle = Arm;
		Params.NewClass = UCameraComponent::StaticClass();
		ASSERT_TRUE(Subsystem->AddNewSubobject(Params, Reason).IsValid());
		// UObject is no component class, so the call must return an invalid handle and fill in the
		// reason. The count of seven below also shows that this refused call left no entry behind.
		Params.NewClass = UObject::StaticClass();
		EXPECT_FALSE(Subsystem->AddNewSubobject(Params, Reason).IsValid());
		EXPECT_FALSE(Reason.IsEmpty());

		// Gathers again because the first list was taken before the arm and the camera existed.
		// Without this, EditTemplate would find no spring arm further down.
		Subsystem->K2_GatherSubobjectDataForBlueprint(Blueprint, Handles);
		TSet<const UObject*> Seen;
		for (const FSubobjectDataHandle& Handle : Handles)
		{
			const UObject* Object = Handle.GetData()->GetObjectForBlueprint(Blueprint);
			ASSERT_NE(Object, nullptr);
			// Two handles that edit the same object would mean that one component is listed twice.
			EXPECT_FALSE(Seen.Contains(Object)) << Object->GetName();
			Seen.Add(Object);
		}
		// Together with the duplicate check this means seven different objects, two of which are
		// the arm and the camera added above.
		EXPECT_EQ(Handles.Num(), 7) << "actor, capsule, mesh, movement, arm, camera... and no more than one each";

		USkeletalMesh* Mesh = NewObject<USkeletalMesh>(Package, FName(TEXT("SK_Test")));
		// The edits go to the templates before compiling, so the spawned actor can only show them
		// if they pass through the compiled class. False tells the component not to reset its pose
		// for the new mesh.
		EditTemplate<USkeletalMeshComponent>(Blueprint, Handles)->SetSkeletalMesh(Mesh, false);
		EditTemplate<USkeletalMeshComponent>(Blueprint, Handles)->SetRelativeLocation(FVector(0, 0, -90));
		EditTemplate<UCapsuleComponent>(Blueprint, Handles)->SetCapsuleSize(40.f, 95.f);
		EditTemplate<UCharacterMovementComponent>(Blueprint, Handles)->MaxWalkSpeed = 321.f;
		EditTemplate<USpringArmComponent>(Blueprint, Handles)->TargetArmLength = 450.f;
		// Compiles twice on purpose: the values checked below must survive a compile that starts
		// from an already compiled class, not just the first one.
		FKismetEditorUtilities::CompileBlueprint(Blueprint);
		FKismetEditorUtilities::CompileBlueprint(Blueprint);
		ASSERT_NE(Blueprint->GeneratedClass, nullptr);

		FHostWorld World;
		// Spawns from the class read off the Blueprint after the second compile, not from a
		// pointer kept from before.
		AHostThirdPersonCharacter* Actor = Cast<AHostThirdPersonCharacter>(World->SpawnActor(Blueprint->GeneratedClass, &FTransform::Identity));
		ASSERT_NE(Actor, nullptr);
		EXPECT_EQ(Actor->GetMesh()->GetSkeletalMeshAsset(), Mesh);
		EXPECT_EQ(Actor->GetMesh()->GetRelativeLocation(), FVector(0, 0, -90));
		EXPECT_EQ(Actor->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 40.f);
		EXPECT_EQ(Actor->GetCharacterMovement()->MaxWalkSpeed, 321.f);
		USpringArmComponent* SpawnedArm = Actor->FindComponentByClass<USpringArmComponent>();
		ASSERT_NE(SpawnedArm, nullptr);
		EXPECT_EQ(SpawnedArm->TargetArmLength, 450.f);
		// The arm was added to the actor entry, so it hangs from the actor's capsule.
		EXPECT_EQ(SpawnedArm->GetAttachParent(), Actor->GetCapsuleComponent());
		ASSERT_NE(Actor->FindComponentByClass<UCameraComponent>(), nullptr);
		// The parent must be the arm of this actor. A camera still attached to the arm's template
		// would fail here.
		EXPECT_EQ(Actor->FindComponentByClass<UCameraComponent>()->GetAttachParent(), SpawnedArm);
	}
}
