// HeaderTool --module <Name> --package /Script/<Name> --source-root <dir> --include-out <dir>
//            --source-out <dir> <headers...>
//
// For every header: <include-out>/<Stem>.generated.h and <source-out>/<Stem>.gen.cpp; for the
// module: <source-out>/<Name>.init.gen.cpp. A file is rewritten only when its content changes,
// so an edit that leaves the reflected declarations alone rebuilds nothing generated.

#include "CodeWriter.h"
#include "HeaderLexer.h"
#include "HeaderParser.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
	struct FOptions
	{
		std::string Module;
		std::string Package;
		fs::path SourceRoot;
		fs::path IncludeOut;
		fs::path SourceOut;
		std::vector<fs::path> Headers;
	};

	void PrintUsage()
	{
		std::cerr << "usage: HeaderTool --module <Name> --package /Script/<Name> --source-root <dir> "
			"--include-out <dir> --source-out <dir> <headers...>\n";
	}

	bool ParseOptions(int Argc, char** Argv, FOptions& Options)
	{
		for (int i = 1; i < Argc; ++i)
		{
			const std::string Arg = Argv[i];
			auto Next = [&](std::string& Out) -> bool
			{
				if (i + 1 >= Argc)
				{
					std::cerr << "HeaderTool: " << Arg << " needs a value\n";
					return false;
				}
				Out = Argv[++i];
				return true;
			};
			std::string Value;
			if (Arg == "--module")
			{
				if (!Next(Options.Module)) return false;
			}
			else if (Arg == "--package")
			{
				if (!Next(Options.Package)) return false;
			}
			else if (Arg == "--source-root")
			{
				if (!Next(Value)) return false;
				Options.SourceRoot = Value;
			}
			else if (Arg == "--include-out")
			{
				if (!Next(Value)) return false;
				Options.IncludeOut = Value;
			}
			else if (Arg == "--source-out")
			{
				if (!Next(Value)) return false;
				Options.SourceOut = Value;
			}
			else if (Arg.rfind("--", 0) == 0)
			{
				std::cerr << "HeaderTool: unknown option " << Arg << "\n";
				return false;
			}
			else
			{
				Options.Headers.emplace_back(Arg);
			}
		}
		if (Options.Module.empty() || Options.SourceRoot.empty() || Options.IncludeOut.empty() || Options.SourceOut.empty())
		{
			PrintUsage();
			return false;
		}
		if (Options.Package.empty())
		{
			Options.Package = "/Script/" + Options.Module;
		}
		return true;
	}

	bool ReadFile(const fs::path& Path, std::string& Out)
	{
		std::ifstream File(Path, std::ios::binary);
		if (!File)
		{
			return false;
		}
		std::ostringstream Buffer;
		Buffer << File.rdbuf();
		Out = Buffer.str();
		// A UTF-8 byte order mark is not part of the text.
		if (Out.size() >= 3 && static_cast<unsigned char>(Out[0]) == 0xEF && static_cast<unsigned char>(Out[1]) == 0xBB
			&& static_cast<unsigned char>(Out[2]) == 0xBF)
		{
			Out.erase(0, 3);
		}
		return true;
	}

	// Writes Content unless the file already holds exactly that. Returns false on a write error.
	bool WriteIfChanged(const fs::path& Path, const std::string& Content)
	{
		std::string Existing;
		if (ReadFile(Path, Existing) && Existing == Content)
		{
			return true;
		}
		std::error_code Error;
		fs::create_directories(Path.parent_path(), Error);
		const fs::path Temporary = Path.string() + ".tmp";
		{
			std::ofstream File(Temporary, std::ios::binary | std::ios::trunc);
			if (!File || !(File << Content) || !File.flush())
			{
				std::cerr << "HeaderTool: cannot write " << Temporary.string() << "\n";
				return false;
			}
		}
		fs::rename(Temporary, Path, Error);
		if (Error)
		{
			std::cerr << "HeaderTool: cannot write " << Path.string() << ": " << Error.message() << "\n";
			return false;
		}
		return true;
	}

	std::string Identifier(const std::string& Text)
	{
		std::string Out;
		for (char C : Text)
		{
			Out += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
		}
		return Out;
	}

	void FillPaths(const FOptions& Options, const fs::path& Header, FHeaderModel& Model)
	{
		const fs::path Absolute = fs::weakly_canonical(fs::absolute(Header));
		const fs::path Root = fs::weakly_canonical(fs::absolute(Options.SourceRoot));
		fs::path Relative = Absolute.lexically_relative(Root);
		if (Relative.empty() || *Relative.begin() == "..")
		{
			Relative = Absolute.filename();
		}
		Model.SourcePath = Header.string();
		Model.RelativePath = Relative.generic_string();
		Model.Stem = Header.stem().string();
		Model.FileId = "FID_" + Identifier(Model.RelativePath);

		// Module-relative path: from the folder holding Public/Private/Classes; include path:
		// below that folder.
		std::vector<std::string> Parts;
		for (const fs::path& Part : Absolute)
		{
			Parts.push_back(Part.string());
		}
		size_t Marker = Parts.size();
		for (size_t i = Parts.size(); i-- > 0;)
		{
			if (Parts[i] == "Public" || Parts[i] == "Private" || Parts[i] == "Classes")
			{
				Marker = i;
				break;
			}
		}
		if (Marker == Parts.size())
		{
			Model.ModuleRelativePath = Model.IncludePath = Absolute.filename().string();
			return;
		}
		std::string ModuleRelative;
		std::string Include;
		for (size_t i = Marker; i < Parts.size(); ++i)
		{
			ModuleRelative += (ModuleRelative.empty() ? "" : "/") + Parts[i];
			if (i > Marker)
			{
				Include += (Include.empty() ? "" : "/") + Parts[i];
			}
		}
		Model.ModuleRelativePath = ModuleRelative;
		Model.IncludePath = Include;
	}

	std::string UpperCase(const std::string& Text)
	{
		std::string Out;
		for (char C : Text)
		{
			Out += static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
		}
		return Out;
	}
}

int main(int Argc, char** Argv)
{
	FOptions Options;
	if (!ParseOptions(Argc, Argv, Options))
	{
		return 2;
	}
	FModuleInfo Module;
	Module.Name = Options.Module;
	Module.PackageName = Options.Package;
	Module.ApiMacro = UpperCase(Options.Module) + "_API";

	struct FInput
	{
		fs::path Path;
		std::string Source;
		FLexResult Lexed;
	};
	std::vector<FInput> Inputs;
	FKnownTypes Known;
	std::map<std::string, std::string> Stems;
	bool bFailed = false;
	for (const fs::path& Header : Options.Headers)
	{
		FInput Input;
		Input.Path = Header;
		if (!ReadFile(Header, Input.Source))
		{
			std::cerr << Header.string() << ": error: cannot read the header\n";
			bFailed = true;
			continue;
		}
		const std::string Stem = Header.stem().string();
		if (const auto Found = Stems.find(Stem); Found != Stems.end())
		{
			std::cerr << Header.string() << ": error: a second header named " << Stem << ".h in module " << Module.Name
				<< " (first: " << Found->second << "); generated file names would collide\n";
			bFailed = true;
			continue;
		}
		Stems[Stem] = Header.string();
		Input.Lexed = LexHeader(Input.Source);
		if (!Input.Lexed.Error.empty())
		{
			std::cerr << Header.string() << "(" << Input.Lexed.ErrorLine << "): error: " << Input.Lexed.Error << "\n";
			bFailed = true;
			continue;
		}
		CollectDeclaredTypes(Input.Lexed.Tokens, Known);
		Inputs.push_back(std::move(Input));
	}

	std::vector<FHeaderModel> Models;
	for (const FInput& Input : Inputs)
	{
		FHeaderModel Model;
		FillPaths(Options, Input.Path, Model);
		try
		{
			ParseHeader(Input.Source, Input.Lexed.Tokens, Known, Model);
		}
		catch (const FHeaderError& Error)
		{
			std::cerr << Input.Path.string() << "(" << Error.Line << "): error: " << Error.Message << "\n";
			bFailed = true;
			continue;
		}
		Models.push_back(std::move(Model));
	}
	if (bFailed)
	{
		return 1;
	}

	bool bWritten = true;
	for (const FHeaderModel& Model : Models)
	{
		bWritten = WriteIfChanged(Options.IncludeOut / (Model.Stem + ".generated.h"), WriteGeneratedHeader(Module, Model)) && bWritten;
		bWritten = WriteIfChanged(Options.SourceOut / (Model.Stem + ".gen.cpp"), WriteGeneratedSource(Module, Model)) && bWritten;
	}
	bWritten = WriteIfChanged(Options.SourceOut / (Module.Name + ".init.gen.cpp"), WriteModuleInit(Module)) && bWritten;
	return bWritten ? 0 : 1;
}
