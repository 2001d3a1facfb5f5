# One static library per source folder. Sources are collected by glob so that adding a class
# needs no build edit; CONFIGURE_DEPENDS re-runs the glob when files come or go.
#
# vx_folder_library(<target> <folder> [PUBLIC_LIBS ...] [PCH ...])
function(vx_folder_library target folder)
    cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;PCH" ${ARGN})
    # The system's libraries are linked as one group by vx_link_all; between themselves they
    # share only the outside libraries (a link dependency from one group member on another
    # makes the group depend on itself). VX_OUTSIDE_LIBS carries those along.
    set(outside "")
    foreach(lib ${ARG_PUBLIC_LIBS})
        if(lib MATCHES "^vx_")
            get_target_property(inherited ${lib} VX_OUTSIDE_LIBS)
            list(APPEND outside ${inherited})
        else()
            list(APPEND outside ${lib})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES outside)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${target} PUBLIC ${outside})
        if(ARG_PCH)
            target_precompile_headers(${target} PRIVATE ${ARG_PCH})
        endif()
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${target} INTERFACE ${outside})
    endif()
    set_target_properties(${target} PROPERTIES VX_OUTSIDE_LIBS "${outside}")
    set_property(GLOBAL APPEND PROPERTY VX_ALL_LIBRARIES ${target})
endfunction()

# Links every library of the system into a program, whole. Classes register themselves by name
# for reading documents and are then created from their name alone: an object file that nothing
# refers to directly must still be linked, or its classes are missing when a file is read. Whole
# archives also settle the calls between folders in both directions (parts reach the views
# through interfaces, views create parts).
function(vx_link_all target)
    get_property(libs GLOBAL PROPERTY VX_ALL_LIBRARIES)
    set(static_libs "")
    foreach(lib ${libs})
        get_target_property(type ${lib} TYPE)
        if(type STREQUAL "STATIC_LIBRARY")
            list(APPEND static_libs ${lib})
            target_include_directories(${target} PRIVATE
                $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
            target_link_libraries(${target} PRIVATE
                $<TARGET_PROPERTY:${lib},INTERFACE_LINK_LIBRARIES>)
        else()
            target_link_libraries(${target} PRIVATE ${lib})
        endif()
    endforeach()
    if(static_libs)
        target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${static_libs}>")
    endif()
endfunction()
