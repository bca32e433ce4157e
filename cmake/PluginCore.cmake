# The plugin's code as targets, the same sources on every platform:
#   tessaryn_os        the OS seam: Windows' own status query in the DLL, the
#                      tests' stand-ins in the native build (which exists for
#                      the tests alone)
#   tessaryn_settings  the INI file's reader, shared with the checker
#   tessaryn_core      the plugin: host integration, game, aspect, camera
if(WIN32)
    add_library(tessaryn_os STATIC ${PROJECT_SOURCE_DIR}/os/windows/FileStatus.windows.cpp)
    target_include_directories(tessaryn_os PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(tessaryn_os PUBLIC tessaryn_options)
else()
    add_library(tessaryn_os INTERFACE)
    target_link_libraries(tessaryn_os INTERFACE tessaryn_standins)
endif()

add_library(tessaryn_settings STATIC ${PROJECT_SOURCE_DIR}/settings/PluginIni.cpp)
target_include_directories(tessaryn_settings PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(tessaryn_settings PUBLIC tessaryn_options tessaryn_os)

add_library(tessaryn_core STATIC
    aspect/AspectConstantSites.cpp
    aspect/ScreenAspectRatio.cpp
    camera/AttachSaveLoadEventSink.cpp
    camera/CameraFOVOverrides.cpp
    camera/SaveLoadEventSink.cpp
    game/GameFunctions.cpp
    plugin/DllMain.cpp
    plugin/FatalError.cpp
    plugin/PluginEntry.cpp
    plugin/PluginVersion.cpp
)
target_link_libraries(tessaryn_core PUBLIC tessaryn_settings)
