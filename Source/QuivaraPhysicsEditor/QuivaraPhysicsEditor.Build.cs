using UnrealBuildTool;

public class QuivaraPhysicsEditor : ModuleRules
{
	public QuivaraPhysicsEditor(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = PCHUsageMode.UseExplicitOrSharedPCHs;

		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"CoreUObject",
			"Engine",
			"AnimGraph",
			"AnimGraphRuntime",
			"BlueprintGraph",
			"QuivaraPhysics",
		});

		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"UnrealEd",
			"AssetTools",
			"AssetRegistry",
			"Json",
			"IKRig",
			"IKRigEditor",
			"SubobjectDataInterface",
			"EngineSettings",
			"AddContentDialog",
			"Projects",
			"Slate",
			"SlateCore",
			"ToolMenus",
			"HTTP",
		});

		if (Target.Platform == UnrealTargetPlatform.Linux)
		{
			// The portal token's protected storage: the Secret Service.
			PrivateDependencyModuleNames.Add("LibSecret");
		}
	}
}
