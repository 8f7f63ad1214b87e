/*
 * Sets environment variables for the length of a test and puts them back afterwards. EnvGuard
 * saves each variable's value before its first change and restores all of them when it is
 * destroyed. CleanPorts uses one guard to clear every PAGERPROG_COM<n> and to point
 * PAGERPROG_DEV_DIR at its own scratch folder. m_env is destroyed before m_dir, so the variables
 * are restored before the folder is removed.
 */
#include "support/Env.h"

#include "link/PortTable.h"

#include <algorithm>
#include <cstdlib>

namespace testsupport {

namespace {

std::string ComVariable(int com)
{
    return "PAGERPROG_COM" + std::to_string(com);
}

} // namespace

EnvGuard::~EnvGuard()
{
    // Each name is stored once, so every variable ends with the value it had before the guard
    // first touched it.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->second)
            ::setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            ::unsetenv(it->first.c_str());
    }
}

void EnvGuard::Remember(const std::string& name)
{
    const bool known = std::any_of(m_saved.begin(), m_saved.end(),
                                   [&](const auto& saved) { return saved.first == name; });
    // Only the first value is kept: Set("X","1") and then Set("X","2") restores the original
    // value, not "1".
    if (known)
        return;
    const char* value = std::getenv(name.c_str());
    m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
}

void EnvGuard::Set(const std::string& name, const std::string& value)
{
    Remember(name);
    ::setenv(name.c_str(), value.c_str(), 1);
}

void EnvGuard::Unset(const std::string& name)
{
    Remember(name);
    ::unsetenv(name.c_str());
}

CleanPorts::CleanPorts() : m_dir("pagerprog-dev")
{
    // COM numbers run from 1 through pager::PortCount inclusive.
    for (int com = 1; com <= pager::PortCount; ++com)
        m_env.Unset(ComVariable(com));
    m_env.Set("PAGERPROG_DEV_DIR", m_dir.Path());
}

bool CleanPorts::Attach(int com, const std::string& device)
{
    if (device.empty())
        return false;
    m_env.Set(ComVariable(com), device);
    return true;
}

void CleanPorts::Detach(int com)
{
    m_env.Unset(ComVariable(com));
}

} // namespace testsupport
