// FEditorFileUtils and UEditorLoadingAndSavingUtils: saving packages from the editor. The host
// never prompts and has no source control: "checkout and save" writes each package's file.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "UObject/Object.h"
#include "FileHelpers.generated.h"

class UPackage;

class UNREALED_API FEditorFileUtils
{
public:
	enum EPromptReturnCode
	{
		PR_Success,
		PR_Declined,
		PR_Cancelled,
		PR_Failure
	};

	using FShouldIgnorePackageFunctionRef = TFunctionRef<bool(UPackage*)>;

	/**
	 * Saves the packages (with bCheckDirty, only the dirty ones) to their files under their mount
	 * points. PR_Success when every one was written; PR_Failure when any could not be, with those
	 * packages in OutFailedPackages (they stay dirty).
	 */
	static EPromptReturnCode PromptForCheckoutAndSave(const TArray<UPackage*>& PackagesToSave, bool bCheckDirty, bool bPromptToSave,
		TArray<UPackage*>* OutFailedPackages = nullptr, bool bAlreadyCheckedOut = false, bool bCanBeDeclined = true);

	/** Loaded, dirty packages under a content mount point, other than the transient package and maps. */
	static void GetDirtyContentPackages(TArray<UPackage*>& OutDirtyContentPackages);
	static void GetDirtyContentPackages(TArray<UPackage*>& OutDirtyContentPackages, const FShouldIgnorePackageFunctionRef& ShouldIgnorePackage);
	/** Loaded, dirty map packages. */
	static void GetDirtyWorldPackages(TArray<UPackage*>& OutDirtyPackages);
};

/** Script-facing saving helpers over FEditorFileUtils. */
UCLASS(transient)
class UNREALED_API UEditorLoadingAndSavingUtils : public UObject
{
	GENERATED_BODY()

public:
	/** Saves the packages (with bOnlyDirty, the dirty ones); true when all were written. */
	static bool SavePackages(const TArray<UPackage*>& PackagesToSave, bool bOnlyDirty);
	static void GetDirtyContentPackages(TArray<UPackage*>& OutDirtyPackages);
	static void GetDirtyMapPackages(TArray<UPackage*>& OutDirtyPackages);
};
