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
		});
	}
}
