/*
 * Runs a fields function over a visitor that keeps the non-empty names in visiting order and
 * ignores the values passed with them, so listing a type's fields changes none of them.
 */
#include "engine/data/detail/FieldReader.h"
#include "engine/data/detail/ForwardingVisitor.h"

namespace engine::data {

namespace {

// Collects the declared names without touching anything.
class NameCollector final : public ForwardingVisitor<NameCollector> {
public:
    std::vector<std::string> names;
    template <typename Forward>
    void Visit(std::string_view name, Forward&&) {
        if (!name.empty())
            names.emplace_back(name);
    }
};

}  // namespace

std::vector<std::string> DeclaredFieldNames(const FieldsFn& visit) {
    NameCollector c;
    visit(c);
    return std::move(c.names);
}

}  // namespace engine::data
