# The portal panel and the editor module through the Slate test driver.
qv_test_executable(PanelTests DIRS panel LINK ${qv_host_modules} PLUGIN_STATIC QuivaraPhysicsEditor)
if(TARGET PanelTests)
	# White-box: the panel's header and styles live in the editor module's private folder.
	target_include_directories(PanelTests PRIVATE ${PROJECT_SOURCE_DIR}/Source/QuivaraPhysicsEditor/Private)
	target_compile_definitions(PanelTests PRIVATE QV_PLUGIN_DIR="${PROJECT_SOURCE_DIR}")
endif()
