// Imports FBX files: skeletal meshes with their skeleton (the host reads them with assimp; static
// meshes and animations are not imported).
#pragma once

#include "CoreMinimal.h"
#include "Factories/Factory.h"
#include "FbxFactory.generated.h"

class UFbxImportUI;

UCLASS(hidecategories = Object)
class UNREALED_API UFbxFactory : public UFactory
{
	GENERATED_BODY()

public:
	UFbxFactory(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The options; an import task's UFbxImportUI options take its place. */
	UPROPERTY()
	UFbxImportUI* ImportUI = nullptr;

	virtual bool FactoryCanImport(const FString& Filename) override;

	/**
	 * Imports the file's skeletal mesh as InName in InParent (an existing mesh of that name is
	 * updated in place). With ImportUI->Skeleton the mesh binds to it and the skeleton gains the
	 * bones it lacks; a hierarchy that does not fit is refused (null, error in the log). Without,
	 * a skeleton "<InName>_Skeleton" is made in its own package beside the mesh.
	 */
	virtual UObject* FactoryCreateFile(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, const FString& Filename,
		const TCHAR* Parms, FFeedbackContext* Warn, bool& bOutOperationCanceled) override;

	/** Host: further assets the last import made or changed besides the mesh (a new skeleton). */
	const TArray<UObject*>& HostGetAdditionalObjects() const { return AdditionalObjects; }

private:
	TArray<UObject*> AdditionalObjects;
};

namespace UE::Editor::Host
{
	/** Test seams of the FBX import. */
	enum class EFbxImportSeam : uint8
	{
		None,
		/** The import makes no mesh. */
		NoMesh,
		/** The mesh ends up on a skeleton of its own instead of the chosen one. */
		BindToOtherSkeleton,
		/** The mesh has no skeleton. */
		NoSkeleton,
	};
	UNREALED_API void SetFbxImportSeam(EFbxImportSeam Seam);
}
