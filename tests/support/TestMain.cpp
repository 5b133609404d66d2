// Test entry point shared by every test executable.
#include <gtest/gtest.h>

#include "HostOnly/HostEngine.h"

int main(int argc, char** argv)
{
	::testing::InitGoogleTest(&argc, argv);
	// The main thread becomes the game thread; GLog and GConfig are set up for the working folder
	// until a test makes its own project (FScopedTestProject).
	UE::Host::InitEngine(argc, argv);
	const int Result = RUN_ALL_TESTS();
	UE::Host::ShutdownEngine();
	return Result;
}
