#pragma once
// Sets an environment variable for one test, or unsets it, and puts it back
// afterwards: the template library reads the user's folder under `HOME`, the
// text contexts read their fonts setting from `FONTCONFIG_FILE`.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace brivane::test {

class EnvSetting {
public:
    EnvSetting(std::string name, const char* value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        if (value) {
            ::setenv(name_.c_str(), value, 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;
    ~EnvSetting() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// `HOME` for one test.
class HomeSetting : public EnvSetting {
public:
    explicit HomeSetting(const char* value) : EnvSetting("HOME", value) {}
};

}  // namespace brivane::test
