# The plugin's own sources: the same on every platform.
set(TESSARYN_PLUGIN_SOURCES
    aspect/AspectConstantSites.cpp
    aspect/ScreenAspectRatio.cpp
    camera/AttachSaveLoadEventSink.cpp
    camera/CameraFOVOverrides.cpp
    settings/PluginIni.cpp
    camera/SaveLoadEventSink.cpp
    game/GameFunctions.cpp
    plugin/DllMain.cpp
    plugin/FatalError.cpp
    plugin/PluginEntry.cpp
    plugin/PluginVersion.cpp
)
list(TRANSFORM TESSARYN_PLUGIN_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)

function(tessaryn_plugin_includes target)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
endfunction()
