// UE_LOG gating, formatting and delivery: suppressed messages cost nothing, the compile-time
// verbosity is a ceiling, lines reach output devices whole from any thread, Fatal aborts.
#include "CoreMinimal.h"
#include "Async/ParallelFor.h"
#include "HostOnly/LogHost.h"
#include "Logging/LogMacros.h"
#include "Testing/ScopedLogCapture.h"
#include "Testing/ScopedWorkerCount.h"

#include <gtest/gtest.h>

DEFINE_LOG_CATEGORY_STATIC(LogQVTestLogging, Log, All);
DEFINE_LOG_CATEGORY_STATIC(LogQVTestCeiling, Log, Warning);

namespace
{
	int32 GEvaluations = 0;

	int32 CountEvaluation()
	{
		return ++GEvaluations;
	}

	struct FScopedCategoryVerbosity
	{
		FLogCategoryBase& Category;
		ELogVerbosity::Type Saved;

		FScopedCategoryVerbosity(FLogCategoryBase& InCategory, ELogVerbosity::Type Verbosity)
			: Category(InCategory)
			, Saved(InCategory.GetVerbosity())
		{
			Category.SetVerbosity(Verbosity);
		}

		~FScopedCategoryVerbosity()
		{
			Category.SetVerbosity(Saved);
		}
	};
}

TEST(Logging, SuppressedMessagesAreNeitherFormattedNorEvaluated)
{
	FScopedLogCapture Capture;
	GEvaluations = 0;

	UE_LOG(LogQVTestLogging, Verbose, TEXT("verbose %d"), CountEvaluation());
	UE_CLOG(CountEvaluation() > 0, LogQVTestLogging, Verbose, TEXT("conditional verbose"));
	EXPECT_EQ(GEvaluations, 0);
	EXPECT_EQ(Capture.Count(TEXT("LogQVTestLogging")), 0);

	UE_LOG(LogQVTestLogging, Log, TEXT("log %d %s %.2f"), CountEvaluation(), TEXT("text"), 0.5);
	EXPECT_EQ(GEvaluations, 1);
	const TArray<FCapturedLogLine> Lines = Capture.GetLines();
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_EQ(Lines[0].Category, TEXT("LogQVTestLogging"));
	EXPECT_EQ(Lines[0].Verbosity, ELogVerbosity::Log);
	EXPECT_STREQ(TCHAR_TO_UTF8(*Lines[0].Message), "log 1 text 0.50");

	// The compile-time verbosity is a ceiling that no run-time setting lifts.
	FScopedCategoryVerbosity Raised(LogQVTestCeiling, ELogVerbosity::All);
	EXPECT_EQ(LogQVTestCeiling.GetVerbosity(), ELogVerbosity::Warning);
	UE_LOG(LogQVTestCeiling, Log, TEXT("never %d"), CountEvaluation());
	EXPECT_EQ(GEvaluations, 1);
	EXPECT_FALSE(UE_LOG_ACTIVE(LogQVTestCeiling, Log));
}

TEST(Logging, RuntimeVerbosityDecidesWhichLevelsPass)
{
	struct FCase
	{
		ELogVerbosity::Type CategoryVerbosity;
		bool bError, bWarning, bDisplay, bLog, bVerbose, bVeryVerbose;
	};
	const FCase Cases[] = {
		{ ELogVerbosity::Log, true, true, true, true, false, false },
		{ ELogVerbosity::Verbose, true, true, true, true, true, false },
		{ ELogVerbosity::All, true, true, true, true, true, true },
		{ ELogVerbosity::Warning, true, true, false, false, false, false },
		{ ELogVerbosity::NoLogging, false, false, false, false, false, false },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(ToString(Case.CategoryVerbosity)));
		FScopedCategoryVerbosity Set(LogQVTestLogging, Case.CategoryVerbosity);
		FScopedLogCapture Capture;
		UE_LOG(LogQVTestLogging, Error, TEXT("e"));
		UE_LOG(LogQVTestLogging, Warning, TEXT("w"));
		UE_LOG(LogQVTestLogging, Display, TEXT("d"));
		UE_LOG(LogQVTestLogging, Log, TEXT("l"));
		UE_LOG(LogQVTestLogging, Verbose, TEXT("v"));
		UE_LOG(LogQVTestLogging, VeryVerbose, TEXT("vv"));
		EXPECT_EQ(Capture.Count(nullptr, ELogVerbosity::Error), Case.bError ? 1 : 0);
		EXPECT_EQ(Capture.Count(nullptr, ELogVerbosity::Warning), Case.bWarning ? 1 : 0);
		EXPECT_EQ(Capture.Count(nullptr, ELogVerbosity::Display), Case.bDisplay ? 1 : 0);
		EXPECT_EQ(Capture.Count(nullptr, ELogVerbosity::Log), Case.bLog ? 1 : 0);
		EXPECT_EQ(Capture.Count(nullptr, ELogVerbosity::Verbose), Case.bVerbose ? 1 : 0);
		EXPECT_EQ(Capture.Count(nullptr, ELogVerbosity::VeryVerbose), Case.bVeryVerbose ? 1 : 0);
		EXPECT_EQ(UE_LOG_ACTIVE(LogQVTestLogging, Log), Case.bLog);
		EXPECT_EQ(UE_LOG_ACTIVE(LogQVTestLogging, Verbose), Case.bVerbose);
	}
}

TEST(Logging, VerbosityByNameReachesLiveAndLaterCategories)
{
	{
		FScopedLogVerbosity Quiet(TEXT("logqvtestlogging"), ELogVerbosity::Error);
		EXPECT_EQ(LogQVTestLogging.GetVerbosity(), ELogVerbosity::Error);
	}
	EXPECT_EQ(LogQVTestLogging.GetVerbosity(), ELogVerbosity::Log);

	// -LogCmds syntax; the category registers afterwards (a library loaded later) and still gets it.
	UE::Host::ApplyLogCommands(TEXT("LogQVTestLate Verbose, LogQVTestOther off"));
	FLogCategory<ELogVerbosity::Log, ELogVerbosity::All> Late(TEXT("LogQVTestLate"));
	FLogCategory<ELogVerbosity::Log, ELogVerbosity::All> Other(TEXT("LogQVTestOther"));
	EXPECT_EQ(Late.GetVerbosity(), ELogVerbosity::Verbose);
	EXPECT_EQ(Other.GetVerbosity(), ELogVerbosity::NoLogging);
	EXPECT_EQ(UE::Host::FindLogCategory(TEXT("LOGQVTESTLATE")), &Late);
	UE::Host::ClearLogCategoryOverrides();

	EXPECT_EQ(ParseLogVerbosityFromString(TEXT(" veryverbose ")), ELogVerbosity::VeryVerbose);
	EXPECT_EQ(ParseLogVerbosityFromString(TEXT("All")), ELogVerbosity::VeryVerbose);
	EXPECT_EQ(ParseLogVerbosityFromString(TEXT("bogus")), ELogVerbosity::Log);
}

TEST(Logging, LinesFromManyThreadsArriveWhole)
{
	FScopedWorkerCount Workers(8);
	FScopedLogCapture Capture;
	constexpr int32 Lines = 4000;
	ParallelFor(Lines, [](int32 Index) { UE_LOG(LogQVTestLogging, Log, TEXT("line %d of many"), Index); });
	const TArray<FCapturedLogLine> Captured = Capture.GetLines();
	ASSERT_EQ(Captured.Num(), Lines);
	TArray<bool> Seen;
	Seen.Init(false, Lines);
	for (const FCapturedLogLine& Line : Captured)
	{
		int32 Index = -1;
		ASSERT_EQ(sscanf(TCHAR_TO_UTF8(*Line.Message), "line %d of many", &Index), 1);
		ASSERT_TRUE(Seen.IsValidIndex(Index));
		EXPECT_FALSE(Seen[Index]);
		Seen[Index] = true;
	}
}

TEST(LoggingDeathTest, FatalWritesTheMessageAndAborts)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(UE_LOG(LogQVTestLogging, Fatal, TEXT("fatal %d"), 42), "fatal 42");
	// Fatal ignores the run-time verbosity.
	FScopedCategoryVerbosity Off(LogQVTestLogging, ELogVerbosity::NoLogging);
	EXPECT_DEATH(UE_LOG(LogQVTestLogging, Fatal, TEXT("still fatal")), "still fatal");
}
