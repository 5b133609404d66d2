# Host engine modules: one shared library per engine module, headers below Public/ at the
# engine's include paths, sources below Private/.
#
#   qv_host_module(<Name> [REFLECTED] [DEPS <host modules>] [LIBS <public libs>] [PRIVATE_LIBS <libs>]
#                  [PRIVATE_DEPS <host modules>])
#
# Call it from host/<Area>/<Path>/<Name>/CMakeLists.txt. The target carries <NAME>_API as an
# export attribute, as the engine's build defines it for every module.
#
# REFLECTED: the module declares reflected types (UCLASS/USTRUCT/UENUM) in its headers; HeaderTool
# generates their code into the build tree (package /Script/<Name>), as for plugin modules.

# Runs HeaderTool over the module's headers that declare reflected types. Sets OUT_SOURCES to the
# generated sources, OUT_HEADERS to the generated headers and OUT_INCLUDE to their directory.
function(qv_host_reflection NAME OUT_SOURCES OUT_HEADERS OUT_INCLUDE)
	file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Public/*.h ${CMAKE_CURRENT_SOURCE_DIR}/Private/*.h)
	set(gen_dir ${CMAKE_BINARY_DIR}/Intermediate/Host/${NAME})
	set(gen_inc ${gen_dir}/Inc)
	set(reflected "")
	set(gen_headers "")
	set(gen_sources ${gen_dir}/${NAME}.init.gen.cpp)
	foreach(h IN LISTS headers)
		file(STRINGS ${h} marks REGEX "^[ \t]*(UCLASS|USTRUCT|UENUM|UINTERFACE)[ \t]*\\(")
		if(marks)
			get_filename_component(stem ${h} NAME_WE)
			list(APPEND reflected ${h})
			list(APPEND gen_headers ${gen_inc}/${stem}.generated.h)
			list(APPEND gen_sources ${gen_dir}/${stem}.gen.cpp)
		endif()
	endforeach()
	add_custom_command(
		OUTPUT ${gen_headers} ${gen_sources}
		COMMAND HeaderTool --module ${NAME} --package /Script/${NAME}
			--source-root ${PROJECT_SOURCE_DIR} --include-out ${gen_inc} --source-out ${gen_dir}
			${reflected}
		DEPENDS HeaderTool ${reflected}
		COMMENT "Generating reflection code for ${NAME}"
		VERBATIM)
	add_custom_target(${NAME}-Reflection DEPENDS ${gen_headers} ${gen_sources})
	set(${OUT_SOURCES} ${gen_sources} PARENT_SCOPE)
	set(${OUT_HEADERS} ${gen_headers} PARENT_SCOPE)
	set(${OUT_INCLUDE} ${gen_inc} PARENT_SCOPE)
endfunction()

function(qv_host_module NAME)
	cmake_parse_arguments(ARG "REFLECTED" "" "DEPS;LIBS;PRIVATE_LIBS;PRIVATE_DEPS" ${ARGN})
	file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Private/*.cpp)
	string(TOUPPER ${NAME} upper)
	set(gen_headers "")
	set(gen_inc "")
	if(ARG_REFLECTED)
		qv_host_reflection(${NAME} gen_sources gen_headers gen_inc)
		list(APPEND srcs ${gen_sources})
	endif()
	if(srcs)
		add_library(${NAME} SHARED ${srcs} ${gen_headers})
		target_include_directories(${NAME}
			PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Public ${gen_inc}
			PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Private)
		if(ARG_REFLECTED)
			add_dependencies(${NAME} ${NAME}-Reflection)
		endif()
		target_compile_definitions(${NAME} PUBLIC "${upper}_API=__attribute__((visibility(\"default\")))")
		target_link_libraries(${NAME} PUBLIC ${ARG_DEPS} ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_DEPS} ${ARG_PRIVATE_LIBS})
		set_target_properties(${NAME} PROPERTIES
			OUTPUT_NAME "UnrealHost-${NAME}"
			LIBRARY_OUTPUT_DIRECTORY ${QV_BINARY_DIR})
	else()
		add_library(${NAME} INTERFACE)
		target_include_directories(${NAME} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/Public)
		target_compile_definitions(${NAME} INTERFACE "${upper}_API=")
		target_link_libraries(${NAME} INTERFACE ${ARG_DEPS} ${ARG_LIBS})
	endif()
	set_property(GLOBAL APPEND PROPERTY QV_HOST_MODULES ${NAME})
endfunction()
