// One file to import into the project, run by the asset tools (IAssetTools::ImportAssetTasks).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AssetImportTask.generated.h"

class UFactory;

UCLASS(Transient, BlueprintType)
class UNREALED_API UAssetImportTask : public UObject
{
	GENERATED_BODY()

public:
	UAssetImportTask(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The file to import (absolute, or relative to the working folder). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Asset Import Task")
	FString Filename;

	/** The content folder the asset goes into ("/Game/..."). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Asset Import Task")
	FString DestinationPath;

	/** The asset's name; empty: the file's base name. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Asset Import Task")
	FString DestinationName;

	/** Update an existing asset of that name in place (otherwise an existing asset stops the import). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Asset Import Task")
	bool bReplaceExisting = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Asset Import Task")
	bool bReplaceExistingSettings = false;

	/** No dialogs: the options are used as given. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Asset Import Task")
	bool bAutomated = false;

	/** Save the imported packages when the import is done. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Asset Import Task")
	bool bSave = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Asset Import Task")
	bool bAsync = false;

	/** The factory to import with; null: one is chosen by the file's extension. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Asset Import Task")
	UFactory* Factory = nullptr;

	/** Import options for the factory (an FBX import uses a UFbxImportUI). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Asset Import Task")
	UObject* Options = nullptr;

	/** Object paths of what the import made or updated. */
	UPROPERTY(BlueprintReadOnly, Category = "Asset Import Task")
	TArray<FString> ImportedObjectPaths;

	/** What the import made or updated (the main asset first). */
	const TArray<UObject*>& GetObjects() const { return Result; }

	/** Host: filled by the importer. */
	void HostSetResult(const TArray<UObject*>& Objects);

private:
	UPROPERTY(Transient)
	TArray<UObject*> Result;
};
