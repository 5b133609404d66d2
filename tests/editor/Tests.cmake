# Editor tests: graph nodes, Animation Blueprints built by the editor module, played on the host runtime.
qv_test_executable(EditorTests DIRS editor LINK ${qv_host_modules} PLUGIN_STATIC QuivaraPhysics QuivaraPhysicsEditor)
if(TARGET EditorTests)
	# White-box tests call the builder from the editor module's private folder.
	target_include_directories(EditorTests PRIVATE ${PROJECT_SOURCE_DIR}/Source/QuivaraPhysicsEditor/Private)
endif()
if(TARGET EditorTests)
	# Modules found by name at run time (asset tools) must stay loaded although no symbol of theirs is named.
	target_link_options(EditorTests PRIVATE "LINKER:--no-as-needed")
endif()
