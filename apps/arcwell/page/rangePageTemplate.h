// The range page as bundled from web/ at build time: the page's modules,
// styles and three.js in one HTML text, with the marker @SESSION@ where the
// session's JSON goes.
#pragma once

#include <string>

namespace arcwell::app {

std::string rangePageTemplate();

}  // namespace arcwell::app
