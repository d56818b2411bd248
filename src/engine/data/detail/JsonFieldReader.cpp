// Reading records from JSON: the visitor that reads each declared field, and the entry points.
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
#include "engine/data/detail/FieldReader.h"
#include "engine/data/detail/SingleFieldFilter.h"

namespace engine::data {

// Fills a record's fields from parsed JSON. The record's visit function declares its fields to a
// JsonFieldReader, which looks each name up in the object, checks the kind and range of the value
// and assigns it; lists, maps and nested records put further readers on the inner values.
// ReadRecord handles a whole object and, when strict, then reports the keys that no field claimed,
// while ReadSingleField handles one value meant for one field. The readers of one run share a
// ReadContext, so an error at any depth marks the whole run as failed, yet the remaining fields
// are still read.
void ReadContext::Error(const std::string& pointer, std::string message) {
    // Set before the list is looked at, so a caller that passes no error list still learns that
    // the read failed.
    failed = true;
    if (errors)
        errors->Add(file, pointer, std::move(message));
}

namespace {

// Builds the message text for a value that is not in the enum. At most six names are written:
// eight entries A to H give "(A, B, C, D, E, F, ...)".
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

// Compares as double, because converting a double beyond the float range to float is undefined.
// 1e39 is refused here, while a tiny value such as 1e-60 passes and simply loses its precision.
bool FitsFloat(const Json& j) {
    const double d = j.get<double>();
    return std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Reads one record (node is an object, fields looked up by name) or one element (node is the value,
// looked up with the empty name).
// Reads one record (node is an object, fields looked up by name) or one element (node is the value,
// looked up with the empty name).
class JsonFieldReader final : public FieldVisitor {
public:
    // The node is kept by reference, so the JSON must outlive the reader.
    JsonFieldReader(const Json& node, std::string pointer, ReadContext& context)
        : node_(node), pointer_(std::move(pointer)), ctx_(context) {}

    // Names the record has declared so far, whether or not the object holds them. ReadRecord
    // compares the object's keys with this list once the visit is over.
    std::vector<std::string> seen;

    // Only a JSON bool is taken; 0, 1 and "true" are errors.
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
            // Integer() only guarantees 64 bits. 3000000000 gets through it and is refused here
            // instead of wrapping to a negative int.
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
    // Reads a text like the string overload, but also checks it against the project's scene list
    // when the context has one. An empty name passes, so a field may name no scene.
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
    // Rotations are written as three Euler angles and turned into a quaternion here; a list of
    // four numbers is refused rather than taken as x, y, z, w.
    void Field(std::string_view name, Quat& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            float v[3];
            // Numbers() would refuse the wrong length too, but its message would not say that
            // angles are expected.
            if (!j.is_array() || j.size() != 3) {
                return Wrong(p, "expected Euler angles in degrees [x, y, z]", j);
            }
            if (Numbers(j, p, v, 3, 3))
                value = math::FromEuler(Vec3(v[0], v[1], v[2]));
        });
    }
    // Accepts a hex text or a list of three or four numbers. The list goes in as written, so its
    // components are not limited to 0..1.
    void Field(std::string_view name, Color& value) override {
        With(name, [&](const Json& j, const std::string& p) {
            if (j.is_string()) {
                if (!ParseHexColor(j.get<std::string>(), value))
                    Wrong(p, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
                return;
            }
            // Alpha starts at 1 and Numbers() writes only the elements present, so [1, 0.5, 0]
            // becomes an opaque colour.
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
    // Null empties the reference. A path is stored only after the template has loaded, so on
    // failure the field keeps its former path and its former template together.
    void Field(std::string_view name, TemplateRef& value) override {
        With(name, [&](const Json& j, const std::string& p) {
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
            // Tested before loading so that a misspelt path gets its own message instead of "could
            // not be read".
            if (!lib->Exists(path))
                return ctx_.Error(p, "no template file \"" + path + "\"");
            DataErrors scratch;
            // Errors inside the template go to the caller's list beside ours; the scratch list
            // only stands in when the caller gave none.
            auto t = lib->LoadTemplate(path, ctx_.errors ? *ctx_.errors : scratch);
            if (!t)
                return ctx_.Error(p, "template \"" + path + "\" could not be read");
            value.path = path;
            // The path and the loaded template are set together, so that neither describes a
            // different template from the other.
            value.resolved = t;
        });
    }

    // A text must equal an entry's name exactly, upper and lower case included.
    void EnumField(std::string_view name, int& value, std::string_view enumName,
                   std::span<const EnumEntry> entries) override {
        With(name, [&](const Json& j, const std::string& p) {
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
            // The kind is tested before Integer() is called, because Integer() would accept 2.0.
            // Here a fractional form falls through to the error that lists the names.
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

    // The list takes the length of the JSON list before anything is read, so former extra elements
    // go and an empty list empties the field. Each element gets its own reader with the index in
    // its pointer, such as "/points/2", and a bad element does not stop the ones after it.
    void List(std::string_view name, ListAccess& list) override {
        With(name, [&](const Json& j, const std::string& p) {
            if (!j.is_array())
                return Wrong(p, "expected a list", j);
            list.Resize(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                JsonFieldReader element(j[i], PointerAppend(p, i), ctx_);
                list.VisitElement(i, element);
            }
        });
    }

    // The JSON object replaces the whole map; entries are not merged with those already there.
    void Map(std::string_view name, MapAccess& map) override {
        With(name, [&](const Json& j, const std::string& p) {
            if (!j.is_object())
                return Wrong(p, "expected an object of keys and values", j);
            map.Clear();
            for (auto it = j.begin(); it != j.end(); ++it) {
                const std::string ep = PointerAppend(p, it.key());
                size_t index = 0;
                // Add refuses a key that is not allowed and otherwise gives the index of the new
                // entry, which VisitValue needs. A refused key is reported and skipped, and the
                // rest are still read.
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

    // Goes back through ReadRecord with the same context, so in strict mode unknown keys are
    // reported inside nested records as well. No class name is passed, so those messages leave it
    // out.
    void Record(std::string_view name, RecordAccess& record) override {
        With(name, [&](const Json& j, const std::string& p) {
            ReadRecord(j, p, ctx_, [&](FieldVisitor& v) { record.VisitFields(v); });
        });
    }

private:
    // The common path of the field methods: finds the value for a name and hands it to `f` with
    // its JSON pointer. A field missing from the object is no error; `f` is not called and the
    // value stays as it was, which is how defaults survive.
    template <typename F>
    void With(std::string_view name, F&& f) {
        // List elements and map values have no name: the node is itself the value, and the pointer
        // already leads to it.
        if (name.empty()) {
            f(node_, pointer_);
            return;
        }
        // Recorded before the lookup, so the list holds the declared names and not just the ones
        // found.
        seen.emplace_back(name);
        if (!node_.is_object())
            return;
        auto it = node_.find(name);
        if (it == node_.end())
            return;
        f(*it, PointerAppend(pointer_, name));
    }

    // Returns nothing, so the lambdas above can report and leave in one statement, `return
    // Wrong(...)`. The message ends with the value found, as in "expected a number, got true".
    void Wrong(const std::string& pointer, const std::string& expected, const Json& got) {
        ctx_.Error(pointer, expected + ", got " + Describe(got));
    }

    // Accepts whole numbers written as floats too, so 3.0 and 1e3 read as 3 and 1000 while 3.5 is
    // an error. Reports the failure itself; callers only have to stop.
    bool Integer(const Json& j, const std::string& p, int64_t& out) {
        if (j.is_number_integer()) {
            // The parser stores non-negative integers as unsigned, so values above the int64_t
            // maximum do arrive here and would turn negative in the conversion below.
            if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
                Wrong(p, "expected a 64-bit integer", j);
                return false;
            }
            out = j.get<int64_t>();
            return true;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // The bound lies a little under 2^63, about 9.22e18, so the cast below cannot
            // overflow.
            if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e18) {
                out = static_cast<int64_t>(d);
                return true;
            }
        }
        Wrong(p, "expected an integer", j);
        return false;
    }

    // Reads a list of `min` to `max` numbers into `out`, which must have room for `max`. Entries
    // beyond the list's length keep what the caller put there. A failure partway leaves `out` half
    // written, so callers use it only when the result is true.
    bool Numbers(const Json& j, const std::string& p, float* out, size_t min, size_t max) {
        if (!j.is_array() || j.size() < min || j.size() > max) {
            Wrong(p, "expected a list of " + std::to_string(min) + " numbers", j);
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number() || !FitsFloat(j[i])) {
                Wrong(PointerAppend(p, i), "expected a number", j[i]);
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }

    // Reads "#RRGGBB" or "#RRGGBBAA", in either letter case. `out` is written only when every pair
    // is valid.
    static bool ParseHexColor(const std::string& text, Color& out) {
        if (text.size() != 7 && text.size() != 9)
            return false;
        if (text[0] != '#')
            return false;
        // Alpha starts at 255, so the form with six digits is opaque.
        unsigned v[4] = {0, 0, 0, 255};
        // Takes one pair a round, starting at characters 1, 3, 5 and 7. "#FF8000" has 7 characters
        // and stops after three pairs, 255, 128 and 0, giving about (1, 0.5, 0, 1).
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const char* begin = text.data() + 1 + i * 2;
            auto [ptr, ec] = std::from_chars(begin, begin + 2, v[i], 16);
            // from_chars stops without an error at the first character that is not a hex digit, so
            // "1G" would read as 1 if the end position were not checked.
            if (ec != std::errc() || ptr != begin + 2)
                return false;
        }
        out = Color{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }

    // Reads a curve from {"keys": [...]} or from the bare list. Items are gathered in local lists
    // and the field is assigned on the last line, so an early return leaves the old curve whole.
    void ReadCurve(const Json& j, const std::string& p, Curve& value) {
        const Json* keys = &j;
        std::string kp = p;
        if (j.is_object()) {
            auto it = j.find("keys");
            if (it == j.end())
                return Wrong(p, "expected a curve {\"keys\": [...]} or points [[t, v], ...]", j);
            for (auto k = j.begin(); k != j.end(); ++k) {
                // Reported whether or not the context is strict, unlike the unknown fields of a
                // record.
                if (k.key() != "keys")
                    ctx_.Error(PointerAppend(p, k.key()), "unknown curve property \"" + k.key() + "\"");
            }
            keys = &*it;
            // Later errors then point into the list, such as "/fade/keys/2", and not at the object
            // around it.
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
                // Numbers() has already reported the bad point.
                if (!Numbers(k, ip, tv, 2, 2))
                    return;
                points.emplace_back(tv[0], tv[1]);
            } else if (k.is_object()) {
                Keyframe f;
                ReadRecord(k, ip, ctx_, [&](FieldVisitor& v) {
                    v.Field("time", f.time);
                    v.Field("value", f.value);
                    v.Field("inTangent", f.inTangent);
                    v.Field("outTangent", f.outTangent);
                });
                // ReadRecord does not mind missing fields, so the two that a key cannot do without
                // are checked here. The tangents are optional and keep the Keyframe defaults.
                if (!k.contains("time") || !k.contains("value"))
                    ctx_.Error(ip, "a key needs \"time\" and \"value\"");
                frames.push_back(f);
            } else {
                return Wrong(ip, "expected a point [t, v] or a key {\"time\", \"value\", ...}", k);
            }
        }
        // Points carry no tangents and keys do, so the two kinds build the curve in different ways
        // and cannot share one list.
        if (!points.empty() && !frames.empty())
            return ctx_.Error(kp, "a curve lists either points [t, v] or keys, not both");
        // An empty list has no frames either and ends up as Curve::Linear with no points.
        value = frames.empty() ? Curve::Linear(points) : Curve(std::move(frames));
    }

    // The library given in the context comes before the current one. The result can be null, so
    // callers check it before use.
    AssetLibrary* Library() const { return ctx_.assets ? ctx_.assets : AssetLibrary::TryCurrent(); }

    // Resolves one reference in a fixed order: null empties the slot, an index into the copy table
    // comes next, then asset names, and last objects and components by path.
    void ReadReference(const Json& j, const std::string& p, ReferenceSlot& slot) {
        if (j.is_null()) {
            slot.Assign(nullptr);
            return;
        }
        // Comes before the asset branch because while copying, both assets and objects are written
        // as indices. Without a table, "$ref" has no special meaning.
        if (ctx_.refTable && j.is_object() && j.contains("$ref")) {
            const Json& r = j["$ref"];
            if (r.is_number_unsigned() && r.get<size_t>() < ctx_.refTable->size()) {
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
        // "Door", "component": "Light"}, to choose among the components of that object.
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
        if (!ctx_.objects)
            return ctx_.Error(p, "objects cannot be referenced from here");
        SceneObject* target = ctx_.objects->Find(path);
        if (!target)
            return ctx_.Error(p, "no object at path \"" + path + "\"");
        // A slot for an object takes the object itself, so naming a component as well is an error
        // and is not ignored.
        if (slot.kind == ReferenceSlot::Kind::Object) {
            if (!component.empty())
                return ctx_.Error(p,
                                  "expected a reference to an object, got a component of \"" + path + "\"");
            slot.Assign(target);
            return;
        }
        // A component: the named class, or else the first component that is what the field expects.
        bool classFound = false;
        // Walks the components in their order on the object and stops at the first one the slot
        // accepts. Assign doubles as the class test: false means the component is not what the
        // field expects, and the search goes on.
        for (const auto& c : target->Components()) {
            // IsA also lets through classes derived from the named one, so naming a base class is
            // enough.
            if (!component.empty() && !ClassRegistry::Global().IsA(c->ClassName(), component))
                continue;
            classFound = true;
            if (slot.Assign(c.get()))
                return;
        }
        // Two failures are kept apart: the object lacks the named class altogether, or it has such
        // a component but the field wants another class.
        if (!component.empty() && !classFound)
            return ctx_.Error(p, "object \"" + path + "\" has no " + component + " component");
        ctx_.Error(p, "expected a reference to a " + std::string(slot.className) + ", object \"" + path +
                          "\" has " + (component.empty() ? "none" : "a " + component + ", which is not one"));
    }

    // Looks an asset up by name and loads it at once. The name is checked before loading, so an
    // unknown name and an unreadable file give different messages.
    void ReadAssetReference(const Json& j, const std::string& p, ReferenceSlot& slot) {
        if (!j.is_string())
            return Wrong(p, "expected an asset name", j);
        const std::string name = j.get<std::string>();
        AssetLibrary* lib = Library();
        if (!lib)
            return ctx_.Error(p, "asset references cannot be resolved here");
        if (lib->AssetPath(name).empty())
            return ctx_.Error(p, "no asset named \"" + name + "\"");
        DataErrors scratch;
        auto asset = lib->LoadAsset(name, ctx_.errors ? *ctx_.errors : scratch);
        if (!asset)
            return ctx_.Error(p, "asset \"" + name + "\" could not be read");
        // The class can be checked only now, since it is the loaded asset that tells what it is.
        if (!slot.Assign(asset.get())) {
            ctx_.Error(p, "expected a " + std::string(slot.className) + " asset, \"" + name + "\" is a " +
                              std::string(asset->ClassName()));
        }
    }

    const Json& node_;
    std::string pointer_;
    // Shared with the readers of inner values, so that their errors end up in the same list and
    // the same failed flag.
    ReadContext& ctx_;
};

}  // namespace

// The reader stands on the value itself and not on an object around it: an override of "speed"
// passes 5, not {"speed": 5}. There is no check for unknown keys at this level, but a record
// inside the value still gets one through ReadRecord.
void ReadSingleField(const Json& value, const std::string& pointer, std::string_view field,
                     ReadContext& context, const FieldsFn& visit) {
    JsonFieldReader reader(value, pointer, context);
    SingleFieldFilter filter(field, reader);
    visit(filter);
}

// `className` serves only the message about unknown fields and may be empty.
void ReadRecord(const Json& object, const std::string& pointer, ReadContext& context, const FieldsFn& visit,
                std::string_view className) {
    if (!object.is_object()) {
        context.Error(pointer, "expected an object of fields, got " + Describe(object));
        return;
    }
    JsonFieldReader reader(object, pointer, context);
    visit(reader);
    // Without strict, unknown keys are passed over in silence.
    if (!context.strict)
        return;
    // Has to follow the visit, which fills `seen`. By now the known fields have been read, so an
    // unknown key fails the read without undoing them.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(reader.seen.begin(), reader.seen.end(), it.key()) == reader.seen.end()) {
            std::string message = "unknown field \"" + it.key() + "\"";
            if (!className.empty())
                message += " of " + std::string(className);
            context.Error(PointerAppend(pointer, it.key()), message);
        }
    }
}

}  // namespace engine::data
