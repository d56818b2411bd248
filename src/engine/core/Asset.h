#pragma once
// Assets: typed data records loaded from files by name (remote values, upgrade settings, location
// settings, ad configuration). Like components they have a stable class name and declare their fields.

#include <string>
#include <string_view>

#include "engine/core/ClassName.h"
#include "engine/core/EngineObject.h"

namespace engine {

class FieldVisitor;

class Asset : public EngineObject {
public:
    static constexpr std::string_view kClassName = "Asset";
    virtual std::string_view ClassName() const { return kClassName; }
    virtual void Fields(FieldVisitor& fields) {}
    // TITAN_CLASS defines this for components and assets alike; only components hear contacts.
    virtual bool HearsContacts() const { return false; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace engine
