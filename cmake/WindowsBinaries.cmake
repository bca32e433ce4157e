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
