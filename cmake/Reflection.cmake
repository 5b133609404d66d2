# Reflection code generation shared by host and plugin modules.
#
#   qv_generate_reflection(<Name> <ModuleDir> <GenDir> <GenIncludeDir> <OutSources> <OutHeaders>)
#
# Runs HeaderTool over every header below <ModuleDir>/Public and <ModuleDir>/Private that declares a reflected type
# (UCLASS/USTRUCT/UENUM/UINTERFACE), in the script package /Script/<Name>. Each such header gets <Stem>.generated.h in
# <GenIncludeDir> and <Stem>.gen.cpp in <GenDir>; <Name>.init.gen.cpp registers the package. Sets <OutSources> and
# <OutHeaders> to the generated files and adds the target <Name>-Reflection that makes them.
function(qv_generate_reflection NAME MODULE_DIR GEN_DIR GEN_INC OUT_SOURCES OUT_HEADERS)
	file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${MODULE_DIR}/Public/*.h ${MODULE_DIR}/Private/*.h)
	set(reflected "")
	set(gen_headers "")
	set(gen_sources ${GEN_DIR}/${NAME}.init.gen.cpp)
	foreach(h IN LISTS headers)
		file(STRINGS ${h} marks REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM|UINTERFACE)[ \t]*\\(")
		if(marks)
			get_filename_component(stem ${h} NAME_WE)
			list(APPEND reflected ${h})
			list(APPEND gen_headers ${GEN_INC}/${stem}.generated.h)
			list(APPEND gen_sources ${GEN_DIR}/${stem}.gen.cpp)
		endif()
	endforeach()
	add_custom_command(
		OUTPUT ${gen_headers} ${gen_sources}
		COMMAND HeaderTool --module ${NAME} --package /Script/${NAME}
			--source-root ${PROJECT_SOURCE_DIR} --include-out ${GEN_INC} --source-out ${GEN_DIR}
			${reflected}
		DEPENDS HeaderTool ${reflected}
		COMMENT "Generating reflection code for ${NAME}"
		VERBATIM)
	add_custom_target(${NAME}-Reflection DEPENDS ${gen_headers} ${gen_sources})
	set(${OUT_SOURCES} ${gen_sources} PARENT_SCOPE)
	set(${OUT_HEADERS} ${gen_headers} PARENT_SCOPE)
endfunction()
