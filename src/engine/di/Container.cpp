/*
 * Turns registered bindings into objects: a lookup by contract and id picks the bindings, and
 * Produce makes or reuses an object according to scope. Build takes the bindings not yet handled
 * in batches, making the non-lazy objects of a batch before initialising any. Constructors and
 * Inject can re-enter the container, so Matching hands out shared copies and Build loops over a
 * snapshot.
 */
#include "engine/di/Container.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::di {

void SortByOrder(std::vector<std::shared_ptr<Installer>>& installers) {
    // A null installer sorts as order 0; InstallAll skips it later.
    std::stable_sort(installers.begin(), installers.end(),
                     [](const std::shared_ptr<Installer>& a, const std::shared_ptr<Installer>& b) {
                         return (a ? a->Order() : 0) < (b ? b->Order() : 0);
                     });
}

namespace detail {

std::string TypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates the name with malloc, hence the free below, which also accepts the
    // null left by a failure.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

void LogError(const std::string& text) {
    log::Error(text);
}

void LogWarning(const std::string& text) {
    log::Warning(text);
}

}  // namespace detail

Container::~Container() {
    // Runs while bindings_ and singles_ still hold their objects, so the weak entries of made_ can
    // still be locked.
    Dispose();
}

std::vector<std::shared_ptr<detail::Binding>> Container::Matching(std::type_index contract,
                                                                  std::string_view id) const {
    std::vector<std::shared_ptr<detail::Binding>> out;
    for (const auto& b : bindings_)
        if (b->contract == contract && b->id == id)
            out.push_back(b);
    return out;
}

const detail::Binding* Container::FindLast(std::type_index contract, std::string_view id) const {
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
        if ((*it)->contract == contract && (*it)->id == id)
            return it->get();
    return nullptr;
}

void Container::RemoveBindings(std::type_index contract, std::string_view id, const detail::Binding* keep) {
    const size_t before = bindings_.size();
    std::erase_if(bindings_, [&](const std::shared_ptr<detail::Binding>& b) {
        return b.get() != keep && b->contract == contract && b->id == id;
    });
    builtUpTo_ = std::min(builtUpTo_, bindings_.size());
    (void)before;
}

std::shared_ptr<void> Container::Produce(detail::Binding& b) {
    if (!b.make) {
        detail::LogError("DI: the binding of " + detail::TypeName(b.contract) +
                         " names no class to make (use To<C>, FromInstance or FromMethod)");
        return nullptr;
    }
    if ((b.instance || b.scope == Scope::Cached) && b.cached)
        return b.cached;
    // Bindings AsSingle to one class share a slot. It holds the concrete pointer, so each binding
    // applies its own upcast.
    if (!b.instance && b.scope == Scope::Single) {
        if (auto it = singles_.find(b.concrete); it != singles_.end() && it->second)
            return b.upcast(it->second);
    }
    // Tested after the stored objects, so a cycle is reported only when nothing is ready to
    // return.
    if (b.resolving) {
        detail::LogError("DI: " + detail::TypeName(b.contract) +
                         " needs itself to be made (a cycle); resolve one side later, when it is used");
        return nullptr;
    }
    // The binding may be removed (a Rebind inside a constructor): keep it alive while it is made.
    auto keep =
        std::find_if(bindings_.begin(), bindings_.end(), [&](const auto& p) { return p.get() == &b; });
    std::shared_ptr<detail::Binding> hold = keep != bindings_.end() ? *keep : nullptr;
    b.resolving = true;
    std::shared_ptr<void> concrete = b.make(*this);
    b.resolving = false;
    if (!concrete) {
        detail::LogError("DI: making " + detail::TypeName(b.contract) + " gave nothing");
        return nullptr;
    }
    if (!b.instance && b.scope == Scope::Single) {
        // The work in make may have filled the slot through another binding to the same class; the
        // first object stored wins.
        auto& slot = singles_[b.concrete];
        if (!slot)
            slot = concrete;
        concrete = slot;
    }
    std::shared_ptr<void> contract = b.upcast(concrete);
    if (b.instance || b.scope == Scope::Cached)
        b.cached = contract;
    return contract;
}

void Container::Build() {
    // Bindings added by the work below are handled in the same call.
    while (builtUpTo_ < bindings_.size()) {
        const size_t from = builtUpTo_;
        const auto pending =
            std::vector<std::shared_ptr<detail::Binding>>(bindings_.begin() + from, bindings_.end());
        // Moved on before anything is made, so a nested Build skips this batch and bindings added
        // meanwhile wait for the next pass. With 3 of 5 bindings handled, the batch is the last 2.
        builtUpTo_ = bindings_.size();
        for (const auto& b : pending)
            if (b->nonLazy)
                Produce(*b);
        for (const auto& b : pending) {
            if (b->contract != std::type_index(typeid(IInitializable)))
                continue;
            auto object = std::static_pointer_cast<IInitializable>(Produce(*b));
            if (!object ||
                std::find(initialized_.begin(), initialized_.end(), object.get()) != initialized_.end())
                continue;
            // Recorded before the call, so a Build started inside Initialize does not initialise
            // the object again.
            initialized_.push_back(object.get());
            object->Initialize();
        }
    }
}

void Container::Dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    // Emptied first, so objects made during disposal cannot disturb the loop.
    auto made = std::move(made_);
    made_.clear();
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (auto object = it->lock())
            object->Dispose();
}

}  // namespace engine::di
