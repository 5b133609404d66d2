/*
 * Creates empty IK Rig assets for the editor, or null when the seam for a failing factory is set.
 */
#include "RigEditor/IKRigDefinitionFactory.h"

#include "HostOnly/IKRigEditorSeams.h"
#include "Rig/IKRigDefinition.h"

UIKRigDefinitionFactory::UIKRigDefinitionFactory(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	SupportedClass = UIKRigDefinition::StaticClass();
	bCreateNew = true;
	bEditAfterNew = true;
}

UObject* UIKRigDefinitionFactory::FactoryCreateNew(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	if (UE::IKRigEditor::Host::GetSeams().bRigFactoryFails)
	{
		return nullptr;
	}
	// RF_Transactional is added to the caller's flags so that the rig's later edits can be undone.
	return NewObject<UIKRigDefinition>(InParent, Name, Flags | RF_Transactional);
}

FText UIKRigDefinitionFactory::GetDisplayName() const
{
	return FText::FromString(TEXT("IK Rig"));
}
