# Tessaryn.dll: the file a player installs.
enable_language(RC)

add_library(Tessaryn SHARED
    os/windows/DllEntry.windows.cpp
    plugin/Tessaryn.def
    plugin/Tessaryn.rc
)
tessaryn_plugin_dll(Tessaryn TessarynDllEntry)
# Every object of the plugin, whether or not anything in the DLL calls it:
# the exports are what the host calls.
target_link_libraries(Tessaryn PRIVATE ${TESSARYN_LAYERS})
string(REPLACE ";" "," _layers "${TESSARYN_LAYERS}")
set_property(TARGET Tessaryn PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${_layers}")
get_filename_component(_dll_name ${TESSARYN_DLL_FILE} NAME_WE)
set_target_properties(Tessaryn PROPERTIES PREFIX "" OUTPUT_NAME ${_dll_name})
set_property(SOURCE plugin/Tessaryn.rc APPEND PROPERTY INCLUDE_DIRECTORIES ${PROJECT_BINARY_DIR}/generated)

# The zips, named for the plugin's version and the one game runtime it is
# for: the plugin (the game's Data folder and text files at its root, so mod
# managers install it as it is) and the pre-flight checker, which players
# get, and the simulated game with the plugin under test, for modders.
set(TESSARYN_DIST_DIR "${PROJECT_BINARY_DIR}/dist")
set(TESSARYN_PLUGIN_ZIP "${TESSARYN_DIST_DIR}/Tessaryn-${TESSARYN_RELEASE_TAG}.zip")
set(TESSARYN_CHECKER_ZIP "${TESSARYN_DIST_DIR}/Tessaryn-check-${TESSARYN_RELEASE_TAG}.zip")
set(TESSARYN_SIM_ZIP "${TESSARYN_DIST_DIR}/Tessaryn-sim-${TESSARYN_RELEASE_TAG}.zip")
set(_packer ${TESSARYN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/release/make_release.py)
# The release commit's time, which every zip entry carries: looked at on every
# build, and rewritten (so the zips packed again) only when it changes.
set(TESSARYN_RELEASE_TIME_FILE "${PROJECT_BINARY_DIR}/release-time.txt")
add_custom_target(tessaryn_release_time
    COMMAND ${_packer} --write-time ${TESSARYN_RELEASE_TIME_FILE}
    BYPRODUCTS ${TESSARYN_RELEASE_TIME_FILE}
    VERBATIM)
add_custom_command(OUTPUT ${TESSARYN_PLUGIN_ZIP}
    COMMAND ${_packer} --output ${TESSARYN_PLUGIN_ZIP} --time-file ${TESSARYN_RELEASE_TIME_FILE}
            --file Data/SFSE/Plugins/${TESSARYN_DLL_FILE}=$<TARGET_FILE:Tessaryn>
            --file Data/SFSE/Plugins/Tessaryn.ini=${PROJECT_SOURCE_DIR}/release/Tessaryn.ini
            --file ${TESSARYN_README_FILE}=${PROJECT_SOURCE_DIR}/release/README.txt
            --file ${TESSARYN_LICENSE_FILE}=${PROJECT_SOURCE_DIR}/LICENSE
    DEPENDS Tessaryn tessaryn_release_time ${TESSARYN_RELEASE_TIME_FILE}
            ${PROJECT_SOURCE_DIR}/release/Tessaryn.ini ${PROJECT_SOURCE_DIR}/release/README.txt
            ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/tools/release/make_release.py
    VERBATIM)
add_custom_command(OUTPUT ${TESSARYN_CHECKER_ZIP}
    COMMAND ${_packer} --output ${TESSARYN_CHECKER_ZIP} --time-file ${TESSARYN_RELEASE_TIME_FILE}
            --file tessaryn-check.exe=$<TARGET_FILE:tessaryn-check>
            --file ${TESSARYN_CHECKER_README_FILE}=${PROJECT_SOURCE_DIR}/release/CHECKER-README.txt
            --file ${TESSARYN_CHECKER_LICENSE_FILE}=${PROJECT_SOURCE_DIR}/LICENSE
    DEPENDS tessaryn-check tessaryn_release_time ${TESSARYN_RELEASE_TIME_FILE}
            ${PROJECT_SOURCE_DIR}/release/CHECKER-README.txt ${PROJECT_SOURCE_DIR}/LICENSE
            ${PROJECT_SOURCE_DIR}/tools/release/make_release.py
    VERBATIM)
# The scenario language and the JSON document's fields for the zip, as
# plain text, from sim/README.md: a modder with the zip alone has them beside
# the program.
set(TESSARYN_SIM_SCENARIOS "${PROJECT_BINARY_DIR}/release/${TESSARYN_SIM_SCENARIOS_FILE}")
add_custom_command(OUTPUT ${TESSARYN_SIM_SCENARIOS}
    COMMAND ${TESSARYN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/release/scenario_language.py
            --readme ${PROJECT_SOURCE_DIR}/sim/README.md --output ${TESSARYN_SIM_SCENARIOS}
            --title "tessaryn-sim ${TESSARYN_SHORT_VERSION} - the scenario language"
    DEPENDS ${PROJECT_SOURCE_DIR}/sim/README.md ${PROJECT_SOURCE_DIR}/tools/release/scenario_language.py
    VERBATIM)
set(TESSARYN_SIM_JSON "${PROJECT_BINARY_DIR}/release/${TESSARYN_SIM_JSON_FILE}")
add_custom_command(OUTPUT ${TESSARYN_SIM_JSON}
    COMMAND ${TESSARYN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/release/json_fields.py
            --readme ${PROJECT_SOURCE_DIR}/sim/README.md --output ${TESSARYN_SIM_JSON}
            --title "tessaryn-sim ${TESSARYN_SHORT_VERSION} - the JSON document"
    DEPENDS ${PROJECT_SOURCE_DIR}/sim/README.md ${PROJECT_SOURCE_DIR}/tools/release/json_fields.py
            ${PROJECT_SOURCE_DIR}/tools/release/scenario_language.py
    VERBATIM)
add_custom_command(OUTPUT ${TESSARYN_SIM_ZIP}
    COMMAND ${_packer} --output ${TESSARYN_SIM_ZIP} --time-file ${TESSARYN_RELEASE_TIME_FILE}
            --file tessaryn-sim.exe=$<TARGET_FILE:tessaryn-sim>
            --file Data/SFSE/Plugins/${TESSARYN_DLL_FILE}=$<TARGET_FILE:Tessaryn>
            --file scenarios/default.txt=${PROJECT_SOURCE_DIR}/sim/scenarios/default.txt
            --file scenarios/soak.txt=${PROJECT_SOURCE_DIR}/sim/scenarios/soak.txt
            --file ${TESSARYN_SIM_README_FILE}=${PROJECT_SOURCE_DIR}/release/SIM-README.txt
            --file ${TESSARYN_SIM_SCENARIOS_FILE}=${TESSARYN_SIM_SCENARIOS}
            --file ${TESSARYN_SIM_JSON_FILE}=${TESSARYN_SIM_JSON}
            --file ${TESSARYN_SIM_LICENSE_FILE}=${PROJECT_SOURCE_DIR}/LICENSE
    DEPENDS tessaryn-sim Tessaryn tessaryn_release_time ${TESSARYN_RELEASE_TIME_FILE} ${TESSARYN_SIM_SCENARIOS}
            ${TESSARYN_SIM_JSON}
            ${PROJECT_SOURCE_DIR}/sim/scenarios/default.txt ${PROJECT_SOURCE_DIR}/sim/scenarios/soak.txt
            ${PROJECT_SOURCE_DIR}/release/SIM-README.txt ${PROJECT_SOURCE_DIR}/LICENSE
            ${PROJECT_SOURCE_DIR}/tools/release/make_release.py
    VERBATIM)
add_custom_target(release ALL DEPENDS ${TESSARYN_PLUGIN_ZIP} ${TESSARYN_CHECKER_ZIP} ${TESSARYN_SIM_ZIP})
