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

include(${CMAKE_CURRENT_LIST_DIR}/Reflection.cmake)

function(qv_host_module NAME)
	cmake_parse_arguments(ARG "REFLECTED" "" "DEPS;LIBS;PRIVATE_LIBS;PRIVATE_DEPS" ${ARGN})
	file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Private/*.cpp)
	string(TOUPPER ${NAME} upper)
	set(gen_headers "")
	set(gen_inc "")
	if(ARG_REFLECTED)
		set(gen_dir ${CMAKE_BINARY_DIR}/Intermediate/Host/${NAME})
		set(gen_inc ${gen_dir}/Inc)
		qv_generate_reflection(${NAME} ${CMAKE_CURRENT_SOURCE_DIR} ${gen_dir} ${gen_inc} gen_sources gen_headers)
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
