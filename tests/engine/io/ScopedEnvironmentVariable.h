/*
 * Swaps a process-wide environment variable on construction and puts the earlier state back on
 * destruction, both through one set-or-unset helper.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {

// Sets (or, with nullptr, unsets) an environment variable for one scope.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, const char* value) : name(std::move(name)) {
        if (const char* old = std::getenv(this->name.c_str())) {
            // Copied, since the setenv in Apply may invalidate the pointer getenv returned.
            previous = old;
        }
        Apply(value);
    }
    ~ScopedEnvironmentVariable() { Apply(previous ? previous->c_str() : nullptr); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    void Apply(const char* value) {
        if (value) {
            ::setenv(name.c_str(), value, 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    std::string name;
    // Empty if the variable did not exist, so the destructor unsets it rather than leaving it set
    // to an empty string.
    std::optional<std::string> previous;
};

}  // namespace engine
