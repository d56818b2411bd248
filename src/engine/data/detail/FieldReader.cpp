/*
 * Converts declared fields to and from JSON. A FieldsFn names each field to a FieldVisitor, and
 * the visitor decides what happens: JsonFieldReader looks the name up and stores the value,
 * JsonFieldWriter emits it, and smaller visitors list names, pick one field or clear references.
 * Nested records go back through ReadRecord and WriteRecord, while list and map elements are
 * visited under the empty name, which stands for the node itself. Problems are gathered in the
 * ReadContext with a JSON pointer, and reading carries on past them. CopyFields joins both halves
 * through a shared pointer table.
 */
#include "engine/data/detail/FieldReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/TemplateAsset.h"

namespace engine::data {

// The flag is set even when no error list is attached, so a caller can still tell that the read
// failed. Nothing is thrown; the caller decides whether to go on.
void ReadContext::Error(const std::string& pointer, std::string message) {
    failed = true;
    if (errors)
        errors->Add(file, pointer, std::move(message));
}

namespace {

// Names at most six entries to keep the message short. With eight entries the text ends "e, f,
// ...)"; with exactly six no dots appear.
std::string ExpectedEnum(std::string_view enumName, std::span<const EnumEntry> entries) {
    std::string out = "expected a " + std::string(enumName) + " (";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            out += ", ";
        if (i == 6) {
            out += "...";
            break;
        }
        out += entries[i].name;
    }
    return out + ")";
}

// Compares as double, before any narrowing, because converting an out-of-range double to float is
// undefined. 1e39 is refused here, as the largest float is about 3.4e38.
bool FitsFloat(const Json& j) {
    const double d = j.get<double>();
    return std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Reads one record (node is an object, fields looked up by name) or one element (node is the value,
// looked up with the empty name).
class JsonFieldReader final : public FieldVisitor {
public:
    // Keeps references to the node and the context, so both must outlive the reader. Only the
    // pointer text is its own.
    JsonFieldReader(const Json& node, std::string pointer, ReadContext& context)
        : node_(node), pointer_(std::move(pointer)), ctx_(context) {}

    // Names the visit has asked for, found in the JSON or not. ReadRecord compares the object's
    // keys with this list to find unknown fields.
    std::vector<std::string> seen;

    // As in the other scalar overloads, a missing field or a value of the wrong type leaves the
    // variable as it was, so defaults set beforehand survive.
    void Field(std::string_view name, bool& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            if (!j.is_boolean())
                return Wrong(p, "expected true or false", j);
            value = j.get<bool>();
        });
    }
    void Field(std::string_view name, int& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            int64_t v = 0;
            if (!Integer(j, p, v))
                return;
            // The range is checked in 64 bits before the cast. 3000000000 passes Integer but is
            // reported here instead of wrapping to a negative int.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return Wrong(p, "expected a 32-bit integer", j);
            value = static_cast<int>(v);
        });
    }
    void Field(std::string_view name, int64_t& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            int64_t v = 0;
            if (Integer(j, p, v))
                value = v;
        });
    }
    void Field(std::string_view name, float& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            if (!j.is_number())
                return Wrong(p, "expected a number", j);
            // Checked before get<float>(), which would otherwise have to convert a number that no
            // finite float can hold.
            if (!FitsFloat(j))
                return Wrong(p, "expected a number within the range of a float", j);
            value = j.get<float>();
        });
    }
    void Field(std::string_view name, double& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            if (!j.is_number())
                return Wrong(p, "expected a number", j);
            value = j.get<double>();
        });
    }
    void Field(std::string_view name, std::string& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            if (!j.is_string())
                return Wrong(p, "expected a text", j);
            value = j.get<std::string>();
        });
    }
    // The name is checked only when the context carries a scene list. An empty text is accepted as
    // it stands, and a name missing from the list is reported and not stored.
    void SceneNameField(std::string_view name, std::string& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            if (!j.is_string())
                return Wrong(p, "expected a scene name", j);
            const std::string text = j.get<std::string>();
            if (ctx_.sceneNames && !text.empty() &&
                std::find(ctx_.sceneNames->begin(), ctx_.sceneNames->end(), text) == ctx_.sceneNames->end())
                return ctx_.Error(p, "no scene \"" + text + "\" in the project's scene list");
            value = text;
        });
    }
    void Field(std::string_view name, Vec2& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            // Read into a local array first, so a bad second number cannot leave the vector half
            // changed. The Vec3 and Vec4 overloads do the same.
            float v[2];
            if (Numbers(j, p, v, 2, 2))
                value = Vec2(v[0], v[1]);
        });
    }
    void Field(std::string_view name, Vec3& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            float v[3];
            if (Numbers(j, p, v, 3, 3))
                value = Vec3(v[0], v[1], v[2]);
        });
    }
    void Field(std::string_view name, Vec4& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            float v[4];
            if (Numbers(j, p, v, 4, 4))
                value = Vec4(v[0], v[1], v[2], v[3]);
        });
    }
    void Field(std::string_view name, Quat& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            float v[3];
            // Numbers would refuse a wrong length too, but its message speaks only of a list of 3
            // numbers. This test comes first so the message can name the angles and their unit.
            if (!j.is_array() || j.size() != 3) {
                return Wrong(p, "expected Euler angles in degrees [x, y, z]", j);
            }
            if (Numbers(j, p, v, 3, 3))
                value = math::FromEuler(Vec3(v[0], v[1], v[2]));
        });
    }
    void Field(std::string_view name, Color& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            if (j.is_string()) {
                // ParseHexColor writes to value only once the whole text has parsed, so a bad
                // colour leaves the old one in place.
                if (!ParseHexColor(j.get<std::string>(), value))
                    Wrong(p, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
                return;
            }
            // Alpha starts at 1 and Numbers writes only the elements present, so [0.5, 0.2, 0] is
            // read as an opaque colour.
            float v[4] = {1, 1, 1, 1};
            if (!j.is_array() || j.size() < 3 || j.size() > 4)
                return Wrong(p, "expected a colour [r, g, b, a] or \"#RRGGBBAA\"", j);
            if (Numbers(j, p, v, 3, 4))
                value = Color{v[0], v[1], v[2], v[3]};
        });
    }
    void Field(std::string_view name, Curve& value) override {
        With(name, [&](const Json& j, const std::string& p) { ReadCurve(j, p, value); });
    }
    void Field(std::string_view name, TemplateRef& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            // An explicit null clears the reference, whereas a missing field keeps whatever it
            // held.
            if (j.is_null()) {
                value = TemplateRef{};
                return;
            }
            if (!j.is_string())
                return Wrong(p, "expected a template path", j);
            const std::string path = j.get<std::string>();
            AssetLibrary* lib = Library();
            if (!lib)
                return ctx_.Error(p, "template references cannot be resolved here");
            if (!lib->Exists(path))
                return ctx_.Error(p, "no template file \"" + path + "\"");
            // LoadTemplate needs a list to write to. When the context has none, its details go to
            // this throwaway list and the Error call below still marks the read as failed.
            DataErrors scratch;
            auto t = lib->LoadTemplate(path, ctx_.errors ? *ctx_.errors : scratch);
            if (!t)
                return ctx_.Error(p, "template \"" + path + "\" could not be read");
            // Path and loaded template are set together, after every check has passed, so the two
            // stay in step when a load fails.
            value.path = path;
            value.resolved = t;
        });
    }

    void EnumField(std::string_view name, int& value, std::string_view enumName,
                   std::span<const EnumEntry> entries) override {
        With(name, [&](const Json& j, const std::string& p) {
            // A text must match an entry's name exactly, including case. An unknown name is an
            // error and never falls through to the number branch.
            if (j.is_string()) {
                const std::string text = j.get<std::string>();
                for (const auto& e : entries) {
                    if (e.name == text) {
                        value = e.value;
                        return;
                    }
                }
                return Wrong(p, ExpectedEnum(enumName, entries), j);
            }
            // A number may combine flags, so it need not be one of the named values.
            int64_t v = 0;
            // is_number_integer is tested first so that 2.0, which Integer alone would accept, is
            // refused for an enum. The limits keep the cast to int exact.
            if (j.is_number_integer() && Integer(j, p, v) && v >= std::numeric_limits<int>::min() &&
                v <= std::numeric_limits<int>::max()) {
                value = static_cast<int>(v);
                return;
            }
            Wrong(p, ExpectedEnum(enumName, entries), j);
        });
    }

    void Reference(std::string_view name, ReferenceSlot& slot) override {
        With(name, [&](const Json& j, const std::string& p) { ReadReference(j, p, slot); });
    }

    void List(std::string_view name, ListAccess& list) override {
        With(name, [&](const Json& j, const std::string& p) {
            if (!j.is_array())
                return Wrong(p, "expected a list", j);
            // The list takes the JSON's length before its elements are visited, so old elements
            // past the end go away and each index visited below exists.
            list.Resize(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                // Each element has its own reader, whose node is the element and whose pointer
                // ends in the index, as in "/items/2". A bad element is reported there and the
                // rest are still read.
                JsonFieldReader element(j[i], PointerAppend(p, i), ctx_);
                list.VisitElement(i, element);
            }
        });
    }

    void Map(std::string_view name, MapAccess& map) override {
        With(name, [&](const Json& j, const std::string& p) {
            if (!j.is_object())
                return Wrong(p, "expected an object of keys and values", j);
            // Cleared first, so the map ends up with the JSON's entries alone. Keys are not merged
            // with the old ones, unlike record fields, which keep their value when absent.
            map.Clear();
            for (auto it = j.begin(); it != j.end(); ++it) {
                const std::string ep = PointerAppend(p, it.key());
                size_t index = 0;
                // A refused key is reported along with the allowed enum names and its value is
                // skipped; later keys are still read. When a key is accepted, index tells
                // VisitValue which entry to fill.
                if (!map.Add(it.key(), index)) {
                    ctx_.Error(ep, "unknown key: " + ExpectedEnum(map.Key().enumName, map.Key().entries) +
                                       ", got \"" + it.key() + "\"");
                    continue;
                }
                JsonFieldReader element(it.value(), ep, ctx_);
                map.VisitValue(index, element);
            }
        });
    }

    void Record(std::string_view name, RecordAccess& record) override {
        With(name, [&](const Json& j, const std::string& p) {
            // ReadRecord builds a fresh reader for the nested object, so the nested names have
            // their own seen list and the unknown-field check works level by level.
            ReadRecord(j, p, ctx_, [&](FieldVisitor& v) { record.VisitFields(v); });
        });
    }

private:
    // All lookups pass through here. An empty name hands over the node itself; any other name is
    // looked up as a key, and f does not run when it is absent. A key holding null counts as
    // present, so f must deal with null.
    template <typename F>
    void With(std::string_view name, F&& f) {
        if (name.empty()) {
            f(node_, pointer_);
            return;
        }
        // Noted before the lookup so it marks the field as declared. Bare values return earlier,
        // since they have no name to check.
        seen.emplace_back(name);
        if (!node_.is_object())
            return;
        auto it = node_.find(name);
        if (it == node_.end())
            return;
        f(*it, PointerAppend(pointer_, name));
    }

    void Wrong(const std::string& pointer, const std::string& expected, const Json& got) {
        ctx_.Error(pointer, expected + ", got " + Describe(got));
    }

    // Accepts whole numbers in either notation: 3 and 3.0 both give 3, while 3.5 is reported. On
    // false the error has been recorded, so callers just return.
    bool Integer(const Json& j, const std::string& p, int64_t& out) {
        if (j.is_number_integer()) {
            // Unsigned values above the signed maximum would turn negative in get<int64_t>().
            // 9223372036854775808, one past that maximum, is refused here.
            if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
                Wrong(p, "expected a 64-bit integer", j);
                return false;
            }
            out = j.get<int64_t>();
            return true;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // The bound of 9.0e18 lies below 2^63, about 9.22e18, so the cast cannot overflow. The
            // floor test lets 1e3 through as 1000 and stops 0.5.
            if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e18) {
                out = static_cast<int64_t>(d);
                return true;
            }
        }
        Wrong(p, "expected an integer", j);
        return false;
    }

    // out must have room for max floats. Elements the list does not supply are left alone, which
    // lets a caller preset defaults. After a false return out may be partly filled, so callers
    // copy from it only on success.
    bool Numbers(const Json& j, const std::string& p, float* out, size_t min, size_t max) {
        if (!j.is_array() || j.size() < min || j.size() > max) {
            Wrong(p, "expected a list of " + std::to_string(min) + " numbers", j);
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number() || !FitsFloat(j[i])) {
                // The pointer names the offending element, so a bad y in "/position" is reported
                // at "/position/1".
                Wrong(PointerAppend(p, i), "expected a number", j[i]);
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }

    static bool ParseHexColor(const std::string& text, Color& out) {
        if (text.size() != 7 && text.size() != 9)
            return false;
        if (text[0] != '#')
            return false;
        // The fourth byte starts at 255, so the six-digit form is opaque.
        unsigned v[4] = {0, 0, 0, 255};
        // Steps through the digit pairs after the '#'. Length 7 gives i = 0 to 2, as 3 * 2 + 1 is
        // not below 7; length 9 also reads the alpha pair at i = 3.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const char* begin = text.data() + 1 + i * 2;
            auto [ptr, ec] = std::from_chars(begin, begin + 2, v[i], 16);
            // from_chars stops at the first character that is not a hex digit and still reports
            // success, so "1G" would pass as 1 without the test on ptr.
            if (ec != std::errc() || ptr != begin + 2)
                return false;
        }
        // Maps 0..255 to 0..1, so "#FF8000" becomes about (1, 0.502, 0, 1).
        out = Color{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }

    // Takes either a bare list or an object with a "keys" list, and each entry is a [t, v] point
    // or a keyframe object. The errors that return early leave the old curve in place.
    void ReadCurve(const Json& j, const std::string& p, Curve& value) {
        const Json* keys = &j;
        std::string kp = p;
        if (j.is_object()) {
            auto it = j.find("keys");
            if (it == j.end())
                return Wrong(p, "expected a curve {\"keys\": [...]} or points [[t, v], ...]", j);
            // The curve object itself does not go through ReadRecord, so stray keys are looked for
            // here, whatever the context's strict setting. They mark the read as failed, but the
            // keys are still read.
            for (auto k = j.begin(); k != j.end(); ++k) {
                if (k.key() != "keys")
                    ctx_.Error(PointerAppend(p, k.key()), "unknown curve property \"" + k.key() + "\"");
            }
            // From here on both forms are handled alike. The pointer moves along with the node, so
            // errors in the object form point below "/keys".
            keys = &*it;
            kp = PointerAppend(p, "keys");
        }
        if (!keys->is_array())
            return Wrong(kp, "expected a curve {\"keys\": [...]} or points [[t, v], ...]", *keys);
        std::vector<std::pair<float, float>> points;
        std::vector<Keyframe> frames;
        for (size_t i = 0; i < keys->size(); ++i) {
            const Json& k = (*keys)[i];
            const std::string ip = PointerAppend(kp, i);
            if (k.is_array()) {
                float tv[2];
                if (!Numbers(k, ip, tv, 2, 2))
                    return;
                points.emplace_back(tv[0], tv[1]);
            } else if (k.is_object()) {
                Keyframe f;
                // Tangents left out of the JSON keep the values a new Keyframe starts with.
                ReadRecord(k, ip, ctx_, [&](FieldVisitor& v) {
                    v.Field("time", f.time);
                    v.Field("value", f.value);
                    v.Field("inTangent", f.inTangent);
                    v.Field("outTangent", f.outTangent);
                });
                // ReadRecord passes over missing fields in silence, so the two required ones are
                // checked here. The frame is still added, which lets later entries be checked in
                // the same pass.
                if (!k.contains("time") || !k.contains("value"))
                    ctx_.Error(ip, "a key needs \"time\" and \"value\"");
                frames.push_back(f);
            } else {
                return Wrong(ip, "expected a point [t, v] or a key {\"time\", \"value\", ...}", k);
            }
        }
        // Only the finished lists show a mixture, because each entry is sorted by its own form as
        // it is read.
        if (!points.empty() && !frames.empty())
            return ctx_.Error(kp, "a curve lists either points [t, v] or keys, not both");
        // Points go through Curve::Linear and keyframes are used with their own tangents. An empty
        // list also takes the Linear path, with no points.
        value = frames.empty() ? Curve::Linear(points) : Curve(std::move(frames));
    }

    // The context's own library comes before the current one. The result can be null, which
    // callers must check before resolving a name.
    AssetLibrary* Library() const { return ctx_.assets ? ctx_.assets : AssetLibrary::TryCurrent(); }

    // The order of the cases matters: null fits every kind of slot, then come copied pointers,
    // then asset names. What is left is read as an object path, with or without a component class.
    void ReadReference(const Json& j, const std::string& p, ReferenceSlot& slot) {
        if (j.is_null()) {
            slot.Assign(nullptr);
            return;
        }
        // This form is understood only when the context has a table, as in CopyFields. {"$ref": 2}
        // means the third pointer in it, with no lookup by path or name.
        if (ctx_.refTable && j.is_object() && j.contains("$ref")) {
            const Json& r = j["$ref"];
            if (r.is_number_unsigned() && r.get<size_t>() < ctx_.refTable->size()) {
                // Assign refuses a target whose class does not suit the slot, which can happen
                // when the two sides of a copy declare the same name with different types.
                if (!slot.Assign((*ctx_.refTable)[r.get<size_t>()]))
                    ctx_.Error(p, "copied reference of the wrong class");
            }
            return;
        }
        if (slot.kind == ReferenceSlot::Kind::Asset)
            return ReadAssetReference(j, p, slot);

        std::string path;
        std::string component;
        // A plain text is an object path. The object form can add a class, as in {"object":
        // "Door", "component": "Light"}, to say which component is meant.
        if (j.is_string()) {
            path = j.get<std::string>();
        } else if (j.is_object() && j.contains("object") && j["object"].is_string()) {
            path = j["object"].get<std::string>();
            for (auto k = j.begin(); k != j.end(); ++k) {
                if (k.key() == "component") {
                    if (!k.value().is_string())
                        return Wrong(PointerAppend(p, "component"), "expected a class name", k.value());
                    component = k.value().get<std::string>();
                } else if (k.key() != "object") {
                    ctx_.Error(PointerAppend(p, k.key()), "unknown reference property \"" + k.key() + "\"");
                }
            }
        } else {
            return Wrong(p, "expected an object path or {\"object\": path, \"component\": class}", j);
        }
        // Checked after the shape of the value, so a malformed reference is reported as such even
        // where no objects can be looked up.
        if (!ctx_.objects)
            return ctx_.Error(p, "objects cannot be referenced from here");
        SceneObject* target = ctx_.objects->Find(path);
        if (!target)
            return ctx_.Error(p, "no object at path \"" + path + "\"");
        if (slot.kind == ReferenceSlot::Kind::Object) {
            // An object field takes the object alone. Naming a component is an error here and is
            // not quietly ignored.
            if (!component.empty())
                return ctx_.Error(p,
                                  "expected a reference to an object, got a component of \"" + path + "\"");
            slot.Assign(target);
            return;
        }
        // A component: the named class, or else the first component that is what the field expects.
        bool classFound = false;
        for (const auto& c : target->Components()) {
            // IsA also accepts classes derived from the named one, so naming a base class finds a
            // derived component.
            if (!component.empty() && !ClassRegistry::Global().IsA(c->ClassName(), component))
                continue;
            // Remembers that the named class was there even if Assign then refuses it. That
            // separates "has no such component" from "has one, but the field needs another class"
            // in the messages below.
            classFound = true;
            // A refusal just moves the search on to the next component, so with no class named the
            // first one that fits the field is taken.
            if (slot.Assign(c.get()))
                return;
        }
        if (!component.empty() && !classFound)
            return ctx_.Error(p, "object \"" + path + "\" has no " + component + " component");
        ctx_.Error(p, "expected a reference to a " + std::string(slot.className) + ", object \"" + path +
                          "\" has " + (component.empty() ? "none" : "a " + component + ", which is not one"));
    }

    void ReadAssetReference(const Json& j, const std::string& p, ReferenceSlot& slot) {
        if (!j.is_string())
            return Wrong(p, "expected an asset name", j);
        const std::string name = j.get<std::string>();
        AssetLibrary* lib = Library();
        if (!lib)
            return ctx_.Error(p, "asset references cannot be resolved here");
        // An unknown name is told apart from an asset that exists but fails to load, so each has
        // its own message.
        if (lib->AssetPath(name).empty())
            return ctx_.Error(p, "no asset named \"" + name + "\"");
        DataErrors scratch;
        auto asset = lib->LoadAsset(name, ctx_.errors ? *ctx_.errors : scratch);
        if (!asset)
            return ctx_.Error(p, "asset \"" + name + "\" could not be read");
        // The slot makes the class check. The asset loads whatever its class is, so the message
        // can give both the class wanted and the one found.
        if (!slot.Assign(asset.get())) {
            ctx_.Error(p, "expected a " + std::string(slot.className) + " asset, \"" + name + "\" is a " +
                              std::string(asset->ClassName()));
        }
    }

    const Json& node_;
    std::string pointer_;
    ReadContext& ctx_;
};

// ---------------------------------------------------------------- writing

// The shortest decimal that reads back as the same float, so 0.1f is written 0.1.
Json FloatJson(float f) {
    // JSON has no notation for infinity or NaN, so such values are written as 0.
    if (!std::isfinite(f))
        return Json(0.0);
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, f);
    // Widening 0.1f directly would give 0.10000000149011612. Parsing its shortest text as a double
    // gives 0.1, which is what the JSON then shows.
    double d = 0;
    std::from_chars(buf, ptr, d);
    return Json(d);
}

// The counterpart of the reader's Quat field: it writes [x, y, z] in degrees, rounded to three
// decimals.
Json EulerJson(const Quat& q) {
    const Vec3 e = math::ToEuler(q);
    Json out = Json::array();
    for (int i = 0; i < 3; ++i) {
        // Euler angles are rebuilt from a rotation; clear the float noise so 90 reads as 90.
        float v = std::round(e[i] * 1000.0f) / 1000.0f;
        // Rounding can lift an angle to a full turn: 359.9996 becomes 360 and is then written as
        // 0.
        if (v >= 360.0f)
            v -= 360.0f;
        out.push_back(FloatJson(v));
    }
    return out;
}

// Writes forms that JsonFieldReader reads back. The fields arrive as non-const references because
// both directions share one visitor interface; here they are only read.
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
        // Curves are written as full keyframes, even when they were read from points, so the
        // tangents are kept.
        for (const auto& k : v.Keys()) {
            keys.push_back(Json{{"time", FloatJson(k.time)},
                                {"value", FloatJson(k.value)},
                                {"inTangent", FloatJson(k.inTangent)},
                                {"outTangent", FloatJson(k.outTangent)}});
        }
        Put(n, Json{{"keys", std::move(keys)}});
    }
    void Field(std::string_view n, TemplateRef& v) override {
        // An unset template becomes null, which the reader turns back into an empty TemplateRef.
        Put(n, v.path.empty() ? Json() : Json(v.path));
    }
    void EnumField(std::string_view n, int& v, std::string_view,
                   std::span<const EnumEntry> entries) override {
        for (const auto& e : entries) {
            // The first entry with this value gives the name, so the order of entries decides
            // between two names for one value.
            if (e.value == v)
                return Put(n, Json(std::string(e.name)));
        }
        // No single name fits, as with combined flags: if the entries are 1 and 2, the value 3 is
        // written as the number 3, which the reader accepts.
        Put(n, Json(v));
    }
    void Reference(std::string_view n, ReferenceSlot& slot) override {
        EngineObject* target = slot.Current();
        if (!target)
            return Put(n, Json());
        // Must come before the name and path forms. During a copy the pointer itself is kept, so
        // targets need no findable name or path. The index is that of the entry just added: the
        // first reference gets 0.
        if (ctx_.refTable) {
            ctx_.refTable->push_back(target);
            return Put(n, Json{{"$ref", ctx_.refTable->size() - 1}});
        }
        if (auto* asset = dynamic_cast<Asset*>(target))
            return Put(n, Json(asset->Name()));
        if (auto* object = dynamic_cast<SceneObject*>(target))
            return Put(n, Json(object->Path()));
        // The class name goes with the path because a path leads only to the object; the reader
        // uses the class to choose among its components.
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
            // A new writer per element, so the empty name used for elements replaces this local
            // value and not the whole list.
            JsonFieldWriter w(element, ctx_);
            list.VisitElement(i, w);
            arr.push_back(std::move(element));
        }
        Put(n, std::move(arr));
    }
    void Map(std::string_view n, MapAccess& map) override {
        Json obj = Json::object();
        for (size_t i = 0; i < map.Size(); ++i) {
            Json element;
            JsonFieldWriter w(element, ctx_);
            map.VisitValue(i, w);
            // Keys are written as the text KeyAt gives, which is also what the reader hands to
            // Add.
            obj[map.KeyAt(i)] = std::move(element);
        }
        Put(n, std::move(obj));
    }
    void Record(std::string_view n, RecordAccess& record) override {
        // The nested record shares this context, so references inside it are added to the same
        // table and their indexes stay unique.
        Put(n, WriteRecord([&](FieldVisitor& v) { record.VisitFields(v); }, ctx_));
    }

private:
    // The writing side of With: an empty name makes the value the whole output, and any other name
    // sets one member of an object.
    void Put(std::string_view name, Json value) {
        if (name.empty()) {
            out_ = std::move(value);
        } else {
            // A fresh element starts as null, so it is turned into an object when its first named
            // field arrives.
            if (!out_.is_object())
                out_ = Json::object();
            out_[std::string(name)] = std::move(value);
        }
    }
    Json& out_;
    WriteContext& ctx_;
};

// Collects the declared names without touching anything.
class NameCollector final : public FieldVisitor {
public:
    // In the order the visit declares them. Duplicates are kept.
    std::vector<std::string> names;
    // The empty name marks a bare value, not a field, so it is left out.
    void Note(std::string_view n) {
        if (!n.empty())
            names.emplace_back(n);
    }
    void Field(std::string_view n, bool&) override { Note(n); }
    void Field(std::string_view n, int&) override { Note(n); }
    void Field(std::string_view n, int64_t&) override { Note(n); }
    void Field(std::string_view n, float&) override { Note(n); }
    void Field(std::string_view n, double&) override { Note(n); }
    void Field(std::string_view n, std::string&) override { Note(n); }
    void Field(std::string_view n, Vec2&) override { Note(n); }
    void Field(std::string_view n, Vec3&) override { Note(n); }
    void Field(std::string_view n, Vec4&) override { Note(n); }
    void Field(std::string_view n, Quat&) override { Note(n); }
    void Field(std::string_view n, Color&) override { Note(n); }
    void Field(std::string_view n, Curve&) override { Note(n); }
    void Field(std::string_view n, TemplateRef&) override { Note(n); }
    void EnumField(std::string_view n, int&, std::string_view, std::span<const EnumEntry>) override {
        Note(n);
    }
    void Reference(std::string_view n, ReferenceSlot&) override { Note(n); }
    // Containers and records are noted by name but not entered, so the result covers the top level
    // only.
    void List(std::string_view n, ListAccess&) override { Note(n); }
    void Map(std::string_view n, MapAccess&) override { Note(n); }
    void Record(std::string_view n, RecordAccess&) override { Note(n); }
};

// Passes one named field on to a reader of a bare value; every other field is left alone.
class SingleFieldFilter final : public FieldVisitor {
public:
    // Holds a view of the name and a reference to the inner visitor, so both must outlive the
    // filter.
    SingleFieldFilter(std::string_view field, FieldVisitor& inner) : field_(field), inner_(inner) {}
    // The name is swapped for the empty one, which makes the inner reader use its node directly.
    // With field "speed", a visit to "speed" reads the bare value 5 and needs no {"speed": 5}
    // around it.
    void Field(std::string_view n, bool& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    void Field(std::string_view n, int& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    void Field(std::string_view n, int64_t& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    void Field(std::string_view n, float& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    void Field(std::string_view n, double& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    void Field(std::string_view n, std::string& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    void Field(std::string_view n, Vec2& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    void Field(std::string_view n, Vec3& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    void Field(std::string_view n, Vec4& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    void Field(std::string_view n, Quat& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    void Field(std::string_view n, Color& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    void Field(std::string_view n, Curve& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    void Field(std::string_view n, TemplateRef& v) override {
        if (n == field_)
            inner_.Field("", v);
    }
    // Forwarded as a scene name and not as plain text, so the check against the scene list still
    // applies.
    void SceneNameField(std::string_view n, std::string& v) override {
        if (n == field_)
            inner_.SceneNameField("", v);
    }
    void EnumField(std::string_view n, int& v, std::string_view e,
                   std::span<const EnumEntry> entries) override {
        if (n == field_)
            inner_.EnumField("", v, e, entries);
    }
    void Reference(std::string_view n, ReferenceSlot& s) override {
        if (n == field_)
            inner_.Reference("", s);
    }
    void List(std::string_view n, ListAccess& l) override {
        if (n == field_)
            inner_.List("", l);
    }
    void Map(std::string_view n, MapAccess& m) override {
        if (n == field_)
            inner_.Map("", m);
    }
    // Only the outer name is compared. Fields inside the record are visited by the inner reader,
    // so a nested field that shares the name is not picked.
    void Record(std::string_view n, RecordAccess& r) override {
        if (n == field_)
            inner_.Record("", r);
    }

private:
    std::string_view field_;
    FieldVisitor& inner_;
};

// Sets the references it reaches to null, at any depth of lists, maps and records, and leaves
// plain values as they are.
class ReferenceClearer final : public FieldVisitor {
public:
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, int64_t&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, double&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Vec2&) override {}
    void Field(std::string_view, Vec3&) override {}
    void Field(std::string_view, Vec4&) override {}
    void Field(std::string_view, Quat&) override {}
    void Field(std::string_view, Color&) override {}
    void Field(std::string_view, Curve&) override {}
    // A template reference is not a ReferenceSlot, so it keeps its path and its loaded template.
    void Field(std::string_view, TemplateRef&) override {}
    void EnumField(std::string_view, int&, std::string_view, std::span<const EnumEntry>) override {}
    void Reference(std::string_view, ReferenceSlot& slot) override { slot.Assign(nullptr); }
    void List(std::string_view, ListAccess& list) override {
        // Passes itself on, so references held directly in elements and those inside element
        // records are both reached. The list keeps its length; only the pointers are cleared.
        for (size_t i = 0; i < list.Size(); ++i)
            list.VisitElement(i, *this);
    }
    void Map(std::string_view, MapAccess& map) override {
        for (size_t i = 0; i < map.Size(); ++i)
            map.VisitValue(i, *this);
    }
    void Record(std::string_view, RecordAccess& record) override { record.VisitFields(*this); }
};

}  // namespace

// Works on the live fields that visit exposes. Names play no part, so fields need not be listed.
void ClearReferences(const FieldsFn& visit) {
    ReferenceClearer clearer;
    visit(clearer);
}

// value is the field's own value, not an object around it, and pointer must already lead to it,
// since nothing is appended. A field name that visit does not declare reads nothing and reports
// nothing.
void ReadSingleField(const Json& value, const std::string& pointer, std::string_view field,
                     ReadContext& context, const FieldsFn& visit) {
    JsonFieldReader reader(value, pointer, context);
    SingleFieldFilter filter(field, reader);
    visit(filter);
}

// Only a node that is not an object stops the read. Otherwise every declared field is tried, so
// one pass gathers all the problems, and the good fields are stored even when others fail.
void ReadRecord(const Json& object, const std::string& pointer, ReadContext& context, const FieldsFn& visit,
                std::string_view className) {
    if (!object.is_object()) {
        context.Error(pointer, "expected an object of fields, got " + Describe(object));
        return;
    }
    JsonFieldReader reader(object, pointer, context);
    // Must run before the check below, as it fills reader.seen; without it every key would count
    // as unknown.
    visit(reader);
    if (!context.strict)
        return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Only this object's own keys are compared. Nested records make the same check in their
        // own ReadRecord call, with the same context.
        if (std::find(reader.seen.begin(), reader.seen.end(), it.key()) == reader.seen.end()) {
            std::string message = "unknown field \"" + it.key() + "\"";
            // The class name is optional, and nested records are read without one, so their
            // message gives just the field.
            if (!className.empty())
                message += " of " + std::string(className);
            context.Error(PointerAppend(pointer, it.key()), message);
        }
    }
}

Json WriteRecord(const FieldsFn& visit, WriteContext& context) {
    // Starts as an object so that a record with no fields is written as {} and not as null.
    Json out = Json::object();
    JsonFieldWriter writer(out, context);
    visit(writer);
    return out;
}

// Runs visit for the names alone; the values behind the references are neither read nor changed.
std::vector<std::string> DeclaredFieldNames(const FieldsFn& visit) {
    NameCollector c;
    visit(c);
    return std::move(c.names);
}

}  // namespace engine::data

namespace engine {

// ReadReference treats a null result as "no object at path" and reports it at the field's pointer.
SceneObject* SceneScope::Find(std::string_view path) const {
    return scene_.FindPath(path);
}

// If the text does not parse, no field is touched. Later problems are not rolled back: on false,
// fields that read well already hold their new values.
bool ReadFieldsJson(std::string_view text, const FieldsFn& fields, DataErrors& errors,
                    const FieldReadOptions& options) {
    data::Json doc;
    if (!data::ParseJson(text, options.file, doc, errors))
        return false;
    data::ReadContext ctx;
    ctx.file = options.file;
    ctx.errors = &errors;
    ctx.objects = options.objects;
    ctx.assets = options.assets;
    ctx.strict = options.unknownFieldsAreErrors;
    data::ReadRecord(doc, options.pointer, ctx, fields, options.className);
    // Uses the context's flag and not the error list, because the caller's list may already hold
    // problems from earlier reads.
    return !ctx.failed;
}

// No pointer table is set, so references are written as asset names and object paths that can be
// looked up later. indent goes straight to dump.
std::string WriteFieldsJson(const FieldsFn& fields, int indent) {
    data::WriteContext ctx;
    return data::WriteRecord(fields, ctx).dump(indent);
}

// Copies by way of an in-memory JSON document, so fields are matched by name. A field that only
// one side declares is not copied.
void CopyFields(const FieldsFn& from, const FieldsFn& to) {
    // Holds plain pointers for the length of this call and owns nothing. The targets must stay
    // alive until the read below is done.
    std::vector<EngineObject*> table;
    data::WriteContext wctx;
    wctx.refTable = &table;
    const data::Json doc = data::WriteRecord(from, wctx);
    DataErrors errors;
    data::ReadContext rctx;
    rctx.file = "<copy>";
    rctx.errors = &errors;
    // Has to be the table the writer filled, since each "$ref" in doc is an index into it.
    rctx.refTable = &table;
    data::ReadRecord(doc, "", rctx, to);
    // The caller gets no result, so a field that could not be copied shows up only in the log.
    errors.Log();
}

}  // namespace engine
