# Character, Third Person and animal import: the editor module's import pipeline over the host
# editor, against real files in a temporary project.
qv_test_executable(ImportTests DIRS import LINK ${qv_host_modules} PLUGIN_STATIC QuivaraPhysicsEditor)
if(TARGET ImportTests)
	target_include_directories(ImportTests PRIVATE ${PROJECT_SOURCE_DIR}/Source/QuivaraPhysicsEditor/Private)
endif()
if(TARGET ImportTests AND TARGET EnhancedInput AND TARGET ThirdPersonFeaturePack)
	# Loaded by name at run time, as the engine loads an enabled plugin; the Third Person pack is installed from the build.
	add_dependencies(ImportTests EnhancedInput ThirdPersonFeaturePack)
endif()
