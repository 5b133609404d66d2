/*
 * Creates Animation Blueprints: checks the requested class, parent and skeleton, makes the
 * blueprint, gives it an anim graph and compiles it. The test seam is read first and can replace
 * the result or leave the graph without its root. Rejected requests return null and log an error
 * if a feedback context was given.
 */
#include "Factories/AnimBlueprintFactory.h"

#include "AnimationGraphSchema.h"
#include "HostOnly/AnimGraphSeams.h"
#include "Animation/AnimBlueprint.h"
#include "Animation/AnimBlueprintGeneratedClass.h"
#include "Animation/Skeleton.h"
#include "EdGraph/EdGraph.h"
#include "Engine/SkeletalMesh.h"
#include "Kismet2/BlueprintEditorUtils.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "Misc/FeedbackContext.h"
#include "Templates/Casts.h"

UAnimBlueprintFactory::UAnimBlueprintFactory(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	bCreateNew = true;
	bEditAfterNew = true;
	SupportedClass = UAnimBlueprint::StaticClass();
	ParentClass = UAnimInstance::StaticClass();
}

UObject* UAnimBlueprintFactory::FactoryCreateNew(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, UObject* Context,
	FFeedbackContext* Warn, FName CallingContext)
{
	using UE::AnimGraph::Host::EAnimBlueprintFactorySeam;
	// Read once, so the checks here and the one near the end act on the same value.
	const EAnimBlueprintFactorySeam Seam = UE::AnimGraph::Host::GetAnimBlueprintFactorySeam();
	if (Seam == EAnimBlueprintFactorySeam::ReturnsNull)
	{
		return nullptr;
	}
	if (Seam == EAnimBlueprintFactorySeam::ReturnsPlainBlueprint)
	{
		return FKismetEditorUtilities::CreateBlueprint(UObject::StaticClass(), InParent, Name, BPTYPE_Normal, UBlueprint::StaticClass(),
			UBlueprintGeneratedClass::StaticClass(), CallingContext);
	}

	if (Class == nullptr || !Class->IsChildOf(UAnimBlueprint::StaticClass()))
	{
		if (Warn)
		{
			Warn->Log(ELogVerbosity::Error, TEXT("The Animation Blueprint factory makes only Animation Blueprints"));
		}
		return nullptr;
	}
	UClass* Parent = ParentClass.Get();
	// The null test has to come first, since the later tests use the class.
	if (Parent == nullptr || !FKismetEditorUtilities::CanCreateBlueprintOfClass(Parent) || !Parent->IsChildOf(UAnimInstance::StaticClass()))
	{
		if (Warn)
		{
			Warn->Log(ELogVerbosity::Error, TEXT("Cannot create an Animation Blueprint based on this class"));
		}
		return nullptr;
	}
	// A template is the one kind allowed to have no skeleton.
	if (TargetSkeleton == nullptr && !bTemplate)
	{
		if (Warn)
		{
			Warn->Log(ELogVerbosity::Error, TEXT("Must specify a valid skeleton for non-template animation blueprints"));
		}
		return nullptr;
	}

	UAnimBlueprint* NewBlueprint = Cast<UAnimBlueprint>(FKismetEditorUtilities::CreateBlueprint(Parent, InParent, Name, EBlueprintType(BlueprintType.GetValue()),
		Class, UAnimBlueprintGeneratedClass::StaticClass(), CallingContext));
	if (NewBlueprint == nullptr)
	{
		return nullptr;
	}
	NewBlueprint->SetFlags(Flags);
	// Set before compiling, because the anim graph compile step copies the skeleton into the
	// generated class.
	NewBlueprint->TargetSkeleton = TargetSkeleton;
	NewBlueprint->bIsTemplate = bTemplate;

	UEdGraph* AnimGraph = FBlueprintEditorUtils::CreateNewGraph(NewBlueprint, FName(TEXT("AnimGraph")), UEdGraph::StaticClass(),
		UAnimationGraphSchema::StaticClass());
	// The compiler looks for the anim graph in FunctionGraphs by its schema, so the graph must be
	// listed before the compile below.
	NewBlueprint->FunctionGraphs.Add(AnimGraph);
	if (Seam != EAnimBlueprintFactorySeam::GraphWithoutRoot)
	{
		// When this is skipped, the compile warns about the missing output pose and clears the
		// class's node list, yet the blueprint is still returned.
		AnimGraph->GetSchema()->CreateDefaultNodesForGraph(*AnimGraph);
	}
	FKismetEditorUtilities::CompileBlueprint(NewBlueprint);
	return NewBlueprint;
}

// The overload without a calling context passes NAME_None and otherwise behaves the same.
UObject* UAnimBlueprintFactory::FactoryCreateNew(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	return FactoryCreateNew(Class, InParent, Name, Flags, Context, Warn, NAME_None);
}
