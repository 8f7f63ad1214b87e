#pragma once
// Environment settings that last as long as a test: whatever a guard sets
// or unsets is put back as it was when the guard ends.

#include "support/Files.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class EnvGuard {
public:
    EnvGuard() = default;
    ~EnvGuard();
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    void Set(const std::string& name, const std::string& value);
    void Unset(const std::string& name);

private:
    void Remember(const std::string& name);

    // Each variable's value before its first change; nullopt: it was unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Every COM number free of outside influence for as long as the object
// lives: no PAGERPROG_COM<n> set, and the device scan pointed at an empty
// folder of the test's own, so no serial port of this machine takes part.
class CleanPorts {
public:
    CleanPorts();
    // The scan's folder; a test may put device nodes (plain files) in it.
    const std::string& Dir() const { return m_dir.Path(); }
    // PAGERPROG_COM<com> names device; false when device is empty (a
    // simulator or terminal that did not start).
    bool Attach(int com, const std::string& device);
    void Detach(int com);

private:
    ScratchDir m_dir;
    EnvGuard m_env;
};

} // namespace testsupport
