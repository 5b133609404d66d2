#include "Testing/ChildProcess.h"
#include "HostOnly/HostUtf.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
	/** The text in single quotes for the shell ('…' with each ' written as '\''). */
	std::string ShellQuote(const std::string& Text)
	{
		std::string Quoted = "'";
		for (const char C : Text)
		{
			if (C == '\'')
			{
				Quoted += "'\\''";
			}
			else
			{
				Quoted += C;
			}
		}
		return Quoted + "'";
	}
}

namespace UE::Testing
{
	bool IsChildProcess()
	{
		const char* Child = std::getenv("QV_CHILD_TEST");
		return Child && *Child;
	}

	bool RunTestInChildProcess(const FString& TestName, const FString& ProjectDir, FString* OutOutput)
	{
		char Self[PATH_MAX] = {};
		const ssize_t Length = readlink("/proc/self/exe", Self, sizeof(Self) - 1);
		if (Length <= 0)
		{
			return false;
		}
		const FString OutputFile = FPaths::Combine(ProjectDir, TEXT("Saved"), TEXT("ChildTest.log"));
		const std::string Command = "QV_CHILD_TEST=1 QV_PROJECT_DIR=" + ShellQuote(UE::Host::TCharToUtf8(*ProjectDir, ProjectDir.Len())) + " "
			+ ShellQuote(std::string(Self, size_t(Length))) + " --gtest_filter=" + ShellQuote(UE::Host::TCharToUtf8(*TestName, TestName.Len())) + " > "
			+ ShellQuote(UE::Host::TCharToUtf8(*OutputFile, OutputFile.Len())) + " 2>&1";
		const int Status = std::system(Command.c_str());
		FString Output;
		FFileHelper::LoadFileToString(Output, *OutputFile);
		// A filter that matches nothing also exits with 0: the one test must have run and passed.
		const bool bPassed = WIFEXITED(Status) && WEXITSTATUS(Status) == 0 && Output.Contains(TEXT("[  PASSED  ] 1 test."), ESearchCase::CaseSensitive);
		if (OutOutput)
		{
			*OutOutput = MoveTemp(Output);
		}
		return bPassed;
	}
}
