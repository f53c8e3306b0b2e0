#include "commands/printShot.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "io/pathWriter.h"
#include "io/shotJson.h"
#include "io/summaryText.h"

namespace arcwell::app {

void printShot(const ShotCommand& options, const ResolvedShot& inputs, const Result& result,
               const std::filesystem::path& data, std::ostream& out)
{
    if (options.path == "-") {
        // the path is the output, in place of the summary
        if (options.json) {
            writePathJson(out, result);
        } else {
            writePathCsv(out, result);
        }
    } else {
        if (!options.path.empty()) {
            writePathFile(options.path, pathFormatOf(options.path), result);
        }
        if (options.json) {
            out << shotJson(inputs, result, data, options.raw).dump(2) << '\n';
        } else {
            writeSummaryText(out, inputs, result, data);
        }
    }
    out.flush();
    if (!out) {
        throw std::runtime_error(std::string("cannot write the output: ") + std::strerror(errno));
    }
}

}  // namespace arcwell::app
