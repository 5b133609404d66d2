# The Mannequin content, the IK Rig and IK Retargeter assets the editor module makes, and the batch
# retarget of an Animation Blueprint with its sequences onto another skeleton, played in the host.
get_property(qv_host_modules GLOBAL PROPERTY QV_HOST_MODULES)
qv_test_executable(RetargetTests DIRS retarget LINK ${qv_host_modules} PLUGIN_STATIC QuivaraPhysicsEditor)
if(TARGET RetargetTests)
	# White-box tests call the retarget functions from the editor module's private folder.
	target_include_directories(RetargetTests PRIVATE ${PROJECT_SOURCE_DIR}/Source/QuivaraPhysicsEditor/Private)
	# Modules found by name at run time (asset tools) must stay loaded although no symbol of theirs is named.
	target_link_options(RetargetTests PRIVATE "LINKER:--no-as-needed")
endif()
