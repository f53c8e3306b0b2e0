// Open Connect ball data as simulate()'s keywords, by the C++ API's mapping.
#pragma once

#include <pybind11/pybind11.h>

namespace arcwell::python {

// `ball`: the message's BallData as a dict of numbers (absent keys and None
// are not given); `units`: the message's Units ("" for none). Returns the
// keywords of the shot, units included. Throws InvalidInput as the mapping
// does, naming the protocol's key.
pybind11::dict openConnectKeywords(const pybind11::dict& ball, const std::string& units);

}  // namespace arcwell::python
