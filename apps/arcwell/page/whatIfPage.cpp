/*
 * Reads the simulation's data files whole and packs them into one JSON object. The two binary
 * tables go through base64 because JSON strings must be valid UTF-8, while the surfaces text is
 * stored as it is. A file that cannot be opened throws InputError, but a missing surfaces.csv is
 * just left out.
 */
#include "page/whatIfPage.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "io/exitStatus.h"
#include "page/whatIfScripts.h"

namespace arcwell::app {
namespace {

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw InputError("cannot read " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string base64(const std::string& bytes)
{
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t k = 0; k < bytes.size(); k += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - k);
        // Missing bytes of the last group count as zero, and n bytes give n + 1 digits before the
        // padding: the single byte 0x4D makes the group 0x4D0000, digits 19 and 16, hence "TQ==".
        std::uint32_t group = 0;
        for (std::size_t b = 0; b < 3; ++b) {
            group = group << 8 | (b < n ? static_cast<unsigned char>(bytes[k + b]) : 0u);
        }
        for (std::size_t d = 0; d < 4; ++d) {
            text += d <= n ? digits[(group >> (18 - 6 * d)) & 63] : '=';
        }
    }
    return text;
}

}  // namespace

bool whatIfAvailable() { return !whatIfScripts().empty(); }

nlohmann::ordered_json whatIfTables(const std::filesystem::path& dataDirectory)
{
    nlohmann::ordered_json tables;
    tables["aero"] = base64(fileBytes(dataDirectory / "aero.bin"));
    tables["ground"] = base64(fileBytes(dataDirectory / "grnd.bin"));
    if (std::filesystem::exists(dataDirectory / "surfaces.csv")) {
        tables["surfaces"] = fileBytes(dataDirectory / "surfaces.csv");
    }
    return tables;
}

}  // namespace arcwell::app
