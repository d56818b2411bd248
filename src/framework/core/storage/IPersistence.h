#pragma once
// What the JSON store persists: an object that holds a data record (Persistence) and says whether it
// was just made (JustCreate). The record's class is the class read back.
//
//   class UAEventsData : public Zemra::Core::PersistentData {
//       TITAN_PERSISTENT(UAEventsData)
//   public:
//       void Fields(engine::FieldVisitor& f) override { f.Field("FirstLaunch", FirstLaunch); }
//       int64_t FirstLaunch = 0;
//   };

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace Zemra::Core {

class PersistentData {
public:
    virtual ~PersistentData() = default;
    virtual std::string_view ClassName() const = 0;
    virtual void Fields(engine::FieldVisitor& fields) = 0;
    // A fresh record of the same class, for reading into.
    virtual std::shared_ptr<PersistentData> NewOfSameClass() const = 0;
};

// In a PersistentData class: its stable name and the fresh copy.
#define TITAN_PERSISTENT(Name)                                                       \
public:                                                                              \
    static constexpr std::string_view kClassName = #Name;                            \
    std::string_view ClassName() const override {                                    \
        return kClassName;                                                           \
    }                                                                                \
    std::shared_ptr<::Zemra::Core::PersistentData> NewOfSameClass() const override { \
        return std::make_shared<Name>();                                             \
    }

class IPersistence {
public:
    virtual ~IPersistence() = default;
    virtual bool JustCreate() const = 0;
    virtual void SetJustCreate(bool justCreate) = 0;
    virtual std::shared_ptr<PersistentData> Persistence() const = 0;
    virtual void SetPersistence(std::shared_ptr<PersistentData> persistence) = 0;
};

struct IPersistenceExtensions {
    // The full class name of the persisting object ("Zemra.Modules.UAEventsModule"), as a store key.
    static std::string GetDefaultSaveKey(const IPersistence& persistence);
};

}  // namespace Zemra::Core
