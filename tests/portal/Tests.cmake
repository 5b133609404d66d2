# The portal side of the editor module: the host HTTP module, the portal client, the token's
# protected storage and the panel settings, the character list and the download and import
# step, against the local portal (tools/portal) over HTTPS. Tests that need the Secret Service
# run inside tools/keyring-session.sh (tools/test.sh does that) and are skipped elsewhere.
qv_test_executable(PortalTests DIRS portal LINK ${qv_host_modules} PLUGIN_STATIC QuivaraPhysicsEditor)
if(TARGET PortalTests)
	target_include_directories(PortalTests PRIVATE ${PROJECT_SOURCE_DIR}/Source/QuivaraPhysicsEditor/Private)
	add_dependencies(PortalTests QuivaraPortal)
endif()
