// The page's what-if scripts: the WebAssembly module of the C++ API and its
// JavaScript API (bindings/wasm) as two <script> elements, compiled in at
// build time; empty when the program was built without the module.
#pragma once

#include <string>

namespace arcwell::app {

std::string whatIfScripts();

}  // namespace arcwell::app
