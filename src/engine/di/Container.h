#pragma once
// A small dependency-injection container with explicit registration.
//
//   container.Bind<IStorage>().To<Storage>().AsSingle();
//   container.Bind<IAds, IInitializable>().To<AdsSimulator>().AsCached();
//   container.Bind<bool>().WithId("AutoStartWaiters").FromInstance(false);
//   container.Bind<IWaiter>().To<GeoWaiter>().AsSingle();           // one more entry of a list
//   container.Rebind<IAds>().To<MoPubAds>().AsSingle();              // a later installer replaces
//   container.Bind<ActionCommand::Factory>().AsSingle();             // Factory<T, Args...>
//
// Objects are made with a constructor taking (Container&) when they have one, else the default
// constructor; then `void Inject(Container&)` runs when the class declares it (that is where a class
// resolves what it needs; two objects that need each other while being made are a cycle, an error). Scopes:
// Transient (a new object per resolve, the default), Single (one object per concrete class, shared by
// every binding AsSingle to it), Cached (one object per binding). NonLazy objects are made by Build().
// Build() also calls Initialize() on every object bound to IInitializable, in binding order; Dispose()
// (and the destructor) calls Dispose() on every IDisposable made, in reverse order.
//
// Faults are logged, never thrown: resolving what is not bound gives null with an error; resolving one of
// several bindings gives the last one with a warning; a cycle gives null with an error.
//
// Installers add bindings; the container runs them in the order given, and SortByOrder orders a list by
// Order() (lower first, equal orders keep their places).

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine::di {

class Container;

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class Installer {
public:
    virtual ~Installer() = default;
    virtual int Order() const { return 0; }
    virtual void InstallBindings(Container& container) = 0;
};

void SortByOrder(std::vector<std::shared_ptr<Installer>>& installers);

enum class Scope { Transient, Single, Cached };

namespace detail {

std::string TypeName(std::type_index type);
void LogError(const std::string& text);
void LogWarning(const std::string& text);

struct Binding {
    std::type_index contract = typeid(void);
    std::string id;
    std::type_index concrete = typeid(void);
    Scope scope = Scope::Transient;
    bool nonLazy = false;
    bool rebind = false;
    bool instance = false;  // FromInstance: the same object whatever the scope
    // Makes a new concrete object (as void pointing at the concrete class), or null when impossible.
    std::function<std::shared_ptr<void>(Container&)> make;
    // Turns a concrete object into the contract type (both as void).
    std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)> upcast;
    std::shared_ptr<void> cached;  // Cached scope and instances
    bool resolving = false;
};

template <typename C>
concept HasInject = requires(C& c, Container& container) {
    c.Inject(container);
};

}  // namespace detail

// Makes new objects through the container: Create(args...) builds T with (Container&, args...) when
// that constructor exists, else with (args...), then injects it.
template <typename T, typename... Args>
class Factory {
public:
    explicit Factory(Container& container) : container_(&container) {}
    virtual ~Factory() = default;
    virtual std::shared_ptr<T> Create(Args... args);

protected:
    Container* container_;
};

template <typename... Contracts>
class BindingBuilder {
public:
    BindingBuilder(Container& container, std::vector<std::shared_ptr<detail::Binding>> bindings)
        : container_(container), bindings_(std::move(bindings)) {}
    // A Rebind takes effect once its id is known: at the end of the statement that made it.
    ~BindingBuilder();

    template <typename C>
    BindingBuilder& To();
    template <typename C>
    BindingBuilder& FromInstance(std::shared_ptr<C> instance);
    // A value (a flag, a number, a record) copied into the container.
    template <typename V>
    requires(!std::is_pointer_v<V>) BindingBuilder& FromInstance(V value) {
        return FromInstance(std::make_shared<V>(std::move(value)));
    }
    // The object comes from `method`, called in the binding's scope.
    template <typename C>
    BindingBuilder& FromMethod(std::function<std::shared_ptr<C>(Container&)> method);

    BindingBuilder& AsSingle() { return SetScope(Scope::Single); }
    BindingBuilder& AsCached() { return SetScope(Scope::Cached); }
    BindingBuilder& AsTransient() { return SetScope(Scope::Transient); }
    BindingBuilder& WithId(std::string id);
    BindingBuilder& NonLazy() {
        for (auto& b : bindings_)
            b->nonLazy = true;
        return *this;
    }

private:
    BindingBuilder& SetScope(Scope scope) {
        for (auto& b : bindings_)
            b->scope = scope;
        return *this;
    }
    template <typename C>
    void SetConcrete(std::function<std::shared_ptr<void>(Container&)> make);

    Container& container_;
    std::vector<std::shared_ptr<detail::Binding>> bindings_;
};

class Container {
public:
    explicit Container(Container* parent = nullptr) : parent_(parent) {}
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Adds a binding of each contract (to one shared concrete when given To<C>()).
    template <typename... Contracts>
    BindingBuilder<Contracts...> Bind() {
        return BindingBuilder<Contracts...>(*this, {NewBinding<Contracts>(false)...});
    }
    // Like Bind, and the earlier bindings of each contract with the same id are removed (at the end of the
    // statement, once WithId has been seen).
    template <typename... Contracts>
    BindingBuilder<Contracts...> Rebind() {
        return BindingBuilder<Contracts...>(*this, {NewBinding<Contracts>(true)...});
    }
    template <typename I>
    void Unbind(std::string_view id = {}) {
        RemoveBindings(typeid(I), id, nullptr);
    }

    void Install(Installer& installer) { installer.InstallBindings(*this); }
    void InstallAll(const std::vector<std::shared_ptr<Installer>>& installers) {
        for (const auto& installer : installers)
            if (installer)
                installer->InstallBindings(*this);
    }
    // Makes the NonLazy objects and initialises the IInitializable ones. Running it again only handles
    // bindings added since.
    void Build();
    // Disposes every IDisposable made so far, newest first; once each.
    void Dispose();

    template <typename I>
    bool HasBinding(std::string_view id = {}) const {
        return FindLast(typeid(I), id) != nullptr || (parent_ && parent_->HasBinding<I>(id));
    }
    template <typename I>
    std::shared_ptr<I> Resolve(std::string_view id = {}) {
        return Resolve<I>(id, true);
    }
    // Null without a log line when nothing is bound.
    template <typename I>
    std::shared_ptr<I> TryResolve(std::string_view id = {}) {
        return Resolve<I>(id, false);
    }
    // Every binding of the contract, the parent's first, in binding order.
    template <typename I>
    std::vector<std::shared_ptr<I>> ResolveAll(std::string_view id = {}) {
        std::vector<std::shared_ptr<I>> out;
        if (parent_)
            out = parent_->ResolveAll<I>(id);
        for (const auto& b : Matching(typeid(I), id)) {
            if (auto p = Produce(*b))
                out.push_back(std::static_pointer_cast<I>(p));
        }
        return out;
    }
    // A new object of class C made and injected by this container, bound or not.
    template <typename C, typename... Args>
    std::shared_ptr<C> Instantiate(Args&&... args) {
        std::shared_ptr<C> object;
        if constexpr (std::is_constructible_v<C, Container&, Args...>)
            object = std::make_shared<C>(*this, std::forward<Args>(args)...);
        else
            object = std::make_shared<C>(std::forward<Args>(args)...);
        if constexpr (detail::HasInject<C>)
            object->Inject(*this);
        if constexpr (std::is_base_of_v<IDisposable, C>)
            made_.push_back(std::static_pointer_cast<IDisposable>(object));
        return object;
    }

    Container* Parent() const { return parent_; }

private:
    template <typename... Cs>
    friend class BindingBuilder;

    template <typename I>
    std::shared_ptr<detail::Binding> NewBinding(bool rebind) {
        auto b = std::make_shared<detail::Binding>();
        b->contract = typeid(I);
        b->rebind = rebind;
        if constexpr (!std::is_abstract_v<I> && std::is_class_v<I>) {
            b->concrete = typeid(I);
            b->make = [](Container& c) {
                return std::static_pointer_cast<void>(c.Instantiate<I>());
            };
            b->upcast = [](const std::shared_ptr<void>& p) {
                return p;
            };
        }
        bindings_.push_back(b);
        return b;
    }

    template <typename I>
    std::shared_ptr<I> Resolve(std::string_view id, bool logMissing) {
        const auto matches = Matching(typeid(I), id);
        if (matches.empty()) {
            if (parent_)
                return parent_->Resolve<I>(id, logMissing);
            if (logMissing)
                detail::LogError("DI: nothing is bound to " + detail::TypeName(typeid(I)) +
                                 (id.empty() ? std::string() : " with id '" + std::string(id) + "'"));
            return nullptr;
        }
        if (matches.size() > 1)
            detail::LogWarning("DI: " + std::to_string(matches.size()) + " bindings of " +
                               detail::TypeName(typeid(I)) + "; using the last one");
        return std::static_pointer_cast<I>(Produce(*matches.back()));
    }

    std::vector<std::shared_ptr<detail::Binding>> Matching(std::type_index contract,
                                                           std::string_view id) const;
    const detail::Binding* FindLast(std::type_index contract, std::string_view id) const;
    void RemoveBindings(std::type_index contract, std::string_view id, const detail::Binding* keep);
    // The contract object of a binding in its scope, or null (logged).
    std::shared_ptr<void> Produce(detail::Binding& binding);

    Container* parent_;
    std::vector<std::shared_ptr<detail::Binding>> bindings_;
    std::map<std::type_index, std::shared_ptr<void>> singles_;
    std::vector<std::weak_ptr<IDisposable>> made_;
    std::vector<const void*> initialized_;
    size_t builtUpTo_ = 0;
    bool disposed_ = false;
};

template <typename T, typename... Args>
std::shared_ptr<T> Factory<T, Args...>::Create(Args... args) {
    return container_->template Instantiate<T>(std::forward<Args>(args)...);
}

template <typename... Contracts>
template <typename C>
void BindingBuilder<Contracts...>::SetConcrete(std::function<std::shared_ptr<void>(Container&)> make) {
    size_t i = 0;
    (
        [&] {
            static_assert(std::is_convertible_v<C*, Contracts*>,
                          "the concrete class must implement the contract");
            auto& b = bindings_[i++];
            b->concrete = typeid(C);
            b->make = make;
            b->upcast = [](const std::shared_ptr<void>& p) -> std::shared_ptr<void> {
                std::shared_ptr<Contracts> contract = std::static_pointer_cast<C>(p);
                return std::static_pointer_cast<void>(contract);
            };
        }(),
        ...);
}

template <typename... Contracts>
template <typename C>
BindingBuilder<Contracts...>& BindingBuilder<Contracts...>::To() {
    SetConcrete<C>([](Container& c) { return std::static_pointer_cast<void>(c.Instantiate<C>()); });
    return *this;
}

template <typename... Contracts>
template <typename C>
BindingBuilder<Contracts...>& BindingBuilder<Contracts...>::FromInstance(std::shared_ptr<C> instance) {
    SetConcrete<C>([instance](Container&) { return std::static_pointer_cast<void>(instance); });
    for (auto& b : bindings_)
        b->instance = true;
    return *this;
}

template <typename... Contracts>
template <typename C>
BindingBuilder<Contracts...>& BindingBuilder<Contracts...>::FromMethod(
    std::function<std::shared_ptr<C>(Container&)> method) {
    SetConcrete<C>([method](Container& c) { return std::static_pointer_cast<void>(method(c)); });
    return *this;
}

template <typename... Contracts>
BindingBuilder<Contracts...>& BindingBuilder<Contracts...>::WithId(std::string id) {
    for (auto& b : bindings_)
        b->id = id;
    return *this;
}

template <typename... Contracts>
BindingBuilder<Contracts...>::~BindingBuilder() {
    for (auto& b : bindings_)
        if (b->rebind)
            container_.RemoveBindings(b->contract, b->id, b.get());
}

}  // namespace engine::di
