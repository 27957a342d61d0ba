# karvo_library(<target> EXPORT_NAME <name> OUTPUT_NAME <file name> [HEADERS <header>...])
# Makes <target> one of the installable libraries: Karvo::<name> (also in the build tree),
# lib<file name>.a or .so.<version> (PIC either way), C++20 for its users, and its public headers
# <header>... (below the folder's include root, e.g. karvo/Karvo.h) installed under include/.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fno-semantic-interposition KARVO_HAVE_NO_SEMANTIC_INTERPOSITION)

function(karvo_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXPORT_NAME;OUTPUT_NAME" "HEADERS")
    # Before 1.0 every minor version may change the binary interface: it names the library.
    if(PROJECT_VERSION_MAJOR EQUAL 0)
        set(soversion ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
    else()
        set(soversion ${PROJECT_VERSION_MAJOR})
    endif()
    add_library(Karvo::${arg_EXPORT_NAME} ALIAS ${target})
    set_target_properties(${target} PROPERTIES
        EXPORT_NAME ${arg_EXPORT_NAME}
        OUTPUT_NAME ${arg_OUTPUT_NAME}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${soversion}
        # A static library may go into a user's shared library or plugin.
        POSITION_INDEPENDENT_CODE ON
        # Installed shared libraries find each other wherever the prefix is.
        INSTALL_RPATH "$ORIGIN")
    # PIC alone keeps calls within the library from being inlined (they could be interposed):
    # 1.7 % more instructions per paint. Nobody interposes our own functions.
    if(KARVO_HAVE_NO_SEMANTIC_INTERPOSITION)
        target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    endif()
    target_compile_features(${target} PUBLIC cxx_std_20)
    # The folder is the include root: <karvo/...> in the build tree, <prefix>/include installed.
    target_sources(${target} PUBLIC FILE_SET HEADERS
        BASE_DIRS ${CMAKE_CURRENT_SOURCE_DIR} FILES ${arg_HEADERS})
endfunction()
