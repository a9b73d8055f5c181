#pragma once
// One visitor made of several lambdas: std::visit(Overloaded{[](A) {...}, [](B) {...}}, v).

namespace brivane {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

}  // namespace brivane
