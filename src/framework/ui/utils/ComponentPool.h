#pragma once
// Pools of components: objects handed out and taken back instead of made and destroyed. A new one is a
// copy of the prototype (`m_proto`) under the prototype's parent.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/utils/UiUtilities.h"

namespace Zemra::Meta::Core::Pool {

template <typename T>
class ObjectPool {
public:
    virtual ~ObjectPool() = default;
    // A pooled object, shown; a new one when none waits.
    T* Rent() {
        while (!m_free.empty()) {
            engine::Handle<T> next = m_free.back();
            m_free.pop_back();
            if (T* object = next.Get()) {
                OnBeforeRent(*object);
                return object;
            }
        }
        T* made = CreateInstance();
        if (made)
            OnBeforeRent(*made);
        return made;
    }
    // Takes an object back, hidden.
    void Return(T* object) {
        if (!object)
            return;
        OnBeforeReturn(*object);
        m_free.emplace_back(object);
    }
    size_t Count() const { return m_free.size(); }

protected:
    virtual T* CreateInstance() = 0;
    virtual void OnBeforeRent(T& object) { object.Object()->SetActive(true); }
    virtual void OnBeforeReturn(T& object) { object.Object()->SetActive(false); }

private:
    std::vector<engine::Handle<T>> m_free;
};

template <typename T>
class ComponentPool : public ObjectPool<T> {
public:
    explicit ComponentPool(T* proto = nullptr) : m_proto(proto) {}
    void Fields(engine::FieldVisitor& f) { f.Field("m_proto", m_proto); }

protected:
    T* CreateInstance() override {
        T* proto = m_proto.Get();
        if (!proto)
            return nullptr;
        engine::SceneObject* copy = Zemra::Core::UI::CopyObject(*proto->Object(), proto->Object()->Parent());
        return copy ? copy->template GetComponent<T>() : nullptr;
    }

private:
    engine::Handle<T> m_proto;
};

using ImagePool = ComponentPool<engine::ui::Image>;
using TransformPool = ComponentPool<engine::ui::RectTransform>;

}  // namespace Zemra::Meta::Core::Pool
