#pragma once
// Maps stable class names to factories and to their declared bases, for data files (a name in a file
// makes a component or an asset), save files and reference checks ("is a HumanSpear a Human?").
//
// Each module lists its classes in one registration function (RegisterCoreClasses, ...), called once at
// start-up by the program and by the test fixtures; a data file naming an unlisted class fails validation.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EngineObject;
class Component;
class Asset;

enum class ClassKind { Component, Asset, Interface };

struct ClassInfo {
    std::string name;
    ClassKind kind = ClassKind::Component;
    std::vector<std::string> bases;
    std::function<std::shared_ptr<EngineObject>()> create;  // empty for abstract classes and interfaces
};

class ClassRegistry {
public:
    static ClassRegistry& Global();

    template <typename T>
    void RegisterComponent(std::initializer_list<std::string_view> bases = {}) {
        Add(std::string(T::kClassName), ClassKind::Component, bases, [] { return std::make_shared<T>(); });
    }
    template <typename T>
    void RegisterAsset(std::initializer_list<std::string_view> bases = {}) {
        Add(std::string(T::kClassName), ClassKind::Asset, bases, [] { return std::make_shared<T>(); });
    }
    // A class that data may name as a reference type but never instantiate.
    void Abstract(std::string_view name, ClassKind kind, std::initializer_list<std::string_view> bases = {});

    void Add(std::string name, ClassKind kind, std::initializer_list<std::string_view> bases,
             std::function<std::shared_ptr<EngineObject>()> create);

    const ClassInfo* Find(std::string_view name) const;
    // True when `name` is `base` or declares it, directly or through its bases.
    bool IsA(std::string_view name, std::string_view base) const;
    std::shared_ptr<engine::Component> CreateComponent(std::string_view name) const;
    std::shared_ptr<engine::Asset> CreateAsset(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, ClassInfo, std::less<>> classes_;
};

// The engine core's own classes.
void RegisterCoreClasses(ClassRegistry& registry);

}  // namespace engine
