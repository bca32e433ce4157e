# What every Windows binary we build shares, shipped or not (the DLL, the
# checker, the simulator, the empty plugin, the Windows test programs):
# players and Wine have no MinGW runtime, so everything but system DLLs goes
# inside; unused code is dropped; and the same sources give the same bytes.
function(tessaryn_windows_binary target)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
    target_link_options(${target} PRIVATE
        -static -static-libgcc -static-libstdc++
        -Wl,--gc-sections
        -s
        -Wl,--no-insert-timestamp
    )
endfunction()

# A plugin DLL linked as Tessaryn.dll is: no C runtime start-up code (the
# loader calls `entry`, os/windows/DllEntry.windows.cpp says why), and the
# sections of PluginSections.ld. The baselines and fixtures that stand beside
# Tessaryn.dll in the figures and the import check use this too.
function(tessaryn_plugin_dll target entry)
    tessaryn_windows_binary(${target})
    set(_sections ${PROJECT_SOURCE_DIR}/cmake/PluginSections.ld)
    target_link_options(${target} PRIVATE -nostartfiles -Wl,--entry=${entry} -Wl,-T,${_sections})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_sections})
endfunction()
