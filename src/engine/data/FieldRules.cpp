/*
 * Runs a record's field callback through a visitor that notes what each field holds and tests the
 * declared rules against those notes. Field calls store numbers, text or emptiness under the
 * field's name, and a later Rule call looks that name up, so a rule has to come after its field.
 * Curves are tested as they are visited, with no rule needed. Lists, maps and nested records get a
 * checker of their own, whose failures flow back into the outer one.
 */
#include "engine/data/FieldRules.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/data/detail/Json.h"

namespace engine {
namespace {

std::string Number(double v) {
    // Stream output keeps six significant digits and drops trailing zeros, so 0.5 reads "0.5" in a
    // message where std::to_string would give "0.500000".
    std::ostringstream s;
    s << v;
    return s.str();
}

// What a field held, as far as its rules can ask.
struct Seen {
    std::vector<double> numbers;  // the value, or every number of a list or map
    std::string text;
    bool empty = false;  // an empty text, list, map or curve, or an unset reference
};

class RuleChecker final : public FieldVisitor {
public:
    // The file, owner and errors are held by reference and must outlive the checker. The pointer
    // is held by value because nested checkers are handed a freshly built one.
    RuleChecker(const std::string& file, std::string pointer, const std::string& owner, DataErrors& errors)
        : file_(file), pointer_(std::move(pointer)), owner_(owner), errors_(errors) {}

    bool Failed() const { return failed_; }

    void Field(std::string_view name, bool&) override { Touch(name); }
    void Field(std::string_view name, int& v) override { Num(name, v); }
    void Field(std::string_view name, int64_t& v) override { Num(name, static_cast<double>(v)); }
    void Field(std::string_view name, float& v) override { Num(name, v); }
    void Field(std::string_view name, double& v) override { Num(name, v); }
    void Field(std::string_view name, std::string& v) override {
        Seen& s = Touch(name);
        s.text = v;
        s.empty = v.empty();
    }
    void Field(std::string_view name, Vec2&) override { Touch(name); }
    void Field(std::string_view name, Vec3&) override { Touch(name); }
    void Field(std::string_view name, Vec4&) override { Touch(name); }
    void Field(std::string_view name, Quat&) override { Touch(name); }
    void Field(std::string_view name, Color&) override { Touch(name); }
    void Field(std::string_view name, Curve& curve) override {
        Touch(name).empty = curve.Empty();
        const auto& keys = curve.Keys();
        // An empty curve has no shape to test. Whether it may be empty is left to a NotEmpty rule,
        // which reads the flag set above.
        if (keys.empty())
            return;
        // One key is a constant and two at one time divide by a zero span: neither is a movement.
        if (keys.size() < 2)
            Fail(name, "is a curve of one key; a curve needs two or more");
        for (size_t i = 1; i < keys.size(); ++i) {
            // Negated so that equal times and NaN fail as well as falling times: 0, 1, 1 stops at
            // i = 2 and names keys 1 and 2. Only the first bad pair is reported.
            if (!(keys[i].time > keys[i - 1].time)) {
                Fail(name, "is a curve whose keys " + std::to_string(i - 1) + " and " + std::to_string(i) +
                               " are not in rising time order (" + Number(keys[i - 1].time) + ", " +
                               Number(keys[i].time) + ")");
                break;
            }
        }
        // The order test accepts a last key at infinite time and does not look at values or
        // tangents, so finiteness needs a pass of its own.
        for (const Keyframe& k : keys) {
            if (!std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
                !std::isfinite(k.outTangent)) {
                Fail(name, "is a curve with a key that is not a finite number");
                break;
            }
        }
    }
    void Field(std::string_view name, TemplateRef& ref) override {
        Seen& s = Touch(name);
        s.text = ref.path;
        s.empty = ref.path.empty();
    }
    void EnumField(std::string_view name, int&, std::string_view, std::span<const EnumEntry>) override {
        Touch(name);
    }
    void Reference(std::string_view name, ReferenceSlot& slot) override {
        Touch(name).empty = slot.Current() == nullptr;
    }
    void List(std::string_view name, ListAccess& list) override {
        RuleChecker elements(file_, data::PointerAppend(pointer_, name), owner_, errors_);
        for (size_t i = 0; i < list.Size(); ++i) {
            // Set before each visit because an unnamed element is located by index_: a bad curve
            // in the third element is reported at index 2.
            elements.index_ = i;
            list.VisitElement(i, elements);
        }
        Collect(name, elements, list.Size());
    }
    void Map(std::string_view name, MapAccess& map) override {
        RuleChecker values(file_, data::PointerAppend(pointer_, name), owner_, errors_);
        for (size_t i = 0; i < map.Size(); ++i) {
            // Pointer prefers a non-empty key to index_, so a problem in a map value is placed by
            // its key.
            values.key_ = map.KeyAt(i);
            map.VisitValue(i, values);
        }
        Collect(name, values, map.Size());
    }
    void Record(std::string_view name, RecordAccess& record) override {
        // The record's fields and rules stay in this inner checker, so a field inside it may share
        // a name with one outside. Only the failure flag is carried back.
        RuleChecker fields(file_, Pointer(name), owner_, errors_);
        record.VisitFields(fields);
        failed_ = failed_ || fields.failed_;
        // A rule on the record itself finds this blank entry, which counts as not empty.
        Touch(name);
    }

    void Rule(std::string_view name, const FieldRule& rule) override {
        auto it = seen_.find(std::string(name));
        if (it == seen_.end())
            return;  // declared before its field, or for a field of another kind: nothing to check
        const Seen& s = it->second;
        switch (rule.kind) {
            case FieldRule::Kind::Range:
                for (double v : s.numbers) {
                    // With min 0, minIncluded false and max 1e300, a value of 0 is low and the
                    // message reads "must be above 0 (is 0)". NaN needs its own test because it
                    // compares false with both limits. The first bad number ends the loop, so a
                    // list yields one error per rule, placed at the list and not at the element.
                    const bool low = rule.minIncluded ? v < rule.min : v <= rule.min;
                    if (low || v > rule.max || std::isnan(v)) {
                        Fail(name, "must be " + Describe(rule) + " (is " + Number(v) + ")");
                        break;
                    }
                }
                break;
            case FieldRule::Kind::NotEmpty:
                if (s.empty)
                    Fail(name, "must not be empty");
                break;
            case FieldRule::Kind::Text:
                if (rule.checkText) {
                    // The callback returns the reason for refusing the text, or an empty string to
                    // accept it.
                    if (std::string why = rule.checkText(s.text); !why.empty())
                        Fail(name, why);
                }
                break;
        }
    }

private:
    static std::string Describe(const FieldRule& r) {
        // A max of 1e300 or more stands for no upper limit, so only the lower one is worded.
        if (r.max >= 1e300)
            return (r.minIncluded ? "at least " : "above ") + Number(r.min);
        return "from " + Number(r.min) + " to " + Number(r.max);
    }

    // Inside a list or a map the element itself is the field: its pointer is the index or the key.
    std::string Pointer(std::string_view name) const {
        if (!name.empty())
            return data::PointerAppend(pointer_, name);
        if (!key_.empty())
            return data::PointerAppend(pointer_, key_);
        return data::PointerAppend(pointer_, index_);
    }

    Seen& Touch(std::string_view name) {
        // Creates the entry on first use. A named field is then reset, so visiting it again does
        // not add to its old numbers.
        Seen& s = seen_[std::string(name)];
        if (name.empty())
            return s;  // list elements gather in one entry
        s = Seen{};
        return s;
    }
    void Num(std::string_view name, double v) {
        Seen& s = Touch(name);
        s.numbers.push_back(v);
    }
    // Files the gathered element numbers under the container's own name, so a Range rule on a list
    // holding 3 and 8 tests both. Emptiness comes from the size, since elements without numbers
    // leave nothing else to judge by.
    void Collect(std::string_view name, RuleChecker& inner, size_t size) {
        failed_ = failed_ || inner.failed_;
        Seen& s = Touch(name);
        if (auto it = inner.seen_.find(""); it != inner.seen_.end())
            s.numbers = it->second.numbers;
        s.empty = size == 0;
    }
    void Fail(std::string_view name, const std::string& why) {
        failed_ = true;
        errors_.Add(file_, Pointer(name),
                    owner_ + "." + std::string(name.empty() ? "(element)" : name) + " " + why);
    }

    const std::string& file_;
    std::string pointer_;
    const std::string& owner_;
    DataErrors& errors_;
    std::map<std::string, Seen> seen_;
    size_t index_ = 0;
    std::string key_;
    // Kept apart from errors_, which may already hold problems from before this check.
    bool failed_ = false;
};

}  // namespace

bool CheckFieldRules(const FieldsFn& fields, const std::string& file, const std::string& pointer,
                     const std::string& owner, DataErrors& errors) {
    RuleChecker checker(file, pointer, owner, errors);
    fields(checker);
    return !checker.Failed();
}

}  // namespace engine
