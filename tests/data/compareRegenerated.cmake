# Regenerates data files into WORK_DIR and fails unless they are byte for byte
# the committed ones in SOURCE_DIR/data.
#   STEP=binaries: tools/generate_data.py, CSV sources -> aero.bin, grnd.bin
#   STEP=sources:  tools/derive_tables.py, models -> the CSV sources and surface names
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

if(STEP STREQUAL "binaries")
  set(command "${SOURCE_DIR}/tools/generate_data.py" --sources "${SOURCE_DIR}/data" --out "${WORK_DIR}")
  set(files aero.bin grnd.bin)
elseif(STEP STREQUAL "sources")
  set(command "${SOURCE_DIR}/tools/derive_tables.py" --out "${WORK_DIR}")
  set(files aero_cl.csv aero_cd.csv aero_norm.csv ground.csv surfaces.csv)
else()
  message(FATAL_ERROR "unknown STEP '${STEP}'")
endif()

execute_process(COMMAND "${PYTHON}" ${command} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "regeneration failed (${status})")
endif()

set(differing "")
foreach(name IN LISTS files)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
      "${SOURCE_DIR}/data/${name}" "${WORK_DIR}/${name}"
    RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing "${name}")
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "regenerated files differ from the committed ones: ${differing} (see ${WORK_DIR})")
endif()
