// One shot as JSON, as `arcwell shot --input` reads it: Arcwell's own shot object (the
// inputs by name, as the flags without dashes, in kebab-case, snake_case or
// camelCase: {"ball_speed": 167, "launch": 10.9, "back_spin": 2686}) or an
// Open Connect message, whose BallData is read as the server reads it.
#pragma once

#include <string>
#include <string_view>

#include "arcwell/model.hpp"
#include "io/shotInput.h"

namespace arcwell::app {

// `base` gives what the text does not (the other flags' values); the text's
// values replace base's. Throws InputError "<source>: ..." for text that is
// not such an object, an unknown key, or a value of the wrong type.
arcwell::ShotInput shotFromJson(std::string_view text, const std::string& source,
                                const arcwell::ShotInput& base);

// The whole file, or standard input for "-". Throws InputError.
std::string readTextInput(const std::string& file);


}  // namespace arcwell::app
