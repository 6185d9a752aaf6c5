# Fails when a source file includes a header of a layer above its own. The layers, lowest
# first: imaging, assets, styles, the finishing steps (finishing) and the caption step
# (captions, drawn with QtGui), engine, the text
# catalogues (i18n, whose style names read the engine's style table), then the command line
# (cli) and the shared UI pieces (ui), the parameters window (parameters), the source
# editing windows (editing), the main window (app). A file reaches its own layer and the layers listed for it, nothing else.
#   cmake -DSOURCE_DIR=<repository>/src -P scripts/check_layers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: pass -DSOURCE_DIR=<the src folder>")
endif()

set(reach_imaging imaging)
set(reach_assets assets imaging)
set(reach_styles styles assets imaging)
set(reach_finishing finishing styles assets imaging)
set(reach_captions captions imaging)
set(reach_engine engine captions finishing styles assets imaging)
set(reach_i18n i18n engine captions finishing styles assets imaging)
set(below_ui i18n engine captions finishing styles assets imaging)
set(reach_cli cli ${below_ui})
set(reach_ui ui ${below_ui})
set(reach_parameters parameters ui ${below_ui})
set(reach_editing editing ui ${below_ui})
set(reach_app app editing parameters ui ${below_ui})
set(layers imaging assets styles finishing captions engine i18n cli ui parameters editing app)

set(faults "")
foreach(layer ${layers})
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" target "${line}")
      if(target IN_LIST layers AND NOT target IN_LIST reach_${layer})
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        list(APPEND faults "${shown} (${layer}) includes a header of ${target}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "A lower layer includes a higher one:\n  ${text}")
endif()
message(STATUS "check_layers: every include reaches its own layer or a lower one")
