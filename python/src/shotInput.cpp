#include "shotInput.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace arcwell::python {
Units unitsOf(std::string_view word)
{
    try {
        return unitsNamed(word);
    } catch (const InvalidInput& error) {
        throw InvalidInput(std::string("units: ") + error.what());
    }
}

Precision precisionOf(std::string_view word)
{
    try {
        return precisionNamed(word);
    } catch (const InvalidInput& error) {
        throw InvalidInput(std::string("precision: ") + error.what());
    }
}

std::string surfaceText(double id)
{
    std::ostringstream text;
    if (std::trunc(id) == id && std::abs(id) <= std::numeric_limits<int>::max()) {
        text << static_cast<int>(id);
    } else {
        text.precision(17);
        text << id;
    }
    return text.str();
}

}  // namespace arcwell::python
