# The plugin's code, one target per layer, each linking only what the
# architecture lets it see (tests/layers/check_layers.py holds every
# #include to the same rules):
#   tessaryn_os        the OS seam, os/Win32Api.h and os/FileStatus.h: the
#                      system's own calls in the DLL; in the native build,
#                      which exists for the tests, the headers alone, whose
#                      calls the tests' own targets define at link time
#   tessaryn_settings  the INI file's reader, its path and keys       (os)
#   tessaryn_game      every game offset, the game's types and calls   (os)
#   tessaryn_identity  the version record and the fatal report        (os)
#   tessaryn_aspect    the 16:9 sites, their check, the ratio patch
#                      (game, settings, identity, os)
#   tessaryn_camera    the camera overrides, the save-load sink  (game, settings)
#   tessaryn_plugin    the exports and the host registration    (all of them)
# aspect/ and camera/ never see each other; nothing here sees sim/ or tests/.
function(tessaryn_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;LINKS")
    add_library(${name} STATIC ${layer_SOURCES})
    target_link_libraries(${name} PUBLIC tessaryn_options tessaryn_product_headers ${layer_LINKS})
endfunction()

if(WIN32)
    tessaryn_layer(tessaryn_os SOURCES os/windows/Win32Api.windows.cpp os/windows/FileStatus.windows.cpp)
else()
    add_library(tessaryn_os INTERFACE)
    target_link_libraries(tessaryn_os INTERFACE tessaryn_options tessaryn_product_headers)
endif()
tessaryn_layer(tessaryn_settings SOURCES settings/PluginIni.cpp LINKS tessaryn_os)
tessaryn_layer(tessaryn_game SOURCES game/GameFunctions.cpp LINKS tessaryn_os)
tessaryn_layer(tessaryn_identity SOURCES plugin/FatalError.cpp plugin/PluginVersion.cpp LINKS tessaryn_os)
tessaryn_layer(tessaryn_aspect SOURCES aspect/AspectConstantSites.cpp aspect/ScreenAspectRatio.cpp
               LINKS tessaryn_game tessaryn_settings tessaryn_identity)
tessaryn_layer(tessaryn_camera
               SOURCES camera/AttachSaveLoadEventSink.cpp camera/CameraFOVOverrides.cpp camera/SaveLoadEventSink.cpp
               LINKS tessaryn_game tessaryn_settings)
tessaryn_layer(tessaryn_plugin SOURCES plugin/DllMain.cpp plugin/PluginEntry.cpp
               LINKS tessaryn_aspect tessaryn_camera tessaryn_game tessaryn_identity tessaryn_os)

# Every layer of the plugin: what the DLL holds, and what the tests link.
set(TESSARYN_LAYERS tessaryn_plugin tessaryn_aspect tessaryn_camera tessaryn_game tessaryn_identity
                    tessaryn_settings)
if(WIN32)
    list(APPEND TESSARYN_LAYERS tessaryn_os)
endif()
