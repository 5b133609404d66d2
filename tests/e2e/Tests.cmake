# The road of one import through the editor: Tools menu, token, Connect, a character imported
# with Third Person and an animal to ride, against the local portal over HTTPS with the real
# keyring (tools/keyring-session.sh; skipped outside it).
qv_test_executable(RoadOfOneImportTests DIRS e2e LINK ${qv_host_modules} PLUGIN_STATIC QuivaraPhysicsEditor)
if(TARGET RoadOfOneImportTests)
	target_include_directories(RoadOfOneImportTests PRIVATE ${PROJECT_SOURCE_DIR}/Source/QuivaraPhysicsEditor/Private)
	target_compile_definitions(RoadOfOneImportTests PRIVATE QV_PLUGIN_DIR="${PROJECT_SOURCE_DIR}")
	add_dependencies(RoadOfOneImportTests QuivaraPortal)
endif()
if(TARGET RoadOfOneImportTests AND TARGET EnhancedInput)
	# Loaded by name at run time, as the engine loads an enabled plugin.
	add_dependencies(RoadOfOneImportTests EnhancedInput)
endif()
