// Running one test of this test binary again in a fresh process (to see what a new editor
// session reads from disk). The child finds the parent's project through QV_PROJECT_DIR and
// knows it is a child through QV_CHILD_TEST; a child test skips itself otherwise and, in the
// child, starts the editor with UE::Editor::Host::FHostEditor (not a new temporary project).
#pragma once

#include "CoreMinimal.h"

namespace UE::Testing
{
	/** True in a process started by RunTestInChildProcess. */
	HOSTTESTING_API bool IsChildProcess();

	/**
	 * Runs "<this binary> --gtest_filter=TestName" with the project folder ProjectDir and waits.
	 * Returns true when the child ran that one test and it passed; OutOutput gets what it printed.
	 */
	HOSTTESTING_API bool RunTestInChildProcess(const FString& TestName, const FString& ProjectDir, FString* OutOutput = nullptr);
}
