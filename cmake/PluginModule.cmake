include(${CMAKE_CURRENT_LIST_DIR}/Reflection.cmake)

# Plugin modules, built from Source/<Name> exactly as shipped.
#
#   qv_plugin_module(<Name>)
#
# Reads the module's dependencies from Source/<Name>/<Name>.Build.cs (one source of truth: a
# dependency missing there fails here as it would in the engine's build), runs the reflection
# generator over every header that declares reflected types, and builds two variants:
#   <Name>         shared library, hidden visibility, <NAME>_API exports (what the engine loads)
#   <Name>-Static  static library linked whole, for white-box tests (IS_MONOLITHIC=1)

# Returns the module names listed in "<ListName>.AddRange(new string[] { ... })" calls.
function(qv_read_build_cs_list FILE LIST_NAME OUT)
	file(READ ${FILE} text)
	# Drop comments so a commented-out dependency does not count.
	string(REGEX REPLACE "//[^\n]*" "" text "${text}")
	set(result "")
	string(REGEX MATCHALL "${LIST_NAME}\\.AddRange\\([^;]*\\);" calls "${text}")
	foreach(call IN LISTS calls)
		string(REGEX MATCHALL "\"[A-Za-z0-9_]+\"" names "${call}")
		foreach(n IN LISTS names)
			string(REPLACE "\"" "" n ${n})
			list(APPEND result ${n})
		endforeach()
	endforeach()
	string(REGEX MATCHALL "${LIST_NAME}\\.Add\\(\"[A-Za-z0-9_]+\"\\)" adds "${text}")
	foreach(add IN LISTS adds)
		string(REGEX MATCH "\"[A-Za-z0-9_]+\"" n "${add}")
		string(REPLACE "\"" "" n ${n})
		list(APPEND result ${n})
	endforeach()
	set(${OUT} ${result} PARENT_SCOPE)
endfunction()

function(qv_plugin_module NAME)
	set(dir ${PROJECT_SOURCE_DIR}/Source/${NAME})
	set(buildcs ${dir}/${NAME}.Build.cs)
	set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${buildcs})
	qv_read_build_cs_list(${buildcs} PublicDependencyModuleNames public_deps)
	qv_read_build_cs_list(${buildcs} PrivateDependencyModuleNames private_deps)

	# Reflection: every header with a reflected type gets <Stem>.generated.h and <Stem>.gen.cpp.
	set(gen_dir ${CMAKE_BINARY_DIR}/Intermediate/${NAME})
	set(gen_inc ${gen_dir}/Inc/${NAME}/UHT)
	qv_generate_reflection(${NAME} ${dir} ${gen_dir} ${gen_inc} gen_sources gen_outputs)

	file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/Private/*.cpp)
	string(TOUPPER ${NAME} upper)

	foreach(variant IN ITEMS Shared Static)
		if(variant STREQUAL "Shared")
			set(target ${NAME})
			add_library(${target} SHARED ${srcs} ${gen_sources})
			set_target_properties(${target} PROPERTIES
				CXX_VISIBILITY_PRESET hidden
				VISIBILITY_INLINES_HIDDEN ON
				OUTPUT_NAME "UnrealEditor-${NAME}"
				LIBRARY_OUTPUT_DIRECTORY ${QV_BINARY_DIR})
			target_compile_definitions(${target} PUBLIC "${upper}_API=__attribute__((visibility(\"default\")))")
			target_link_options(${target} PRIVATE "-Wl,--no-undefined")
		else()
			set(target ${NAME}-Static)
			add_library(${target} STATIC ${srcs} ${gen_sources})
			target_compile_definitions(${target} PUBLIC "${upper}_API=" PRIVATE IS_MONOLITHIC=1)
		endif()
		add_dependencies(${target} ${NAME}-Reflection)
		target_include_directories(${target}
			PUBLIC ${dir}/Public ${gen_inc}
			PRIVATE ${dir}/Private)
		target_compile_definitions(${target} PRIVATE UE_MODULE_NAME="${NAME}" UE_PLUGIN_NAME="QuivaraPhysics")
		set(link_public "")
		set(link_private "")
		foreach(dep IN LISTS public_deps)
			if(dep MATCHES "^Quivara" AND variant STREQUAL "Static")
				# Whole, as tests link plugin archives (a library may appear with one link feature only).
				list(APPEND link_public "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}-Static>")
			else()
				list(APPEND link_public ${dep})
			endif()
		endforeach()
		foreach(dep IN LISTS private_deps)
			if(dep MATCHES "^Quivara" AND variant STREQUAL "Static")
				list(APPEND link_private "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}-Static>")
			else()
				list(APPEND link_private ${dep})
			endif()
		endforeach()
		target_link_libraries(${target} PUBLIC ${link_public} PRIVATE ${link_private})
	endforeach()
endfunction()

# Links a plugin module's static variant whole into a test or tool, so that its static
# registrations (reflected types, console variables, module entry) are kept.
function(qv_link_plugin_static TARGET)
	set(modules ${ARGN})
	# The editor module's archive brings the runtime module's, whole; naming both would link it twice.
	if("QuivaraPhysicsEditor" IN_LIST modules)
		list(REMOVE_ITEM modules QuivaraPhysics)
	endif()
	foreach(m IN LISTS modules)
		target_link_libraries(${TARGET} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${m}-Static>")
	endforeach()
endfunction()
