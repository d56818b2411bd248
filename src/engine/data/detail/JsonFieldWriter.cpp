// Writing records to JSON: the visitor that writes each declared field, and the entry point.
#include <charconv>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/detail/FieldReader.h"

namespace engine::data {

namespace {

// The shortest decimal that reads back as the same float, so 0.1f is written 0.1.
Json FloatJson(float f) {
    // JSON has no number for infinity or NaN, so both are written as 0.0 and read back as plain
    // zero.
    if (!std::isfinite(f))
        return Json(0.0);
    char buf[32];
    // Widening 0.1f straight to double would give 0.10000000149011612. Going through text gives
    // "0.1", and parsing that as a double gives the double that prints as 0.1. The shortest form
    // of a float fits well within 32 characters, so `ec` is left unchecked.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, ptr, d);
    return Json(d);
}

Json EulerJson(const Quat& q) {
    const Vec3 e = math::ToEuler(q);
    Json out = Json::array();
    for (int i = 0; i < 3; ++i) {
        // Euler angles are rebuilt from a rotation; clear the float noise so 90 reads as 90.
        float v = std::round(e[i] * 1000.0f) / 1000.0f;
        // Rounding can lift an angle onto the full turn: 359.9997 becomes 360000 thousandths, so
        // 360.0, and is written as 0.
        if (v >= 360.0f)
            v -= 360.0f;
        out.push_back(FloatJson(v));
    }
    return out;
}

// Writes into a Json owned by the caller, which must outlive the visitor. Nested values get a
// writer of their own but share the context, so references at any depth land in one table.
class JsonFieldWriter final : public FieldVisitor {
public:
    JsonFieldWriter(Json& out, WriteContext& context) : out_(out), ctx_(context) {}

    void Field(std::string_view n, bool& v) override { Put(n, Json(v)); }
    void Field(std::string_view n, int& v) override { Put(n, Json(v)); }
    void Field(std::string_view n, int64_t& v) override { Put(n, Json(v)); }
    void Field(std::string_view n, float& v) override { Put(n, FloatJson(v)); }
    void Field(std::string_view n, double& v) override { Put(n, std::isfinite(v) ? Json(v) : Json(0.0)); }
    void Field(std::string_view n, std::string& v) override { Put(n, Json(v)); }
    void Field(std::string_view n, Vec2& v) override {
        Put(n, Json::array({FloatJson(v.x), FloatJson(v.y)}));
    }
    void Field(std::string_view n, Vec3& v) override {
        Put(n, Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}));
    }
    void Field(std::string_view n, Vec4& v) override {
        Put(n, Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z), FloatJson(v.w)}));
    }
    void Field(std::string_view n, Quat& v) override { Put(n, EulerJson(v)); }
    void Field(std::string_view n, Color& v) override {
        Put(n, Json::array({FloatJson(v.r), FloatJson(v.g), FloatJson(v.b), FloatJson(v.a)}));
    }
    void Field(std::string_view n, Curve& v) override {
        Json keys = Json::array();
        for (const auto& k : v.Keys()) {
            keys.push_back(Json{{"time", FloatJson(k.time)},
                                {"value", FloatJson(k.value)},
                                {"inTangent", FloatJson(k.inTangent)},
                                {"outTangent", FloatJson(k.outTangent)}});
        }
        Put(n, Json{{"keys", std::move(keys)}});
    }
    void Field(std::string_view n, TemplateRef& v) override {
        Put(n, v.path.empty() ? Json() : Json(v.path));
    }
    // The first entry with the value gives the name; a value that no entry lists is written as its
    // number, so it isn't lost.
    void EnumField(std::string_view n, int& v, std::string_view,
                   std::span<const EnumEntry> entries) override {
        for (const auto& e : entries) {
            if (e.value == v)
                return Put(n, Json(std::string(e.name)));
        }
        Put(n, Json(v));
    }
    void Reference(std::string_view n, ReferenceSlot& slot) override {
        EngineObject* target = slot.Current();
        if (!target)
            return Put(n, Json());
        // With a table, a target of any type is written as its position there: the first reference
        // gives {"$ref": 0}, the next {"$ref": 1}. A target met twice is stored twice. This must
        // come before the type tests below, which serve only writing without a table.
        if (ctx_.refTable) {
            ctx_.refTable->push_back(target);
            return Put(n, Json{{"$ref", ctx_.refTable->size() - 1}});
        }
        if (auto* asset = dynamic_cast<Asset*>(target))
            return Put(n, Json(asset->Name()));
        if (auto* object = dynamic_cast<SceneObject*>(target))
            return Put(n, Json(object->Path()));
        // A component has no path of its own, so it is named by its object's path and its class;
        // one that is on no object gets an empty path.
        if (auto* component = dynamic_cast<Component*>(target)) {
            const std::string path = component->Object() ? component->Object()->Path() : std::string();
            return Put(n, Json{{"object", path}, {"component", std::string(component->ClassName())}});
        }
        Put(n, Json());
    }
    void List(std::string_view n, ListAccess& list) override {
        Json arr = Json::array();
        for (size_t i = 0; i < list.Size(); ++i) {
            Json element;
            JsonFieldWriter w(element, ctx_);
            list.VisitElement(i, w);
            arr.push_back(std::move(element));
        }
        Put(n, std::move(arr));
    }
    // Entries that share a key collapse into one, and the last visited wins.
    void Map(std::string_view n, MapAccess& map) override {
        Json obj = Json::object();
        for (size_t i = 0; i < map.Size(); ++i) {
            Json element;
            JsonFieldWriter w(element, ctx_);
            map.VisitValue(i, w);
            obj[map.KeyAt(i)] = std::move(element);
        }
        Put(n, std::move(obj));
    }
    void Record(std::string_view n, RecordAccess& record) override {
        Put(n, WriteRecord([&](FieldVisitor& v) { record.VisitFields(v); }, ctx_));
    }

private:
    // An empty name means a bare value, such as a list element, and replaces the whole output. A
    // named value turns a non-object output into an object first, dropping what it held.
    void Put(std::string_view name, Json value) {
        if (name.empty()) {
            out_ = std::move(value);
        } else {
            if (!out_.is_object())
                out_ = Json::object();
            out_[std::string(name)] = std::move(value);
        }
    }
    Json& out_;
    WriteContext& ctx_;
};

}  // namespace

// Starting from an empty object makes a record without fields come out as {} and not null.
Json WriteRecord(const FieldsFn& visit, WriteContext& context) {
    Json out = Json::object();
    JsonFieldWriter writer(out, context);
    visit(writer);
    return out;
}

}  // namespace engine::data
