// A feature pack file (.upack): content a project can add, such as the Third Person template.
#pragma once

#include "CoreMinimal.h"
#include "IContentSource.h"

class ADDCONTENTDIALOG_API FFeaturePackContentSource : public IContentSource
{
public:
	/** Reads the pack at the path (absolute). */
	explicit FFeaturePackContentSource(FString InFeaturePackPath);
	virtual ~FFeaturePackContentSource() override;

	/** True when the file is a pack whose manifest could be read. */
	virtual bool IsDataValid() const override;

	/**
	 * Writes the pack's packages below the folder of InstallPath and tells the asset registry.
	 * A package the project already has is left as it is (never overwritten). False when the pack
	 * is not valid or a package could not be written (the ones written before stay).
	 */
	virtual bool InstallToProject(FString InstallPath) override;

	/** The package files of the pack, relative to its content root ("ThirdPerson/Blueprints/BP_X.uasset"). */
	const TArray<FString>& GetContentFiles() const { return ContentFiles; }

private:
	FString FeaturePackPath;
	bool bPackValid = false;
	TArray<FString> ContentFiles;
};

namespace UE::AddContentDialog::Host
{
	/**
	 * Writes a pack: the files below ContentDir (relative paths given) and a manifest naming them.
	 * False with a reason when a file cannot be read or the pack not written.
	 */
	ADDCONTENTDIALOG_API bool WriteFeaturePack(const FString& PackPath, const FString& ContentDir, const TArray<FString>& RelativeFiles,
		FString& OutError);
}
