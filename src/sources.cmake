# The library's sources, listed once for the libraries built from them here
# and for the benchmarks' counting core: paths relative to src/.

# The C++ core, layer by layer: runtime, tables, flight, bounce, roll, driver.
set(arcwell_core_sources
  runtime/Report.cpp
  runtime/messages.cpp
  runtime/renderReport.cpp
  tables/FileTable.cpp
  tables/ReadGroundTable.cpp
  tables/awReadAeroTableIX.cpp
  tables/gridExtremes.cpp
  flight/AeroBounds.cpp
  flight/ClipTrajectory.cpp
  flight/DeleteSamples.cpp
  flight/FindBin.cpp
  flight/GetClCdCm.cpp
  flight/Global2Trajectory.cpp
  flight/Interp2Grid.cpp
  flight/LookupAeroTable.cpp
  flight/SettledLanding.cpp
  flight/Trajectory2Global.cpp
  flight/TrajectoryEqns.cpp
  flight/WindAtHeight.cpp
  flight/awTrajectory.cpp
  bounce/ContactEqns.cpp
  bounce/Global2Rebound.cpp
  bounce/Rebound.cpp
  bounce/Rebound2Global.cpp
  bounce/ReboundAtPrecision.cpp
  bounce/ReboundEqns.cpp
  bounce/ReboundLastSample.cpp
  bounce/ReboundReference.cpp
  bounce/ReboundStickSlip.cpp
  bounce/ReboundStop.cpp
  bounce/StickSlipEqns.cpp
  roll/Global2Roll.cpp
  roll/Roll.cpp
  roll/Roll2Global.cpp
  driver/AppendFlight.cpp
  driver/AppendRoll.cpp
  driver/environment.cpp
  driver/GetSettings.cpp
  driver/Launch2Global.cpp
  driver/awDensity.cpp
  driver/flightElevation.cpp
  driver/inputInRange.cpp
  driver/interp1_work.cpp
  driver/requireFiniteShot.cpp
  driver/selectGroundRow.cpp
  driver/simulateShot.cpp
  driver/startPath.cpp
  driver/summarizeShot.cpp
)
# The exported C units of libarcwell.so (the entry point, arrays, reporters).
set(arcwell_abi_sources
  driver/ArcwellApi.cpp
  runtime/emxArrayApi.cpp
  runtime/emxRecordApi.cpp
  runtime/rtApi.cpp
)
# The C++ API, include/arcwell/arcwell.hpp and model.hpp.
set(arcwell_cpp_sources
  api/Tables.cpp
  api/atmosphere.cpp
  api/check.cpp
  api/forEachShot.cpp
  api/messageText.cpp
  api/inputDescriptors.cpp
  api/installedData.cpp
  api/openConnectShot.cpp
  api/resolve.cpp
  api/resultFields.cpp
  api/shotColumns.cpp
  api/simulate.cpp
  api/simulateInput.cpp
  api/surfaceNames.cpp
  api/unitConversion.cpp
)
# The launch optimiser, include/arcwell/optimize.hpp: part of the C++ API
# library and the Python extension, not of the embedding library, as it links
# NLopt.
set(arcwell_optimize_sources
  api/optimize.cpp
)
# The embedding C interface, include/arcwell/embed.h.
set(arcwell_embed_sources
  embed/embed.cpp
)

list(TRANSFORM arcwell_core_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
list(TRANSFORM arcwell_abi_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
list(TRANSFORM arcwell_cpp_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
list(TRANSFORM arcwell_optimize_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
list(TRANSFORM arcwell_embed_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
