# The plugin's code, one target per layer (tessaryn_<name>), each linking
# exactly the layers cmake/layers.json lets it see; tests/layers/check_layers.py
# holds every #include of the tree to the same rules, and the configure fails
# if anything links a layer to one it may not see.
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)

# A layer of headers alone is an interface target. The product's code throws
# nothing and asks nothing of run-time type information, in both builds, so
# that the DLL links none of the C++ runtime's exception machinery; and its
# loops stay loops, so that the DLL imports no C runtime call for a length or
# a copy the compiler would otherwise put in their place.
function(tessaryn_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES")
    tessaryn_layer_links(${name} _links)
    if(NOT layer_SOURCES)
        add_library(tessaryn_${name} INTERFACE)
        target_link_libraries(tessaryn_${name} INTERFACE tessaryn_options tessaryn_product_headers ${_links})
        return()
    endif()
    add_library(tessaryn_${name} STATIC ${layer_SOURCES})
    target_link_libraries(tessaryn_${name} PUBLIC tessaryn_options tessaryn_product_headers ${_links})
    target_compile_options(tessaryn_${name} PRIVATE -fno-exceptions -fno-rtti -fno-tree-loop-distribute-patterns)
endfunction()

tessaryn_layer(fixed)

if(WIN32)
    tessaryn_layer(os SOURCES os/windows/Win32Api.windows.cpp os/windows/FileStatus.windows.cpp)
else()
    add_library(tessaryn_os INTERFACE)
    target_link_libraries(tessaryn_os INTERFACE tessaryn_options tessaryn_product_headers)
endif()
tessaryn_layer(settings SOURCES settings/PluginIni.cpp)
tessaryn_layer(game SOURCES game/GameFunctions.cpp)
tessaryn_layer(identity SOURCES identity/FatalError.cpp identity/PluginVersion.cpp)
tessaryn_layer(aspect SOURCES aspect/AspectConstantSites.cpp aspect/ScreenAspectRatio.cpp)
tessaryn_layer(camera
               SOURCES camera/AttachSaveLoadEventSink.cpp camera/CameraFOVOverrides.cpp camera/SaveLoadEventSink.cpp)
tessaryn_layer(plugin SOURCES plugin/DllMain.cpp plugin/PluginEntry.cpp)

# Every layer of the plugin with code of its own: what the DLL holds, and what
# the tests link. The layers are listed each after those it sees, so the
# reverse order is one in which every archive comes before what it needs, each
# once (the DLL links them whole). Layers of headers alone, and the native
# build's seam, whose calls the tests define, hold no archive.
set(TESSARYN_LAYERS "")
foreach(_name ${TESSARYN_LAYER_NAMES})
    get_target_property(_type tessaryn_${_name} TYPE)
    if(_type STREQUAL "STATIC_LIBRARY")
        list(PREPEND TESSARYN_LAYERS tessaryn_${_name})
    endif()
endforeach()
