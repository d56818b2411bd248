#pragma once
// Stable class names. Every component, asset and interface that data files or save files name carries
// one; it never changes when the C++ class is renamed or moved.

#include <string_view>
#include <type_traits>

namespace engine {
class Collider;
class Component;
struct Contact;
namespace detail {
// The hooks' member pointers name the class that declares them: Component's own, or an override.
template <typename OnContact, typename OnTriggerContact>
constexpr bool OverridesContactHooks(OnContact, OnTriggerContact) {
    return !std::is_same_v<OnContact, void (Component::*)(const Contact&)> ||
           !std::is_same_v<OnTriggerContact, void (Component::*)(Collider&)>;
}
}  // namespace detail
}  // namespace engine

// In a component or asset class: its stable name, readable statically and through the object. A
// component's class also says whether it hears contacts (overrides OnContact or OnTriggerContact),
// so the physics can leave out pairs no one would hear (an asset never does).
#define TITAN_CLASS(Name)                                                                                  \
public:                                                                                                    \
    static constexpr std::string_view kClassName = #Name;                                                  \
    std::string_view ClassName() const override {                                                          \
        return kClassName;                                                                                 \
    }                                                                                                      \
    bool HearsContacts() const override {                                                                  \
        return [](const auto* self) {                                                                      \
            using Self = std::remove_cvref_t<decltype(*self)>;                                             \
            if constexpr (requires { &Self::OnContact; })                                                  \
                return ::engine::detail::OverridesContactHooks(&Self::OnContact, &Self::OnTriggerContact); \
            else                                                                                           \
                return false;                                                                              \
        }(this);                                                                                           \
    }

// In an interface (or an abstract base that is not itself instantiated): a static name only.
#define TITAN_INTERFACE(Name) \
public:                       \
    static constexpr std::string_view kClassName = #Name;
