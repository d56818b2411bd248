#pragma once
// Private to the data layer: a field visitor for visitors that treat every field alike (collect the
// names, pass one field on, skip them all). Each member of FieldVisitor becomes one call of
// Derived::Visit(name, forward), where forward(other, otherName) makes the same call, with the same
// value, on another visitor under another name. A derived class may still override single members.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace engine::data {

template <typename Derived>
class ForwardingVisitor : public FieldVisitor {
public:
    void Field(std::string_view n, bool& v) override { Value(n, v); }
    void Field(std::string_view n, int& v) override { Value(n, v); }
    void Field(std::string_view n, int64_t& v) override { Value(n, v); }
    void Field(std::string_view n, float& v) override { Value(n, v); }
    void Field(std::string_view n, double& v) override { Value(n, v); }
    void Field(std::string_view n, std::string& v) override { Value(n, v); }
    void Field(std::string_view n, Vec2& v) override { Value(n, v); }
    void Field(std::string_view n, Vec3& v) override { Value(n, v); }
    void Field(std::string_view n, Vec4& v) override { Value(n, v); }
    void Field(std::string_view n, Quat& v) override { Value(n, v); }
    void Field(std::string_view n, Color& v) override { Value(n, v); }
    void Field(std::string_view n, Curve& v) override { Value(n, v); }
    void Field(std::string_view n, TemplateRef& v) override { Value(n, v); }
    void SceneNameField(std::string_view n, std::string& v) override {
        Self().Visit(n, [&](FieldVisitor& to, std::string_view m) { to.SceneNameField(m, v); });
    }
    void EnumField(std::string_view n, int& v, std::string_view e,
                   std::span<const EnumEntry> entries) override {
        Self().Visit(n, [&](FieldVisitor& to, std::string_view m) { to.EnumField(m, v, e, entries); });
    }
    void Reference(std::string_view n, ReferenceSlot& s) override {
        Self().Visit(n, [&](FieldVisitor& to, std::string_view m) { to.Reference(m, s); });
    }
    void List(std::string_view n, ListAccess& l) override {
        Self().Visit(n, [&](FieldVisitor& to, std::string_view m) { to.List(m, l); });
    }
    void Map(std::string_view n, MapAccess& m) override {
        Self().Visit(n, [&](FieldVisitor& to, std::string_view k) { to.Map(k, m); });
    }
    void Record(std::string_view n, RecordAccess& r) override {
        Self().Visit(n, [&](FieldVisitor& to, std::string_view m) { to.Record(m, r); });
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
    template <typename T>
    void Value(std::string_view n, T& v) {
        Self().Visit(n, [&](FieldVisitor& to, std::string_view m) { to.Field(m, v); });
    }
};

}  // namespace engine::data
