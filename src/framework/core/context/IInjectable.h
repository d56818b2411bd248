#pragma once
// A component that takes its dependencies from a container. Components of a loaded scene are injected
// by the project context right after the scene is built (after OnCreate and OnEnable, before OnStart);
// objects made from templates through a container are injected as they are made (InjectObject).

namespace engine {
class SceneObject;
namespace di {
class Container;
}
}  // namespace engine

namespace Zemra::Core {

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(engine::di::Container& container) = 0;
};

// Injects every IInjectable component on `root` and below, inactive ones included, object first, in
// hierarchy order.
void InjectObject(engine::di::Container& container, engine::SceneObject& root);

}  // namespace Zemra::Core
