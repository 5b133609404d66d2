// The reflection generator as the build runs it: generated files keyed by the line of each
// GENERATED_BODY, rewritten only when their content changes, and clear errors for headers it
// cannot reflect.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	struct FRunResult
	{
		int ExitCode = -1;
		std::string Output;
	};

	std::string ReadAll(const fs::path& Path)
	{
		std::ifstream File(Path, std::ios::binary);
		std::ostringstream Text;
		Text << File.rdbuf();
		return Text.str();
	}

	void WriteAll(const fs::path& Path, const std::string& Text)
	{
		fs::create_directories(Path.parent_path());
		std::ofstream(Path, std::ios::binary) << Text;
	}

	// A temporary source root laid out as a module: <root>/Mod/Public/*.h.
	class HeaderTool : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			std::random_device Random;
			Root = fs::temp_directory_path() / ("qv-headertool-" + std::to_string(Random()));
			fs::create_directories(Root / "Mod" / "Public");
		}
		void TearDown() override
		{
			std::error_code Ignored;
			fs::remove_all(Root, Ignored);
		}

		fs::path Header(const std::string& Name) const
		{
			return Root / "Mod" / "Public" / Name;
		}
		fs::path IncludeOut() const
		{
			return Root / "Out" / "Inc";
		}
		fs::path SourceOut() const
		{
			return Root / "Out" / "Src";
		}

		FRunResult Run(const std::vector<fs::path>& Headers) const
		{
			std::string Command = "'" + std::string(QV_BINARIES_DIR) + "/HeaderTool' --module Mod --package /Script/Mod --source-root '" + Root.string()
				+ "' --include-out '" + IncludeOut().string() + "' --source-out '" + SourceOut().string() + "'";
			for (const fs::path& Header : Headers)
			{
				Command += " '" + Header.string() + "'";
			}
			Command += " 2>&1";
			FRunResult Result;
			FILE* Pipe = popen(Command.c_str(), "r");
			if (!Pipe)
			{
				return Result;
			}
			std::array<char, 512> Buffer{};
			while (fgets(Buffer.data(), int(Buffer.size()), Pipe))
			{
				Result.Output += Buffer.data();
			}
			const int Status = pclose(Pipe);
			Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
			return Result;
		}

		fs::path Root;
	};

	const char* const TwoTypes = R"(#pragma once
#include "CoreMinimal.h"
#include "TwoTypes.generated.h"

USTRUCT()
struct FFirst
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	float Value = 1.f;
};

/** The second. */
UCLASS()
class MOD_API USecond : public UObject
{
	GENERATED_BODY()
public:
	UPROPERTY(EditAnywhere, Category = "A|B")
	int32 Count = 0;
};
)";
}

TEST_F(HeaderTool, BodyMacrosAreKeyedByTheLineOfEachGeneratedBody)
{
	WriteAll(Header("TwoTypes.h"), TwoTypes);
	const FRunResult Result = Run({Header("TwoTypes.h")});
	ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
	const std::string Generated = ReadAll(IncludeOut() / "TwoTypes.generated.h");
	EXPECT_NE(Generated.find("#define CURRENT_FILE_ID FID_Mod_Public_TwoTypes_h\n"), std::string::npos);
	// GENERATED_BODY() stands on lines 8 and 18 of the header.
	EXPECT_NE(Generated.find("#define FID_Mod_Public_TwoTypes_h_8_GENERATED_BODY"), std::string::npos) << Generated;
	EXPECT_NE(Generated.find("#define FID_Mod_Public_TwoTypes_h_18_GENERATED_BODY"), std::string::npos) << Generated;
	EXPECT_NE(Generated.find("template<> MOD_API UScriptStruct* StaticStruct<struct FFirst>();"), std::string::npos);
	EXPECT_NE(Generated.find("DECLARE_CLASS(USecond, UObject,"), std::string::npos);

	const std::string Source = ReadAll(SourceOut() / "TwoTypes.gen.cpp");
	EXPECT_NE(Source.find("#include \"TwoTypes.h\""), std::string::npos);
	EXPECT_NE(Source.find("{ \"Category\", \"A|B\" }"), std::string::npos);
	EXPECT_NE(Source.find("{ \"ToolTip\", \"The second.\" }"), std::string::npos);
	EXPECT_NE(Source.find("{ \"ModuleRelativePath\", \"Public/TwoTypes.h\" }"), std::string::npos);
	EXPECT_TRUE(fs::exists(SourceOut() / "Mod.init.gen.cpp"));
	EXPECT_NE(ReadAll(SourceOut() / "Mod.init.gen.cpp").find("\"/Script/Mod\""), std::string::npos);
}

TEST_F(HeaderTool, FilesAreRewrittenOnlyWhenTheirContentChanges)
{
	WriteAll(Header("TwoTypes.h"), TwoTypes);
	WriteAll(Header("Other.h"), "#pragma once\n#include \"Other.generated.h\"\nUENUM()\nenum class EOther : uint8 { A, B };\n");
	ASSERT_EQ(Run({Header("TwoTypes.h"), Header("Other.h")}).ExitCode, 0);
	const fs::path Outputs[] = {IncludeOut() / "TwoTypes.generated.h", SourceOut() / "TwoTypes.gen.cpp", IncludeOut() / "Other.generated.h",
		SourceOut() / "Other.gen.cpp", SourceOut() / "Mod.init.gen.cpp"};
	// Backdate the outputs so a rewrite would show in their times.
	const fs::file_time_type Old = fs::file_time_type::clock::now() - std::chrono::hours(1);
	for (const fs::path& Output : Outputs)
	{
		fs::last_write_time(Output, Old);
	}
	ASSERT_EQ(Run({Header("TwoTypes.h"), Header("Other.h")}).ExitCode, 0);
	for (const fs::path& Output : Outputs)
	{
		EXPECT_EQ(fs::last_write_time(Output), Old) << Output;
	}
	// A comment above the file's first type moves no body line and changes no metadata: nothing changes.
	std::string Edited = TwoTypes;
	Edited.replace(Edited.find("#pragma once\n"), 13, "#pragma once // edited\n");
	WriteAll(Header("TwoTypes.h"), Edited);
	ASSERT_EQ(Run({Header("TwoTypes.h"), Header("Other.h")}).ExitCode, 0);
	EXPECT_EQ(fs::last_write_time(SourceOut() / "TwoTypes.gen.cpp"), Old);
	// A new property changes the source only.
	Edited.replace(Edited.find("\tint32 Count = 0;\n"), 17, "\tint32 Count = 0;\n\tUPROPERTY()\n\tfloat More = 0.f;\n");
	WriteAll(Header("TwoTypes.h"), Edited);
	ASSERT_EQ(Run({Header("TwoTypes.h"), Header("Other.h")}).ExitCode, 0);
	EXPECT_NE(fs::last_write_time(SourceOut() / "TwoTypes.gen.cpp"), Old);
	EXPECT_EQ(fs::last_write_time(SourceOut() / "Other.gen.cpp"), Old);
	EXPECT_NE(ReadAll(SourceOut() / "TwoTypes.gen.cpp").find("NewProp_More"), std::string::npos);
}

TEST_F(HeaderTool, HeadersItCannotReflectAreErrorsWithTheirLine)
{
	struct FCase
	{
		const char* Body; // placed in a USTRUCT whose GENERATED_BODY is on line 4
		int Line;
		const char* Message;
	};
	const FCase Cases[] = {
		{"\tUPROPERTY(EditAnywher)\n\tfloat X;\n", 5, "unknown property specifier 'EditAnywher'"},
		{"\tUPROPERTY()\n\tuint8 bFlag : 1;\n", 6, "bit-field"},
		{"#if SOME_FEATURE\n\tUPROPERTY()\n\tfloat X;\n#endif\n", 6, "only WITH_EDITORONLY_DATA and WITH_EDITOR"},
		{"\tUPROPERTY()\n\tint X;\n", 6, "'int' is not reflected"},
		{"\tUPROPERTY()\n\tTArray<TArray<float>> X;\n", 6, "nested containers"},
		{"\tUPROPERTY()\n\tTMap<FName, float> X;\n", 6, "TMap properties are not supported"},
		{"\tUPROPERTY()\n\tfloat A, B;\n", 6, "one UPROPERTY declares one member"},
		{"\tUFUNCTION()\n\tvoid F();\n", 5, "UFUNCTION in a struct"},
		{"\tUPROPERTY(meta = (ClampMin))\n\tfloat X;\n\t/* not closed\n", 7, "unterminated block comment"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Message);
		const std::string Text = std::string("#pragma once\n#include \"Bad.generated.h\"\nUSTRUCT() struct FBad {\n\tGENERATED_BODY()\n") + Case.Body + "};\n";
		WriteAll(Header("Bad.h"), Text);
		fs::remove_all(Root / "Out");
		const FRunResult Result = Run({Header("Bad.h")});
		EXPECT_EQ(Result.ExitCode, 1);
		EXPECT_NE(Result.Output.find("Bad.h(" + std::to_string(Case.Line) + "): error: "), std::string::npos) << Result.Output;
		EXPECT_NE(Result.Output.find(Case.Message), std::string::npos) << Result.Output;
		// Nothing is written for a module with a broken header.
		EXPECT_FALSE(fs::exists(Root / "Out")) << Result.Output;
	}

	WriteAll(Header("NoBody.h"), "#pragma once\nUSTRUCT()\nstruct FNoBody\n{\n\tUPROPERTY() float X;\n};\n");
	const FRunResult NoBody = Run({Header("NoBody.h")});
	EXPECT_EQ(NoBody.ExitCode, 1);
	EXPECT_NE(NoBody.Output.find("NoBody.h(2): error: FNoBody has no GENERATED_BODY()"), std::string::npos) << NoBody.Output;

	const FRunResult Usage = Run({});
	EXPECT_EQ(Usage.ExitCode, 0) << "a module without reflected headers still gets its package";
	EXPECT_TRUE(fs::exists(SourceOut() / "Mod.init.gen.cpp"));
}

TEST_F(HeaderTool, CodeAroundTheReflectedDeclarationsIsSkipped)
{
	WriteAll(Header("Tricky.h"), R"HEADER(#pragma once
#include "Tricky.generated.h"
template <typename T> struct TNotReflected { T Value; bool operator<(const TNotReflected& O) const { return Value < O.Value; } };
#define SOME_MACRO(x) x
UENUM()
enum class ETricky : uint8
{
	A = 1 << 0, // trailing
	B = A | 2 UMETA(Hidden),
	C,
};
UCLASS(Abstract, ClassGroup = (Quivara, "Other Group"), meta = (BlueprintSpawnableComponent, DisplayName = "Tricky (one, two)"))
class UTricky : public UObject
{
	GENERATED_UCLASS_BODY()
	bool operator<(const UTricky& O) const { return Count < O.Count; }
	template <typename T> T Get() const { return T{}; }
	UPROPERTY(EditAnywhere, meta = (ClampMin = -10.5, Units = "cm", Note = "a,b(c)"))
	int32 Count = SOME_MACRO(3);
	UPROPERTY()
	TArray<TObjectPtr<UObject>> Objects = {};
	UFUNCTION(BlueprintCallable)
	virtual int32 Pure(const TArray<FName>& Names, FVector Where = FVector(1, 2, 3)) PURE_VIRTUAL(UTricky::Pure, return 0;)
	UFUNCTION()
	UE_DEPRECATED(5.0, "old") void Old();
	UFUNCTION()
	static UTricky* Make(UObject* Outer, TSubclassOf<UTricky> Class) { return nullptr; }
};
)HEADER");
	const FRunResult Result = Run({Header("Tricky.h")});
	ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
	const std::string Source = ReadAll(SourceOut() / "Tricky.gen.cpp");
	for (const char* Expected : {"{ \"B.Hidden\", \"\" }", "{ \"ClassGroupNames\", \"Quivara Other Group\" }",
			 "{ \"DisplayName\", \"Tricky (one, two)\" }", "{ \"BlueprintSpawnableComponent\", \"\" }", "{ \"ClampMin\", \"-10.5\" }",
			 "{ \"Note\", \"a,b(c)\" }", "{ \"CPP_Default_Where\", \"FVector(1, 2, 3)\" }", "NewProp_Objects_Inner",
			 // A virtual function is not final; a static one is.
			 "EFunctionFlags(FUNC_Native | FUNC_Public | FUNC_HasOutParms | FUNC_BlueprintCallable)",
			 "EFunctionFlags(FUNC_Native | FUNC_Final | FUNC_Public | FUNC_Static | FUNC_HasOutParms)", "\"Old\""})
	{
		EXPECT_NE(Source.find(Expected), std::string::npos) << Expected;
	}
	EXPECT_EQ(Source.find("TNotReflected"), std::string::npos);
	// The legacy body leaves the members after it public, and declares the initializer constructor.
	const std::string Generated = ReadAll(IncludeOut() / "Tricky.generated.h");
	EXPECT_NE(Generated.find("FID_Mod_Public_Tricky_h_15_GENERATED_BODY_LEGACY"), std::string::npos) << Generated;
	EXPECT_NE(Generated.find("NO_API UTricky(const FObjectInitializer& ObjectInitializer);"), std::string::npos) << Generated;
	EXPECT_NE(Source.find("CPF_Edit | CPF_NativeAccessSpecifierPublic"), std::string::npos);
}

TEST_F(HeaderTool, TheFixtureTypesGenerateTheirEnumEntriesAndFunctions)
{
	const fs::path Fixtures = fs::path(QV_TEST_FIXTURES_DIR) / "reflection" / "Public";
	const FRunResult Result = Run({Fixtures / "ReflectionFixtureTypes.h", Fixtures / "ReflectionFixtureSettings.h"});
	ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
	const std::string Types = ReadAll(SourceOut() / "ReflectionFixtureTypes.gen.cpp");
	for (const char* Expected : {"{ \"EFixtureGroup::Cloth\", (int64)EFixtureGroup::Cloth }", "{ \"FP_Third\", (int64)FP_Third }",
			 "{ \"Cloth.DisplayName\", \"Cloth \\\"quoted\\\", with commas\" }", "{ \"EditCondition\", \"bEnabled && RadiusCm > 0\" }",
			 "{ \"ToolTip\", \"Explicit \\\"tip\\\", it wins\" }"})
	{
		EXPECT_NE(Types.find(Expected), std::string::npos) << Expected;
	}
	// The explicit tooltip wins over the line comments; the nested plain struct's members are no properties.
	EXPECT_EQ(Types.find("Line comment one"), std::string::npos);
	EXPECT_EQ(Types.find("NewProp_A ="), std::string::npos);
	EXPECT_EQ(Types.find("NewProp_B ="), std::string::npos);
	const std::string Settings = ReadAll(SourceOut() / "ReflectionFixtureSettings.gen.cpp");
	EXPECT_NE(Settings.find("DEFINE_FUNCTION(UFixtureWindSettings::execResetToDefaults)"), std::string::npos);
	EXPECT_NE(Settings.find("{ \"CallInEditor\", \"true\" }"), std::string::npos);
	EXPECT_NE(Settings.find("struct FixtureWindSettings_eventScaled_Parms"), std::string::npos);
}
