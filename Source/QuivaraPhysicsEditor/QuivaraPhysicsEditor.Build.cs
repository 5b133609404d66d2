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
		});

		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"QuivaraPhysics",
			"Projects",
			"Slate",
			"SlateCore",
			"ToolMenus",
			"HTTP",
			"Json",
		});

		if (Target.Platform == UnrealTargetPlatform.Linux)
		{
			// The portal token's protected storage: the Secret Service.
			PrivateDependencyModuleNames.Add("LibSecret");
		}
	}
}
