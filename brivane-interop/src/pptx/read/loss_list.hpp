#pragma once
// One warning naming everything an element lost: "{heading}{name}, {name}…",
// each name given when its loss happened, in the order given.

#include <string>
#include <string_view>

namespace brivane::interop::read {

class LossList {
public:
    explicit LossList(std::string_view heading) : heading_(heading) {}

    void name(bool lost, std::string_view what) {
        if (!lost) return;
        if (!names_.empty()) names_ += ", ";
        names_ += what;
    }

    // Empty when nothing was named.
    std::string message() const { return names_.empty() ? names_ : heading_ + names_; }

private:
    std::string heading_;
    std::string names_;
};

}  // namespace brivane::interop::read
