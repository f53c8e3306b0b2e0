#include "io/jsonShot.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "io/exitStatus.h"
#include "io/receivedText.h"
#include "io/numberText.h"
#include "io/openConnectMessage.h"

namespace arcwell::app {
namespace {

using nlohmann::json;

// "ball-speed", "ball_speed" and "ballSpeed" all as "ballSpeed".
std::string camelCase(const std::string& key)
{
    std::string name;
    bool upper = false;
    for (const char c : key) {
        if (c == '-' || c == '_') {
            upper = true;
            continue;
        }
        name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        upper = false;
    }
    return name;
}

double numberOf(const json& value, const std::string& key, const std::string& at)
{
    if (!value.is_number()) {
        throw InputError(at + key + " must be a number, not " + describeJson(value));
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        throw InputError(at + key + " must be a finite number");
    }
    return number;
}

std::string textOf(const json& value, const std::string& key, const std::string& at)
{
    if (!value.is_string()) {
        throw InputError(at + key + " must be a string, not " + describeJson(value));
    }
    return value.get<std::string>();
}

arcwell::ShotInput arcwellShot(const json& object, const std::string& at,
                               const arcwell::ShotInput& base)
{
    arcwell::ShotInput input = base;
    // A spin form in the text replaces the base's whole, so that flags and
    // text never add up to both forms.
    if (object.contains("back_spin") || object.contains("back-spin") ||
        object.contains("backSpin") || object.contains("total_spin") ||
        object.contains("total-spin") || object.contains("totalSpin")) {
        input.backSpin.reset();
        input.sideSpin.reset();
        input.totalSpin.reset();
        input.spinAxis.reset();
    }
    for (const auto& [key, value] : object.items()) {
        const std::string name = camelCase(key);
        if (value.is_null()) {
            continue;
        }
        const InputDescriptor* d = findInput(name);
        if (d != nullptr && d->quantity != Quantity::text) {
            setValue(input, *d, numberOf(value, key, at));
            continue;
        }
        if (name == "units") {
            try {
                input.units = unitsNamed(textOf(value, key, at));
            } catch (const InvalidInput& error) {
                throw InputError(at + "units: " + error.what());
            }
        } else if (name == "surface") {
            input.surface = value.is_number_integer() ? std::to_string(value.get<long long>())
                                                      : textOf(value, key, at);
        } else if (name == "precision") {
            try {
                input.precision = precisionNamed(textOf(value, key, at));
            } catch (const InvalidInput& error) {
                throw InputError(at + "precision: " + error.what());
            }
        } else if (name != "name" && name != "surfaceId" && name != "pressureSource") {
            // surface_id and pressure_source describe an inputs object that
            // `arcwell shot --json` wrote: they say nothing the rest does not
            throw InputError(at + "unknown key '" + excerpt(key) + "'");
        }
    }
    // Such an object also gives the pressure the air was computed from; taken
    // as it was given, the shot is the same one.
    if (const auto source = object.find("pressure_source");
        source != object.end() && source->is_string() && *source != "station") {
        input.pressure.reset();
        if (*source == "standard-atmosphere") {
            input.seaLevelPressure.reset();
        }
    }
    return input;
}

}  // namespace

arcwell::ShotInput shotFromJson(std::string_view text, const std::string& source,
                                const arcwell::ShotInput& base)
{
    const std::string at = source + ": ";
    if (const auto deep = jsonTooDeep(text)) {
        throw InputError(at + "not a shot: the JSON is " + *deep);
    }
    const json object = json::parse(text.begin(), text.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        throw InputError(at + "not a JSON object");
    }
    if (!object.contains("BallData") && !object.contains("ShotDataOptions")) {
        return arcwellShot(object, at, base);
    }
    try {
        const OpenConnectMessage message = parseOpenConnect(text);
        if (message.kind != OpenConnectMessage::Kind::shot) {
            throw InputError(at + "the Open Connect message holds no shot (no ball data)");
        }
        return openconnect::shotInput(message.ball, message.units, base);
    } catch (const MessageError& error) {
        throw InputError(at + error.what());
    } catch (const InvalidInput& error) {
        throw InputError(at + error.what());
    }
}

std::string readTextInput(const std::string& file)
{
    if (file == "-") {
        std::string text((std::istreambuf_iterator<char>(std::cin)),
                         std::istreambuf_iterator<char>());
        if (std::cin.bad()) {
            throw InputError("cannot read standard input");
        }
        return text;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw InputError("cannot open " + file);
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw InputError("cannot read " + file);
    }
    return text;
}

}  // namespace arcwell::app
