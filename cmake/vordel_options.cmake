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
endfunction()

# A layer of the product: a static library whose sources live in its
# folder, whose headers are found from the project's root, and which links
# only the layers below it.
function(vordel_layer target)
    add_library(${target} STATIC ${ARGN})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    vordel_set_options(${target})
endfunction()

# Proof that a layer calls nothing above it: the layer, whole, as a shared
# object linked with --no-undefined against only what the layer itself
# links. Static libraries alone never show an upward call.
option(VORDEL_LAYER_CHECK "Link each layer as a shared object against the layers below it" OFF)

function(vordel_layer_check target)
    if(NOT VORDEL_LAYER_CHECK)
        return()
    endif()
    set(empty ${PROJECT_BINARY_DIR}/layer_check_empty.cpp)
    if(NOT EXISTS ${empty})
        file(WRITE ${empty} "// The layer check's shared objects are made of their layer alone.\n")
    endif()
    add_library(${target}_layer_check SHARED ${empty} ${ARGN})
    target_link_libraries(${target}_layer_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
    target_link_options(${target}_layer_check PRIVATE -Wl,--no-undefined)
endfunction()

# A host's module: its entry and SOURCES, built as FILE_NAME beside the
# executable, which lends it the shared and POSIX layers at load time. With
# the layer check, the entry is also linked alone against CHECKED_AGAINST
# (the host's code and the layers below it) with --no-undefined.
function(vordel_host_module target file_name entry)
    cmake_parse_arguments(PARSE_ARGV 3 module "" "" "SOURCES;CHECKED_AGAINST")
    add_library(${target} MODULE ${entry} ${module_SOURCES})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    vordel_set_options(${target})
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        OUTPUT_NAME ${file_name}
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/app)
    if(VORDEL_LAYER_CHECK)
        add_library(${target}_entry_layer_check SHARED ${entry})
        target_link_libraries(${target}_entry_layer_check PRIVATE ${module_CHECKED_AGAINST})
        target_link_options(${target}_entry_layer_check PRIVATE -Wl,--no-undefined)
    endif()
endfunction()
