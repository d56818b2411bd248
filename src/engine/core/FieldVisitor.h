#pragma once
// Field binding. A component or asset declares its data fields once:
//
//   void Fields(FieldVisitor& f) override {
//       f.Field("_health", _health);          // numbers, text, vectors, colours, curves
//       f.Field("_humanType", _humanType);    // enums (EnumInfo<E> names their values)
//       f.Field("_target", _target);          // Handle<SceneObject>, Handle<SomeComponent or interface>,
//       f.Field("_settings", _settings);      //   Handle<SomeAsset>, TemplateRef
//       f.Field("_spawns", _spawns);          // std::vector<T>, OrderedMap<K, V>, records with Fields()
//   }
//
// The data layer implements visitors that read files into these fields (a field absent from the file
// keeps its default), write them back, copy them between objects and check them. An empty field name
// stands for the current element inside a list or a map.
//
// A field whose value has a valid range says so right after it:
//
//       f.Field("_duration", _duration);
//       f.Rule("_duration", FieldRule::Above(0));     // also applies to every number of a list or map
//
// The validator and every load of a scene, template or asset check the rules, so the game refuses what
// `titan validate` refuses. A curve, wherever it is, needs two keys or more at rising times when it has
// any; FieldRule::NotEmpty() also refuses an empty one (or an empty text, list or unset reference).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class Component;
class TemplateAsset;  // a loaded template file (engine/data)

// ---- enums ----
struct EnumEntry {
    std::string_view name;
    int value;
};
// Specialise for each enum a file may hold:
//   template <> struct EnumInfo<HumanType> {
//       static constexpr std::string_view kName = "HumanType";
//       static constexpr EnumEntry kEntries[] = {{"Human", 0}, {"HumanBow", 1}};
//   };
template <typename E>
struct EnumInfo;

template <typename E>
std::string_view EnumName(E value) {
    for (const auto& e : EnumInfo<E>::kEntries) {
        if (e.value == static_cast<int>(value))
            return e.name;
    }
    return {};
}

template <typename E>
bool EnumFromName(std::string_view name, E& out) {
    for (const auto& e : EnumInfo<E>::kEntries) {
        if (e.name == name) {
            out = static_cast<E>(e.value);
            return true;
        }
    }
    return false;
}

// ---- references to templates ----
struct TemplateRef {
    std::string path;  // relative to assets/, e.g. "templates/Human.json"
    std::shared_ptr<const TemplateAsset> resolved;
    explicit operator bool() const { return resolved != nullptr; }
};

// ---- ordered maps ----
// A map that keeps its entries in the order the file lists them.
template <typename K, typename V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    V* Find(const K& key) {
        for (auto& e : entries_) {
            if (e.first == key)
                return &e.second;
        }
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    V& operator[](const K& key) {
        if (V* v = Find(key))
            return *v;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    bool Erase(const K& key) {
        return std::erase_if(entries_, [&](const Entry& e) { return e.first == key; }) > 0;
    }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    std::vector<Entry>& Entries() { return entries_; }

private:
    std::vector<Entry> entries_;
};

class FieldVisitor;

// Type-erased access to a list, a map and a record, so that visitors need no templates.
struct ListAccess {
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t size) = 0;
    virtual void VisitElement(size_t index, FieldVisitor& visitor) = 0;
};

struct MapKeyInfo {
    std::string_view enumName;           // empty for text keys
    std::span<const EnumEntry> entries;  // the enum's values for enum keys
};

struct MapAccess {
    virtual ~MapAccess() = default;
    virtual const MapKeyInfo& Key() const = 0;
    virtual size_t Size() const = 0;
    virtual void Clear() = 0;
    // Key text of entry `index` (for enum keys, the value's name).
    virtual std::string KeyAt(size_t index) const = 0;
    // Adds (or finds) the entry with that key text; false when the text names no value of the enum.
    virtual bool Add(std::string_view key, size_t& index) = 0;
    virtual void VisitValue(size_t index, FieldVisitor& visitor) = 0;
};

struct RecordAccess {
    virtual ~RecordAccess() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

// What a reference field accepts and how to set it.
struct ReferenceSlot {
    enum class Kind { Object, Component, Asset };
    Kind kind;
    std::string_view className;  // the expected class or interface
    virtual ~ReferenceSlot() = default;
    ReferenceSlot(Kind k, std::string_view cls) : kind(k), className(cls) {}
    // Current target, or null.
    virtual EngineObject* Current() const = 0;
    // Sets the target; false when it is not of the expected class (the field is then left unchanged).
    virtual bool Assign(EngineObject* target) = 0;
};

// What a field's value must be (see the top of this file).
struct FieldRule {
    enum class Kind { Range, NotEmpty, Text };
    Kind kind = Kind::Range;
    double min = -1e300;
    double max = 1e300;
    bool minIncluded = true;
    // Kind::Text: empty when the text is acceptable, else what is wrong with it.
    std::string (*checkText)(const std::string& text) = nullptr;

    static FieldRule Above(double min) { return {Kind::Range, min, 1e300, false}; }
    static FieldRule AtLeast(double min) { return {Kind::Range, min, 1e300, true}; }
    static FieldRule Between(double min, double max) { return {Kind::Range, min, max, true}; }
    static FieldRule NotEmpty() { return {Kind::NotEmpty}; }
    static FieldRule Text(std::string (*check)(const std::string&)) {
        FieldRule rule{Kind::Text};
        rule.checkText = check;
        return rule;
    }
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // A rule of the field named just before; only the checking visitor looks at it.
    virtual void Rule(std::string_view /*name*/, const FieldRule& /*rule*/) {}

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, int64_t& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vec2& value) = 0;
    virtual void Field(std::string_view name, Vec3& value) = 0;
    virtual void Field(std::string_view name, Vec4& value) = 0;
    // Stored in files as Euler degrees [x, y, z].
    virtual void Field(std::string_view name, Quat& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, Curve& value) = 0;
    virtual void Field(std::string_view name, TemplateRef& value) = 0;
    // A text that names a scene of the project's scene list (a level's scene): stored as a text, and
    // validation checks that the list has it. Visitors that do not care treat it as any text.
    virtual void SceneNameField(std::string_view name, std::string& value) { Field(name, value); }

    virtual void EnumField(std::string_view name, int& value, std::string_view enumName,
                           std::span<const EnumEntry> entries) = 0;
    virtual void Reference(std::string_view name, ReferenceSlot& slot) = 0;
    virtual void List(std::string_view name, ListAccess& list) = 0;
    virtual void Map(std::string_view name, MapAccess& map) = 0;
    virtual void Record(std::string_view name, RecordAccess& record) = 0;

    // ---- typed front ends ----
    template <typename E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int v = static_cast<int>(value);
        EnumField(name, v, EnumInfo<E>::kName, std::span<const EnumEntry>(EnumInfo<E>::kEntries));
        value = static_cast<E>(v);
    }

    template <typename T>
    void Field(std::string_view name, Handle<T>& handle);

    template <typename T>
    void Field(std::string_view name, std::vector<T>& list);

    template <typename K, typename V>
    void Field(std::string_view name, OrderedMap<K, V>& map);

    // A plain record: any type with a member `void Fields(FieldVisitor&)`.
    template <typename R>
    requires requires(R& r, FieldVisitor& v) { r.Fields(v); }
    void Field(std::string_view name, R& record) {
        struct Access final : RecordAccess {
            R& r;
            explicit Access(R& rr) : r(rr) {}
            void VisitFields(FieldVisitor& v) override { r.Fields(v); }
        } access(record);
        Record(name, access);
    }
};

// ---- template definitions ----

namespace detail {
template <typename T>
constexpr ReferenceSlot::Kind ReferenceKindOf() {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return ReferenceSlot::Kind::Object;
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        return ReferenceSlot::Kind::Asset;
    } else {
        return ReferenceSlot::Kind::Component;
    }
}
}  // namespace detail

template <typename T>
void FieldVisitor::Field(std::string_view name, Handle<T>& handle) {
    struct Slot final : ReferenceSlot {
        Handle<T>& h;
        explicit Slot(Handle<T>& hh) : ReferenceSlot(detail::ReferenceKindOf<T>(), T::kClassName), h(hh) {}
        EngineObject* Current() const override {
            if (!h.Peek())
                return nullptr;
            if constexpr (std::is_base_of_v<EngineObject, T>) {
                return h.Peek();
            } else {
                return dynamic_cast<EngineObject*>(h.Peek());
            }
        }
        bool Assign(EngineObject* target) override {
            if (!target) {
                h.Reset();
                return true;
            }
            T* typed = dynamic_cast<T*>(target);
            if (!typed)
                return false;
            h.Reset(typed);
            return true;
        }
    } slot(handle);
    Reference(name, slot);
}

template <typename T>
void FieldVisitor::Field(std::string_view name, std::vector<T>& list) {
    struct Access final : ListAccess {
        std::vector<T>& l;
        explicit Access(std::vector<T>& ll) : l(ll) {}
        size_t Size() const override { return l.size(); }
        void Resize(size_t size) override { l.resize(size); }
        void VisitElement(size_t index, FieldVisitor& v) override {
            if constexpr (std::is_same_v<T, bool>) {
                bool b = l[index];
                v.Field("", b);
                l[index] = b;
            } else {
                v.Field("", l[index]);
            }
        }
    } access(list);
    List(name, access);
}

template <typename K, typename V>
void FieldVisitor::Field(std::string_view name, OrderedMap<K, V>& map) {
    struct Access final : MapAccess {
        OrderedMap<K, V>& m;
        MapKeyInfo key;
        explicit Access(OrderedMap<K, V>& mm) : m(mm) {
            if constexpr (std::is_enum_v<K>) {
                key.enumName = EnumInfo<K>::kName;
                key.entries = std::span<const EnumEntry>(EnumInfo<K>::kEntries);
            }
        }
        const MapKeyInfo& Key() const override { return key; }
        size_t Size() const override { return m.Size(); }
        void Clear() override { m.Clear(); }
        std::string KeyAt(size_t index) const override {
            const K& k = m.Entries()[index].first;
            if constexpr (std::is_enum_v<K>) {
                return std::string(EnumName(k));
            } else {
                return std::string(k);
            }
        }
        bool Add(std::string_view text, size_t& index) override {
            K k{};
            if constexpr (std::is_enum_v<K>) {
                if (!EnumFromName(text, k))
                    return false;
            } else {
                k = K(text);
            }
            auto& entries = m.Entries();
            for (size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].first == k) {
                    index = i;
                    return true;
                }
            }
            entries.emplace_back(k, V{});
            index = entries.size() - 1;
            return true;
        }
        void VisitValue(size_t index, FieldVisitor& v) override { v.Field("", m.Entries()[index].second); }
    } access(map);
    Map(name, access);
}

}  // namespace engine
