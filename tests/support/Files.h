#pragma once
// Scratch folders and whole-file reads and writes for tests.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder; it goes, with all it
// holds, when the object does. Path() is empty when it could not be made.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "pagerprog");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// False when the file could not be written whole.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Empty when the file cannot be read.
std::vector<std::uint8_t> ReadFile(const std::string& path);

} // namespace testsupport
