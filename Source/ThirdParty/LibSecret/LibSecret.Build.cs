using System.IO;
using UnrealBuildTool;

// The system's libsecret, the Secret Service client the portal token is kept with on Linux.
public class LibSecret : ModuleRules
{
	public LibSecret(ReadOnlyTargetRules Target) : base(Target)
	{
		Type = ModuleType.External;

		if (Target.Platform == UnrealTargetPlatform.Linux)
		{
			string Multiarch = "/usr/lib/x86_64-linux-gnu";
			PublicSystemIncludePaths.AddRange(new string[]
			{
				"/usr/include/libsecret-1",
				"/usr/include/glib-2.0",
				Path.Combine(Multiarch, "glib-2.0/include"),
			});
			PublicSystemLibraries.AddRange(new string[] { "secret-1", "gio-2.0", "gobject-2.0", "glib-2.0" });
		}
	}
}
