/*
 * Gives each test a fresh, uniquely named folder under the system temp path, reads and writes
 * files in it by relative name, and removes the whole tree when the object goes.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fb::test {

TempDir::TempDir()
{
    // mkdtemp fills in the trailing XXXXXX in place, so the pattern must be a writable string; it
    // becomes path_ only on success.
    std::string pattern = (std::filesystem::temp_directory_path() / "fieldbook-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // Errors from removal land in ec rather than being thrown from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const
{
    // Parent folders of a nested name such as "a/b.txt" are made before the file is written.
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    std::ofstream(file(name), std::ios::binary) << bytes;
}

std::string TempDir::read(const std::string& name) const
{
    std::ifstream in(file(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace fb::test
