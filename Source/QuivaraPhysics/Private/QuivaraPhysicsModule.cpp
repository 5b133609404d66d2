// The runtime module: everything it sets up (reflected types, console variables, stats, log category) is registered
// statically when the library loads, so the module object itself does nothing at start-up or shut-down.
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, QuivaraPhysics)
