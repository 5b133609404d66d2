// Building the fixture assets the editor host tests save, load, copy and delete.
#pragma once

#include "EditorFixtureAssets.h"
#include "FileHelpers.h"
#include "UObject/Package.h"

namespace UE::EditorTests
{
	constexpr EObjectFlags AssetFlags = RF_Public | RF_Standalone | RF_Transactional;

	/** Values whose text at six decimals would not read back to the same bits. */
	inline const TArray<float>& AwkwardFloats()
	{
		static const TArray<float> Values = { 0.1f, 1.0e-7f, 123456.789f, -3.3333333f };
		return Values;
	}

	/** "/Game/<Folder>/<Name>" holding a node asset: two nodes (the second linked to the first), a pin in each, two rows. */
	inline UFixtureNodeAsset* MakeNodeAsset(const FString& PackageName)
	{
		UPackage* Package = CreatePackage(*PackageName);
		int32 Slash = INDEX_NONE;
		PackageName.FindLastChar(TEXT('/'), Slash);
		UFixtureNodeAsset* Asset = NewObject<UFixtureNodeAsset>(Package, FName(*PackageName.Mid(Slash + 1)), AssetFlags);
		Asset->Strength = 0.1f;
		Asset->Precise = 0.1 + 0.2;
		for (int32 Index = 0; Index < 2; ++Index)
		{
			UFixtureNode* Node = NewObject<UFixtureNode>(Asset, FName(*FString::Printf(TEXT("Node_%d"), Index)), RF_Transactional);
			Node->PosX = 100 * (Index + 1);
			Node->Title = Index == 0 ? TEXT("First \"quoted\", with comma") : TEXT("Second");
			UFixturePin* Pin = NewObject<UFixturePin>(Node, TEXT("Pin"));
			Pin->PinName = Index == 0 ? FName(TEXT("Pose")) : FName(TEXT("ComponentPose"));
			Node->Pin = Pin;
			Asset->Nodes.Add(Node);
		}
		Asset->Nodes[1]->LinkedTo = Asset->Nodes[0];
		Asset->Settings->PosX = 7;
		FFixtureCurveRow& First = Asset->Rows.AddDefaulted_GetRef();
		First.Name = TEXT("Spine");
		First.Keys = AwkwardFloats();
		FFixtureCurveRow& Second = Asset->Rows.AddDefaulted_GetRef();
		Second.Name = TEXT("Tail");
		Second.Keys = { 2.5f };
		Package->SetDirtyFlag(true);
		return Asset;
	}

	inline bool SavePackages(const TArray<UPackage*>& Packages, TArray<UPackage*>* OutFailed = nullptr)
	{
		return FEditorFileUtils::PromptForCheckoutAndSave(Packages, false, false, OutFailed) == FEditorFileUtils::PR_Success;
	}
}
