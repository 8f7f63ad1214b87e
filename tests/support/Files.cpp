/*
 * Makes uniquely named scratch folders under the system temporary folder and reads or writes whole
 * files in binary. On POSIX the folder comes from mkdtemp, and on Windows random names are tried
 * up to 100 times. The destructor removes the folder together with everything in it.
 */
#include "support/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace testsupport {

ScratchDir::ScratchDir(const std::string& prefix)
{
#ifdef _WIN32
    // No mkdtemp: a new name is tried until create_directory makes it.
    std::random_device random;
    // Stops at the first name that is created; after 100 misses m_path stays empty.
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const auto dir = std::filesystem::temp_directory_path()
                         / (prefix + "-" + std::to_string(random() % 1000000000u));
        std::error_code ec;
        if (std::filesystem::create_directory(dir, ec))
            m_path = dir.string();
    }
#else
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces XXXXXX in place, so on success tmpl holds the name it made.
    if (::mkdtemp(tmpl.data()))
        m_path = tmpl;
#endif
}

ScratchDir::~ScratchDir()
{
    if (m_path.empty())
        return;
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::filesystem::remove_all(m_path, ec);
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // good() after close also catches a failed open, a short write and a failed flush.
    return out.good();
}

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open yields an end iterator at once, so the result is empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace testsupport
