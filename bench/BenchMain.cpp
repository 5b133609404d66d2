// Benchmark entry point: the host engine is set up first, as in every host program.
#include "BenchAllocations.h"
#include "HostOnly/HostEngine.h"

#include <benchmark/benchmark.h>

int main(int ArgC, char** ArgV)
{
	UE::Host::InitEngine();
	benchmark::Initialize(&ArgC, ArgV);
	if (benchmark::ReportUnrecognizedArguments(ArgC, ArgV))
	{
		return 1;
	}
	benchmark::AddCustomContext("allocation_counter", BenchAllocations::CountsMalloc() ? "operator new and malloc" : "operator new only");
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	UE::Host::ShutdownEngine();
	return 0;
}
