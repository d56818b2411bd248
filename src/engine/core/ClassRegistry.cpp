/*
 * Keeps one entry per class name in a map: its kind, its declared base names and an optional
 * factory. Registration goes through Add, and lookups, base checks and creation go through Find,
 * so a name must be registered before it can be created. The create calls return null rather than
 * fail when a name is unknown, of the wrong kind or without a factory.
 */
#include "engine/core/ClassRegistry.h"

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace engine {

ClassRegistry& ClassRegistry::Global() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::Add(std::string name, ClassKind kind, std::initializer_list<std::string_view> bases,
                        std::function<std::shared_ptr<EngineObject>()> create) {
    ClassInfo info;
    info.name = name;
    info.kind = kind;
    for (auto b : bases)
        info.bases.emplace_back(b);
    info.create = std::move(create);
    // Registering a name again replaces the earlier entry, bases and factory included.
    classes_[std::move(name)] = std::move(info);
}

void ClassRegistry::Abstract(std::string_view name, ClassKind kind,
                             std::initializer_list<std::string_view> bases) {
    Add(std::string(name), kind, bases, nullptr);
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

bool ClassRegistry::IsA(std::string_view name, std::string_view base) const {
    // Comparing names before the lookup lets a class match a base that was never registered
    // itself. The recursion below relies on the declared bases forming no cycle.
    if (name == base)
        return true;
    const ClassInfo* info = Find(name);
    if (!info)
        return false;
    for (const auto& b : info->bases) {
        if (IsA(b, base))
            return true;
    }
    return false;
}

std::shared_ptr<Component> ClassRegistry::CreateComponent(std::string_view name) const {
    const ClassInfo* info = Find(name);
    // An abstract class has an empty factory, and calling an empty std::function would throw.
    if (!info || info->kind != ClassKind::Component || !info->create)
        return nullptr;
    return std::dynamic_pointer_cast<Component>(info->create());
}

std::shared_ptr<Asset> ClassRegistry::CreateAsset(std::string_view name) const {
    const ClassInfo* info = Find(name);
    if (!info || info->kind != ClassKind::Asset || !info->create)
        return nullptr;
    return std::dynamic_pointer_cast<Asset>(info->create());
}

std::vector<std::string> ClassRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : classes_)
        out.push_back(name);
    return out;
}

void RegisterCoreClasses(ClassRegistry& registry) {
    registry.Abstract("Component", ClassKind::Component);
    registry.Abstract("Behaviour", ClassKind::Component, {"Component"});
    registry.Abstract("Asset", ClassKind::Asset);
}

}  // namespace engine
