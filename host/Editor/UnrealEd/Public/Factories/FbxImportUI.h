// The options of an FBX import (the import dialog's settings). Defaults are the engine's.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Containers/EnumAsByte.h"
#include "FbxImportUI.generated.h"

class USkeleton;

UENUM()
enum EFBXImportType
{
	FBXIT_StaticMesh UMETA(DisplayName = "Static Mesh"),
	FBXIT_SkeletalMesh UMETA(DisplayName = "Skeletal Mesh"),
	FBXIT_Animation UMETA(DisplayName = "Animation"),
	FBXIT_MAX,
};

UCLASS(BlueprintType)
class UNREALED_API UFbxImportUI : public UObject
{
	GENERATED_BODY()

public:
	UFbxImportUI(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** What the file is imported as. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Mesh)
	TEnumAsByte<EFBXImportType> MeshTypeToImport = FBXIT_StaticMesh;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Mesh)
	bool bImportAsSkeletal = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Mesh)
	bool bImportMesh = true;

	/** The skeleton the mesh binds to (its missing bones are added to it); null: a new skeleton beside the mesh. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Mesh)
	USkeleton* Skeleton = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Mesh)
	bool bCreatePhysicsAsset = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Animation)
	bool bImportAnimations = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Material)
	bool bImportMaterials = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Material)
	bool bImportTextures = true;

	/** Use the file's name for the asset. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Miscellaneous)
	bool bOverrideFullName = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Miscellaneous)
	bool bAutomatedImportShouldDetectType = true;
};
