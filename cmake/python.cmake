# Decides ARCWELL_BUILD_PYTHON: the Python package is built by default wherever
# Debian's python3, pybind11 and the packages the package and its tests import
# are installed (tools/deps.sh installs them), so that the plain test command
# runs the Python tests too. Instrumented builds leave it out: a plain
# interpreter cannot load a module built with the sanitizer or fuzzer runtime.

# Debian's interpreter, not whichever python3 comes first on PATH: the
# module is built for the interpreter whose packages (numpy, pandas, dask)
# Debian provides.
set(Python3_EXECUTABLE "/usr/bin/python3" CACHE FILEPATH "The Python the package is built for")

if(DEFINED ARCWELL_BUILD_PYTHON AND NOT ARCWELL_BUILD_PYTHON)
  message(STATUS "Python package: off")
  return()
endif()

set(arcwell_python_missing "")
if(ARCWELL_SANITIZE OR ARCWELL_FUZZ)
  set(arcwell_python_missing "an uninstrumented build (ARCWELL_SANITIZE and ARCWELL_FUZZ off)")
else()
  find_package(Python3 COMPONENTS Interpreter Development QUIET)
  if(NOT Python3_FOUND)
    set(arcwell_python_missing "python3 and python3-dev at ${Python3_EXECUTABLE}")
  else()
    find_package(pybind11 CONFIG QUIET)
    if(NOT pybind11_FOUND)
      list(APPEND arcwell_python_missing "pybind11-dev")
    endif()
    # The package imports these when used, its tests import all of them; a
    # build of the package alone (a wheel) needs none of them.
    if(ARCWELL_BUILD_TESTS OR NOT DEFINED ARCWELL_BUILD_PYTHON)
      foreach(module numpy pandas matplotlib dask distributed pytest)
        execute_process(COMMAND "${Python3_EXECUTABLE}" -c "import ${module}"
          RESULT_VARIABLE arcwell_import_failed OUTPUT_QUIET ERROR_QUIET)
        if(arcwell_import_failed)
          list(APPEND arcwell_python_missing "python3-${module}")
        endif()
      endforeach()
    endif()
  endif()
endif()

if(arcwell_python_missing STREQUAL "")
  set(arcwell_python_default ON)
else()
  set(arcwell_python_default OFF)
endif()
option(ARCWELL_BUILD_PYTHON
  "Build the Python package (default: on where Debian's python3 and pybind11 are found)"
  ${arcwell_python_default})

if(ARCWELL_BUILD_PYTHON AND NOT arcwell_python_missing STREQUAL "")
  list(JOIN arcwell_python_missing ", " arcwell_python_missing)
  message(FATAL_ERROR "ARCWELL_BUILD_PYTHON needs ${arcwell_python_missing} "
    "(bash tools/deps.sh installs the Debian packages)")
endif()
if(ARCWELL_BUILD_PYTHON)
  message(STATUS "Python package: on, for ${Python3_EXECUTABLE} ${Python3_VERSION}")
else()
  message(STATUS "Python package: off (needs ${arcwell_python_missing})")
endif()
