#include "AssetToolsModule.h"
#include "AssetTools.h"

namespace
{
	FStaticallyLinkedModuleRegistrant<FAssetToolsModule> GAssetToolsRegistrant(TEXT("AssetTools"));
}

void FAssetToolsModule::StartupModule()
{
	AssetTools = new UE::AssetTools::Private::FAssetTools();
}

void FAssetToolsModule::ShutdownModule()
{
	delete AssetTools;
	AssetTools = nullptr;
}

IAssetTools& FAssetToolsModule::Get() const
{
	check(AssetTools);
	return *AssetTools;
}

IAssetTools::~IAssetTools() = default;

IAssetTools& IAssetTools::Get()
{
	return FAssetToolsModule::GetModule().Get();
}
