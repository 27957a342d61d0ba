# cmake --install: the libraries, their public headers under include/karvo/, the CMake package
# Karvo (find_package(Karvo 0.3) gives Karvo::Chart and Karvo::Face, and Karvo::Widgets when Qt6 Widgets is
# found) and the pkg-config files karvo.pc and karvo-widgets.pc.
include(CMakePackageConfigHelpers)

set(KARVO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Karvo)
get_target_property(karvo_type karvo_platform TYPE)
if(karvo_type STREQUAL "STATIC_LIBRARY")
    set(KARVO_STATIC TRUE)
else()
    set(KARVO_STATIC FALSE)
endif()
# What the libraries link privately: with static libraries a program links it too, so
# pkg-config must list it in Requires (Requires.private is only read with --static).
if(KARVO_STATIC)
    set(karvo_pc_requires "Requires:")
else()
    set(karvo_pc_requires "Requires.private:")
endif()
set(KARVO_PC_PRIVATE
    "${karvo_pc_requires} freetype2 fontconfig harfbuzz harfbuzz-subset fribidi")
# The widget plays its tones through Qt Multimedia where the build found it.
if(TARGET Qt6::Multimedia AND TARGET karvo_qt)
    set(KARVO_WITH_SOUND TRUE)
    set(KARVO_PC_WIDGETS_PRIVATE "${karvo_pc_requires} Qt6Multimedia")
else()
    set(KARVO_WITH_SOUND FALSE)
    set(KARVO_PC_WIDGETS_PRIVATE "")
endif()

install(TARGETS karvo_platform karvo_chart karvo_face EXPORT KarvoTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    FILE_SET HEADERS
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT KarvoTargets NAMESPACE Karvo:: DESTINATION ${KARVO_CMAKE_DIR})
# Karvo::Widgets apart, so that the package loads it only when Qt can be found.
if(KARVO_WITH_QT)
    install(TARGETS karvo_qt EXPORT KarvoWidgetsTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        FILE_SET HEADERS
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(EXPORT KarvoWidgetsTargets NAMESPACE Karvo:: DESTINATION ${KARVO_CMAKE_DIR})
endif()
# The QML module: the plugin with its qmldir and type description, where QML looks for
# "import Karvo" (the directory KARVO_QML_INSTALL_DIR names, or one on QML_IMPORT_PATH).
if(TARGET karvo_quick)
    install(TARGETS karvo_quick LIBRARY DESTINATION ${KARVO_QML_INSTALL_DIR}/Karvo)
    install(FILES ${PROJECT_BINARY_DIR}/qml/Karvo/qmldir ${PROJECT_BINARY_DIR}/qml/Karvo/karvo.qmltypes
        DESTINATION ${KARVO_QML_INSTALL_DIR}/Karvo)
endif()

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KarvoConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KarvoConfig.cmake INSTALL_DESTINATION ${KARVO_CMAKE_DIR})
# 0.x: each minor version changes the interfaces (as its SOVERSION 0.y says), so only 0.y.z
# satisfies a request for 0.y; from 1.0 on the major version decides.
if(PROJECT_VERSION_MAJOR EQUAL 0)
    set(karvo_compatibility SameMinorVersion)
else()
    set(karvo_compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KarvoConfigVersion.cmake
    COMPATIBILITY ${karvo_compatibility})
install(FILES ${PROJECT_BINARY_DIR}/KarvoConfig.cmake ${PROJECT_BINARY_DIR}/KarvoConfigVersion.cmake
    DESTINATION ${KARVO_CMAKE_DIR})

# pkg-config: written at install time, so that the prefix in them is the one installed into
# (cmake --install --prefix included).
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set(KARVO_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
    set(KARVO_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
    set(KARVO_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
    set(KARVO_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
set(KARVO_PC_PREFIX "@KARVO_PC_PREFIX@") # filled in at install time
set(karvo_pc_files karvo)
if(KARVO_WITH_QT)
    list(APPEND karvo_pc_files karvo-widgets)
endif()
foreach(pc ${karvo_pc_files})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc.in
        @ONLY)
    install(CODE "
        set(KARVO_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
        configure_file(\"${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc.in\"
                       \"${PROJECT_BINARY_DIR}/pkgconfig/install/${pc}.pc\" @ONLY)")
    install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/install/${pc}.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
