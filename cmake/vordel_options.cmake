# Options for the project's own targets, set per target so that what the
# project asks of its code never leaks into a user's flags.
option(VORDEL_WARNINGS_AS_ERRORS "Make the project's warnings errors (the project's own test command does)" OFF)

function(vordel_set_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
    if(VORDEL_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # Real arithmetic must see the rounding mode and keep its exception
    # flags: constants are not folded past an overflow, and no trap-free
    # rewrites.
    target_compile_options(${target} PRIVATE -frounding-math -fno-fast-math)
    # Position-independent code (the layers go into shared objects too)
    # would otherwise let every global function be replaced at load time,
    # so no call inside a source file could be inlined; nothing here is
    # meant to be replaced.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    endif()
endfunction()

# A layer of the product: a static library of the sources in its folder,
# which links only the layers below it. Its face is its folders' headers
# alone (the folders its sources are in), staged in the build tree under
# their project paths: `#include "platform/display.h"` resolves only in a
# target that links the layer, so the link graph is the layering and no
# layer can include a header of one it does not stand on.
function(vordel_layer target)
    add_library(${target} STATIC ${ARGN})
    vordel_stage_face(${target} ${ARGN})
    vordel_set_options(${target})
    if(vordel_link_time_optimised)
        # Fat objects: what else links a layer (the tests, the modules, the
        # layer checks) takes its ordinary code and pays no link-time work.
        target_compile_options(${target} PRIVATE -flto=auto -ffat-lto-objects)
    endif()
endfunction()

# The program linked as one whole: the walk plots each of its twenty
# thousand points through the screen's layer, which no compiler sees
# across a library's bounds, and the call, the take-over test and the
# pacing's charges cost as much as the plotting. Off where it measured
# slower (the page: emscripten) or where its tools are the cross build's
# own (Windows), and under the sanitizers.
option(VORDEL_LINK_TIME_OPTIMISATION "Optimise the program across its layers as it is linked" ON)
set(vordel_link_time_optimised OFF)
if(VORDEL_LINK_TIME_OPTIMISATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT VORDEL_SANITIZE
        AND NOT WIN32 AND NOT EMSCRIPTEN)
    set(vordel_link_time_optimised ON)
endif()

function(vordel_link_time_optimise target)
    if(vordel_link_time_optimised)
        target_link_options(${target} PRIVATE -flto=auto)
    endif()
endfunction()

# The headers of the folders SOURCES are in (and of their subfolders that
# are no rooms of their own), linked (copied where the file system has no
# symbolic links) below the build tree's include/TARGET, and that folder on
# TARGET's public include path. Staged afresh at each
# configure, so a removed header goes too; a new one is found by the next
# build's configure.
function(vordel_stage_face target)
    set(face ${PROJECT_BINARY_DIR}/include/${target})
    file(REMOVE_RECURSE ${face})
    set(folders "")
    foreach(source IN LISTS ARGN)
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        get_filename_component(folder ${path} DIRECTORY)
        list(APPEND folders ${folder})
    endforeach()
    # A subfolder that is no room of its own (it has no CMakeLists.txt),
    # such as one of headers alone, belongs to the layer too.
    foreach(folder IN LISTS folders)
        file(GLOB entries LIST_DIRECTORIES true ${folder}/*)
        foreach(entry IN LISTS entries)
            if(IS_DIRECTORY ${entry} AND NOT EXISTS ${entry}/CMakeLists.txt)
                list(APPEND folders ${entry})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(folder IN LISTS folders)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
        file(MAKE_DIRECTORY ${face}/${relative})
        file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
        foreach(header IN LISTS headers)
            get_filename_component(name ${header} NAME)
            file(CREATE_LINK ${header} ${face}/${relative}/${name} SYMBOLIC COPY_ON_ERROR)
        endforeach()
    endforeach()
    target_include_directories(${target} PUBLIC ${face})
endfunction()

# Proof that a layer calls nothing above it: the layer, whole, as a shared
# object linked with --no-undefined against only what the layer itself
# links. Static libraries alone never show an upward call. In the page's
# build the layer is linked whole into a module with no entry and nothing
# dropped, which emscripten refuses while a name is undefined; SCRIPT names
# the page's script, whose calls the layer may make.
option(VORDEL_LAYER_CHECK "Link each layer as a shared object against the layers below it" OFF)

function(vordel_layer_check target)
    cmake_parse_arguments(PARSE_ARGV 1 check "" "SCRIPT" "")
    if(NOT VORDEL_LAYER_CHECK)
        return()
    endif()
    set(empty ${PROJECT_BINARY_DIR}/layer_check_empty.cpp)
    if(NOT EXISTS ${empty})
        file(WRITE ${empty} "// The layer check's shared objects are made of their layer alone.\n")
    endif()
    if(EMSCRIPTEN)
        add_executable(${target}_layer_check ${empty})
        target_link_libraries(${target}_layer_check PRIVATE ${target})
        target_link_options(${target}_layer_check PRIVATE --no-entry -Wl,--no-gc-sections
            -Wl,--whole-archive $<TARGET_FILE:${target}> -Wl,--no-whole-archive)
        if(check_SCRIPT)
            target_link_options(${target}_layer_check PRIVATE --js-library ${check_SCRIPT})
            set_target_properties(${target}_layer_check PROPERTIES LINK_DEPENDS ${check_SCRIPT})
        endif()
        return()
    endif()
    add_library(${target}_layer_check SHARED ${empty})
    target_link_libraries(${target}_layer_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
    target_link_options(${target}_layer_check PRIVATE -Wl,--no-undefined)
endfunction()

# A host's module, for a host loaded at run time: its ENTRY and the host
# library's own objects (not the layers below it, which the executable that
# loads the module lends it), with LIBRARIES (the host system's libraries
# the host uses), built as FILE_NAME beside the executable. With the layer
# check, the entry is also linked alone against the host library with
# --no-undefined.
function(vordel_host_module target file_name)
    cmake_parse_arguments(PARSE_ARGV 2 module "" "ENTRY;HOST" "LIBRARIES")
    add_library(${target} MODULE ${module_ENTRY} $<TARGET_OBJECTS:${module_HOST}>)
    # Compiled as the host is, with the faces of the layers it stands on.
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${module_HOST},INCLUDE_DIRECTORIES>)
    target_link_libraries(${target} PRIVATE ${module_LIBRARIES})
    # The module's own references are bound as it loads, so that one its
    # executable or libraries lack refuses the module at once, whatever the
    # loader's binding; the libraries it brings bind theirs as they are used.
    target_link_options(${target} PRIVATE -Wl,-z,now)
    vordel_set_options(${target})
    vordel_link_cxx_runtime(${target})
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        OUTPUT_NAME ${file_name}
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/app)
    if(VORDEL_LAYER_CHECK)
        add_library(${target}_entry_layer_check SHARED ${module_ENTRY})
        target_link_libraries(${target}_entry_layer_check PRIVATE ${module_HOST})
        target_link_options(${target}_entry_layer_check PRIVATE -Wl,--no-undefined)
    endif()
endfunction()

# The C++ run time (libstdc++ and libgcc) linked into the program and its
# hosts' modules: a build that is copied to other machines needs no
# matching libstdc++ there, and a start without it has a tenth of the
# dynamic relocations to do. Each object keeps its copy to itself, so the
# program and a module never share one. A distribution's packages turn it
# off (debian/rules, packaging/vordel-rpm.recipe): there the shared run
# time is the rule. The sanitizers need the shared one, and Windows links
# every run time in anyway (cmake/vordel_windows.cmake).
option(VORDEL_STATIC_CXX_RUNTIME "Link the C++ run time into the program and its modules (off for distribution packages)" ON)

function(vordel_link_cxx_runtime target)
    if(VORDEL_STATIC_CXX_RUNTIME AND NOT VORDEL_SANITIZE AND NOT WIN32 AND NOT EMSCRIPTEN)
        target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc
            -Wl,--exclude-libs,libstdc++.a:libgcc.a:libgcc_eh.a)
    endif()
endfunction()
