#pragma once
// Objects for the JSON reader made by the container, so a record read back has its dependencies filled.
// The object the container gives must be a T: anything else is a cast error (logged, none given); none
// stays none.
//
//   CustomConverter<IAnalyticsData> converter(container);
//   std::shared_ptr<IAnalyticsData> data = converter.Create<AnalyticsData>();

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/Container.h"

namespace Zemra::Core {

template <typename T>
class CustomConverter {
public:
    explicit CustomConverter(engine::di::Container& container) : m_container(&container) {}

    // The bound object of class C (or a new one made by the container when C is not bound), as a T.
    template <typename C>
    std::shared_ptr<T> Create() {
        std::shared_ptr<C> made =
            m_container->HasBinding<C>() ? m_container->Resolve<C>() : m_container->template Instantiate<C>();
        if (!made)
            return nullptr;
        if constexpr (std::is_convertible_v<C*, T*>) {
            return made;
        } else {
            std::shared_ptr<T> cast = std::dynamic_pointer_cast<T>(made);
            if (!cast)
                engine::log::Error("CustomConverter: cannot cast " + engine::di::detail::TypeName(typeid(C)) +
                                   " to " + engine::di::detail::TypeName(typeid(T)));
            return cast;
        }
    }

private:
    engine::di::Container* m_container;
};

}  // namespace Zemra::Core
