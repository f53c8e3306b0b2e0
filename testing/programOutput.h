// What the tests of the program read back from a run of it: its exit status
// and both streams, files read whole, and text split into its complete lines.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/dataFiles.h"

namespace arcwell::testing {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// `text` as one shell word.
inline std::string quoted(const std::string& text)
{
    std::string q = "'";
    for (const char c : text) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// A standard output that refuses every write: open for reading only, so
// that a write fails (EBADF) as on a full disk, without a device node.
inline const std::string unwritableStdout = "<unwritable>";

// The shell's redirection of standard output to `target`.
inline std::string stdoutRedirection(const ScratchDirectory& dir, const std::string& target)
{
    if (target == unwritableStdout) {
        return " 1<" + quoted(dir.write("unwritable", "").string());
    }
    return " >" + quoted(target);
}

inline std::string slurp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lines that end in a line end: a half-written last line is not one.
inline std::vector<std::string> completeLinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

}  // namespace arcwell::testing
