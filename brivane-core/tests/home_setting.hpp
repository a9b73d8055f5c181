#pragma once
// Sets `HOME` for one test, or unsets it, and puts it back afterwards: the template
// library reads the user's folder under it.

#include <cstdlib>
#include <optional>
#include <string>

namespace brivane::test {

class HomeSetting {
public:
    explicit HomeSetting(const char* value) {
        if (const char* old = std::getenv("HOME")) old_ = old;
        if (value) {
            ::setenv("HOME", value, 1);
        } else {
            ::unsetenv("HOME");
        }
    }
    HomeSetting(const HomeSetting&) = delete;
    HomeSetting& operator=(const HomeSetting&) = delete;
    ~HomeSetting() {
        if (old_) {
            ::setenv("HOME", old_->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }

private:
    std::optional<std::string> old_;
};

}  // namespace brivane::test
