#include "commands/shotOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "io/exitStatus.h"

namespace arcwell::app {
namespace {

// "mph | m/s" for the inputs whose unit follows --units.
std::string unitsOf(const FieldInfo& info)
{
    const Quantity q = info.descriptor->quantity;
    const std::string imperial = unitName(q, Units::imperial);
    const std::string metric = unitName(q, Units::metric);
    return imperial == metric ? imperial : imperial + "|" + metric;
}

std::string plain(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// "-90 to 90 deg", "above 0, below 200 mph", in imperial units.
std::string limitsText(const FieldInfo& info)
{
    const InputDescriptor& d = *info.descriptor;
    if (!d.minimum || !d.maximum) {
        return {};
    }
    const std::string unit = info.unit;
    const std::string low = plain(*d.minimum);
    const std::string high = plain(*d.maximum) + (unit == "%" ? "" : " ") + unit;
    if (!d.minimumExclusive && !d.maximumExclusive) {
        return low + " to " + high;
    }
    return (d.minimumExclusive ? "above " : "from ") + low + ", " +
           (d.maximumExclusive ? "below " : "at most ") + high;
}

}  // namespace

void addShotOptions(CLI::App& command, ShotInput& input, const std::string& group)
{
    for (const FieldInfo& info : inputFields) {
        const bool isText = info.descriptor->quantity == Quantity::text;
        std::string help = info.help;
        if (const std::string fallback = defaultText(info);
            !fallback.empty() && info.field != Field::surface && info.field != Field::pressure) {
            help += " (default " + fallback + (isText ? "" : " " + std::string(info.unit)) + ")";
        }
        // Taken as text and parsed here: strictly (no hex, no empty value) and
        // names as well as numbers for the surface.
        if (const std::string limits = limitsText(info); !limits.empty()) {
            help += " [" + limits + "]";
        }
        CLI::Option* option = command.add_option_function<std::string>(
            std::string("--") + info.name,
            [&input, &info](const std::string& text) {
                try {
                    setField(input, info, text, "--", false);
                } catch (const InputError& error) {
                    throw CLI::ValidationError(error.what());  // parse errors exit 2
                }
            },
            help);
        option->type_name(isText ? info.unit : unitsOf(info))->group(group);
    }
}

void addConditionOptions(CLI::App& command, ShotInput& input, const std::string& group,
                         std::span<const Field> kept)
{
    addShotOptions(command, input, group);
    for (const Field field : launchFields) {
        if (std::find(kept.begin(), kept.end(), field) == kept.end()) {
            command.remove_option(command.get_option(std::string("--") + infoOf(field).name));
        }
    }
}

void addDataOption(CLI::App& command, std::string& directory)
{
    command
        .add_option("--data", directory,
                    "directory holding aero.bin and grnd.bin (default: the installed data, or "
                    "ARCWELL_DATA)")
        ->type_name("DIR");
}

void addJobsOption(CLI::App& command, unsigned& jobs)
{
    // CLI's own PositiveNumber names its bound, 1.8e308 written out in full
    const CLI::Validator atLeastOne(
        [](const std::string& text) {
            unsigned value = 0;
            const char* end = text.data() + text.size();
            const auto [at, error] = std::from_chars(text.data(), end, value);
            return error == std::errc() && at == end && value > 0
                       ? std::string()
                       : "a whole number of threads, 1 or more, not '" + text + "'";
        },
        "N", "jobs");
    command.add_option("--jobs", jobs, "threads to use (default: all cores)")
        ->check(atLeastOne)
        ->type_name("N");
}

}  // namespace arcwell::app
