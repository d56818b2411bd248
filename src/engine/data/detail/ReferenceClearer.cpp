/*
 * Walks the fields of a record and sets each reference it meets to null, passing itself down so
 * that nested ones are reached too.
 */
#include "engine/data/detail/FieldReader.h"
#include "engine/data/detail/ForwardingVisitor.h"

namespace engine::data {

namespace {

// Leaves values alone and empties references, going into lists, maps and records.
class ReferenceClearer final : public ForwardingVisitor<ReferenceClearer> {
public:
    // Plain values end up here, and not calling `forward` is what leaves them untouched.
    template <typename Forward>
    void Visit(std::string_view, Forward&&) {}

    void Reference(std::string_view, ReferenceSlot& slot) override { slot.Assign(nullptr); }
    void List(std::string_view, ListAccess& list) override {
        // Elements are visited in place, so the list keeps its size and holds null references
        // afterwards.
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

void ClearReferences(const FieldsFn& visit) {
    ReferenceClearer clearer;
    visit(clearer);
}

}  // namespace engine::data
