#include "api/surfaceNames.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <system_error>

namespace arcwell::api {
namespace {

// The ids of the ground table as the C interface knows them (it always uses
// 5, the firm fairway).
const Surface standardSurfaces[] = {
    {1, "tee", "tee box"},
    {2, "tournament-green", "fast green (12 ft on the Stimpmeter)"},
    {3, "club-green", "club green (9 ft on the Stimpmeter)"},
    {4, "soft-fairway", "soft and receptive fairway"},
    {5, "firm-fairway", "firm fairway (the surface of the C interface)"},
    {6, "fringe", "fringe around a green"},
    {7, "rough", "rough"},
    {8, "bunker", "sand bunker"},
};

bool isName(const std::string& name)
{
    return !name.empty() && name.front() != '-' && name.back() != '-' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
           });
}

std::string trimmed(std::string text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && space(text.back())) {
        text.pop_back();
    }
    std::size_t start = 0;
    while (start < text.size() && space(text[start])) {
        ++start;
    }
    return text.substr(start);
}

std::vector<Surface> readNamesFile(const std::filesystem::path& file)
{
    std::vector<Surface> listed;
    std::ifstream in(file);
    if (!in) {
        throw Error("cannot open " + file.string() + ": " +
                    std::error_code(errno, std::generic_category()).message());
    }
    const auto malformed = [&file](int line, const std::string& why) {
        return Error(file.string() + " is not a surface names file: line " +
                     std::to_string(line) + ": " + why);
    };
    std::string line;
    int number = 0;
    bool header = false;
    while (std::getline(in, line)) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (!header) {
            if (line != "id,name,description") {
                throw malformed(number, "expected the header id,name,description");
            }
            header = true;
            continue;
        }
        const std::size_t first = line.find(',');
        const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
        if (second == std::string::npos) {
            throw malformed(number, "expected id,name,description");
        }
        Surface s;
        const std::string id = trimmed(line.substr(0, first));
        const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), s.id);
        if (id.empty() || error != std::errc() || end != id.data() + id.size()) {
            throw malformed(number, "id \"" + id + "\" is not a whole number");
        }
        s.name = trimmed(line.substr(first + 1, second - first - 1));
        if (!isName(s.name)) {
            throw malformed(number, "name \"" + s.name +
                                        "\" is not lower-case words joined by hyphens");
        }
        s.description = trimmed(line.substr(second + 1));
        for (const Surface& other : listed) {
            if (other.id == s.id || other.name == s.name) {
                throw malformed(number, "surface " + std::to_string(s.id) + " \"" + s.name +
                                            "\" repeats an id or a name");
            }
        }
        listed.push_back(std::move(s));
    }
    if (!header) {
        throw malformed(number, "no header id,name,description");
    }
    return listed;
}

}  // namespace

std::vector<Surface> surfaceNames(const std::filesystem::path& file, const std::vector<int>& ids)
{
    std::error_code ignored;
    const std::vector<Surface> listed =
        std::filesystem::exists(file, ignored) ? readNamesFile(file) : std::vector<Surface>{};
    std::vector<Surface> named;
    for (const int id : ids) {
        if (id == 0) {
            continue;  // the rows a table leaves unused
        }
        if (std::any_of(named.begin(), named.end(), [id](const Surface& s) { return s.id == id; })) {
            continue;
        }
        const auto byId = [id](const Surface& s) { return s.id == id; };
        if (auto it = std::find_if(listed.begin(), listed.end(), byId); it != listed.end()) {
            named.push_back(*it);
        } else if (auto standard = std::find_if(std::begin(standardSurfaces),
                                                std::end(standardSurfaces), byId);
                   standard != std::end(standardSurfaces) && listed.empty()) {
            named.push_back(*standard);
        } else {
            named.push_back({id, "surface-" + std::to_string(id), ""});
        }
    }
    return named;
}

}  // namespace arcwell::api
