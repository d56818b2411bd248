#pragma once
// Stable class names. Every component, asset and interface that data files or save files name carries
// one; it never changes when the C++ class is renamed or moved.

#include <string_view>

// In a component or asset class: its stable name, readable statically and through the object.
#define TITAN_CLASS(Name)                                 \
public:                                                   \
    static constexpr std::string_view kClassName = #Name; \
    std::string_view ClassName() const override {         \
        return kClassName;                                \
    }

// In an interface (or an abstract base that is not itself instantiated): a static name only.
#define TITAN_INTERFACE(Name) \
public:                       \
    static constexpr std::string_view kClassName = #Name;
