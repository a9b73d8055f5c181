#pragma once
// A value held in an allocation of its own, with value semantics: a copy copies
// the value and `==` compares values. It keeps a large alternative from growing
// every value of a variant that holds it.

#include <cassert>
#include <memory>
#include <utility>

namespace brivane {

template <class T>
class Box {
public:
    Box(T value) : value_(std::make_unique<T>(std::move(value))) {}
    Box(const Box& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    Box(Box&& other) noexcept = default;
    Box& operator=(const Box& other) {
        if (this != &other) *this = Box(other);
        return *this;
    }
    Box& operator=(Box&& other) noexcept = default;
    ~Box() = default;

    // A box is empty only after it was moved from; it may then only be assigned,
    // copied, compared or destroyed.
    T& operator*() {
        assert(value_);
        return *value_;
    }
    const T& operator*() const {
        assert(value_);
        return *value_;
    }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

    bool operator==(const Box& other) const {
        if (!value_ || !other.value_) return !value_ && !other.value_;
        return *value_ == *other.value_;
    }

private:
    std::unique_ptr<T> value_;
};

// The value a variant's alternative holds, boxed or not.
template <class T>
const T& unbox(const T& value) {
    return value;
}
template <class T>
const T& unbox(const Box<T>& box) {
    return *box;
}

}  // namespace brivane
