// Host-only test seams of the IK Rig editor module: each switch makes one editor facility fail
// as it can in the engine. All off by default; FScopedIKRigEditorSeams restores them. Plugin code
// never includes this header.
#pragma once

#include "CoreMinimal.h"

namespace UE::IKRigEditor::Host
{
	struct FIKRigEditorSeams
	{
		/** UIKRigDefinitionFactory makes nothing. */
		bool bRigFactoryFails = false;
		/** UIKRigController::SetSkeletalMesh refuses every mesh. */
		bool bRigRefusesMesh = false;
		/** UIKRetargetFactory makes nothing. */
		bool bRetargetFactoryFails = false;
		/** UIKRetargeterController::GetController answers null. */
		bool bNoRetargeterController = false;
		/** UIKRetargetBatchOperation::RunRetarget makes no copies. */
		bool bBatchMakesNothing = false;
		/** UIKRetargetBatchOperation::RunRetarget copies the sequences but no Animation Blueprint. */
		bool bBatchSkipsBlueprints = false;
	};

	IKRIGEDITOR_API FIKRigEditorSeams& GetSeams();

	/** Sets seams for a scope and puts the previous ones back. */
	class FScopedIKRigEditorSeams
	{
	public:
		explicit FScopedIKRigEditorSeams(const FIKRigEditorSeams& InSeams)
			: Previous(GetSeams())
		{
			GetSeams() = InSeams;
		}
		~FScopedIKRigEditorSeams() { GetSeams() = Previous; }

		FScopedIKRigEditorSeams(const FScopedIKRigEditorSeams&) = delete;
		FScopedIKRigEditorSeams& operator=(const FScopedIKRigEditorSeams&) = delete;

	private:
		FIKRigEditorSeams Previous;
	};
}
