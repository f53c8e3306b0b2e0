// The file helpers other tests build on: a scratch directory that really goes
// away, and a working-directory guard that really comes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "testing/dataFiles.h"

namespace {

using namespace arcwell::testing;
namespace fs = std::filesystem;

TEST(DataFiles, ScratchDirectoryHoldsFilesAndIsRemovedWithThem)
{
    const fs::path start = fs::current_path();
    fs::path where;
    {
        const ScratchDirectory scratch;
        where = scratch.path();
        const Bytes bytes("a\0b", 3);  // binary content, embedded NUL included
        const fs::path file = scratch.write("grnd.bin", bytes);
        EXPECT_EQ(file, where / "grnd.bin");
        {
            const InDirectory inside(where);
            EXPECT_EQ(fs::current_path(), fs::canonical(where));
            std::ifstream in("grnd.bin", std::ios::binary);  // relative: read from the directory
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
            fs::create_directory("nested");
            scratch.write("nested/more.bin", "x");
        }
        EXPECT_EQ(fs::current_path(), start);
    }
    EXPECT_FALSE(fs::exists(where));
}

}  // namespace
