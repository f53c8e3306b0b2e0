#include "shotOptions.h"

namespace arcwell::app {

void addShotOptions(CLI::App& command, ShotInput& input, const std::string& group)
{
    for (const FieldInfo& info : inputFields) {
        // the unit shows as the value's name: --ball-speed mph
        std::string help = info.help;
        if (const std::string fallback = defaultText(info); !fallback.empty()) {
            const bool id = info.field == Field::surface;
            help += " (default " + fallback + (id ? "" : std::string(" ") + info.unit) + ")";
        }
        const Field field = info.field;
        CLI::Option* option = command.add_option_function<double>(
            std::string("--") + info.name,
            [&input, field](const double& value) { input[field] = value; }, help);
        option->type_name(info.unit)->group(group);
    }
}

void addDataOption(CLI::App& command, std::string& directory)
{
    command
        .add_option("--data", directory,
                    "directory holding aero.bin and grnd.bin (default: the installed data)")
        ->type_name("DIR");
}

}  // namespace arcwell::app
