# Host engine modules: one shared library per engine module, headers below Public/ at the
# engine's include paths, sources below Private/.
#
#   qv_host_module(<Name> [DEPS <host modules>] [LIBS <public libs>] [PRIVATE_LIBS <libs>]
#                  [PRIVATE_DEPS <host modules>])
#
# Call it from host/<Area>/<Path>/<Name>/CMakeLists.txt. The target carries <NAME>_API as an
# export attribute, as the engine's build defines it for every module.
function(qv_host_module NAME)
	cmake_parse_arguments(ARG "" "" "DEPS;LIBS;PRIVATE_LIBS;PRIVATE_DEPS" ${ARGN})
	file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Private/*.cpp)
	string(TOUPPER ${NAME} upper)
	if(srcs)
		add_library(${NAME} SHARED ${srcs})
		target_include_directories(${NAME}
			PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Public
			PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Private)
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
