/*
 * Makes a new object with a watch on it at each call, so the caller keeps the pointer and destroys
 * the object when it is done with it.
 */
#include "analytics/ua/ApplicationPauseWatch.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace Zemra::Core::Analytics {

ApplicationPauseWatch* ApplicationPauseWatch::Create(const std::string& objectName) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine)
        return nullptr;
    engine::SceneObject* object = engine->CreateObject(objectName, nullptr, &engine->PersistentScene());
    return object->AddComponent<ApplicationPauseWatch>();
}

}  // namespace Zemra::Core::Analytics
