# The system file's model, reader and writer, and the charts' values as text: no Qt, so the
# fuzzers and the render tool's lone chart link it as well as the demonstration. Included from demo/ and from fuzz/.
if(TARGET karvo_system)
    return()
endif()
find_package(nlohmann_json 3.10 REQUIRED)

add_library(karvo_system STATIC
    ${CMAKE_CURRENT_LIST_DIR}/BuiltInSystem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChartValues.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompositionTables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JsonTree.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SystemFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SystemFileWriter.cpp
)
target_include_directories(karvo_system PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(karvo_system PUBLIC karvo_chart PRIVATE karvo_properties nlohmann_json::nlohmann_json)
