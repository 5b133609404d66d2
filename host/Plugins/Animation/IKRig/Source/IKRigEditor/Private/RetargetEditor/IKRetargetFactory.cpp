/*
 * Creates empty IK Retargeter assets for the editor, or null when the seam for a failing factory
 * is set.
 */
#include "RetargetEditor/IKRetargetFactory.h"

#include "HostOnly/IKRigEditorSeams.h"
#include "Retargeter/IKRetargeter.h"

UIKRetargetFactory::UIKRetargetFactory(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	SupportedClass = UIKRetargeter::StaticClass();
	bCreateNew = true;
	bEditAfterNew = true;
}

UObject* UIKRetargetFactory::FactoryCreateNew(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	if (UE::IKRigEditor::Host::GetSeams().bRetargetFactoryFails)
	{
		return nullptr;
	}
	// RF_Transactional lets later Modify calls on the asset be recorded for undo.
	return NewObject<UIKRetargeter>(InParent, Name, Flags | RF_Transactional);
}

FText UIKRetargetFactory::GetDisplayName() const
{
	return FText::FromString(TEXT("IK Retargeter"));
}
