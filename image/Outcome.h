#pragma once
// A result or a user-readable reason why there is none. The image code never
// throws across its API; callers decide how to show the text.

#include <string>
#include <utility>

namespace pager {

template <class T = void>
class [[nodiscard]] Outcome {
public:
    static Outcome Ok(T value) { return Outcome(std::move(value), {}, true); }
    static Outcome Fail(std::string message, int sysError = 0)
    {
        return Outcome(T{}, std::move(message), false, sysError);
    }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Only meaningful when ok().
    const T& value() const { return value_; }
    T& value() { return value_; }
    // Empty when ok().
    const std::string& error() const { return error_; }
    // errno of the system call that failed, 0 when the failure is not a system one.
    int sysError() const { return sysError_; }

private:
    Outcome(T v, std::string e, bool ok, int sys = 0)
        : value_(std::move(v)), error_(std::move(e)), ok_(ok), sysError_(sys) {}

    T value_;
    std::string error_;
    bool ok_;
    int sysError_;
};

template <>
class [[nodiscard]] Outcome<void> {
public:
    static Outcome Ok() { return Outcome({}, true); }
    static Outcome Fail(std::string message, int sysError = 0)
    {
        return Outcome(std::move(message), false, sysError);
    }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }
    int sysError() const { return sysError_; }

private:
    Outcome(std::string e, bool ok, int sys = 0) : error_(std::move(e)), ok_(ok), sysError_(sys) {}

    std::string error_;
    bool ok_;
    int sysError_;
};

} // namespace pager
