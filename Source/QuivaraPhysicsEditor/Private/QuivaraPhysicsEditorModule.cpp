// The editor module.
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, QuivaraPhysicsEditor)
