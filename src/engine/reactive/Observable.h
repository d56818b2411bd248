#pragma once
// Push streams in the manner of reactive extensions, kept to what the framework uses: subjects, observable
// values, where-filters, first-value, and single results. Everything runs on the main thread; notifying is
// synchronous, in subscription order, over a snapshot, so an observer may dispose itself or others while
// being told (a disposed observer is not called again, not even later in the same notification).
//
//   ReactiveProperty<bool> canHide{true};
//   Disposable d = canHide.AsObservable().Where([](bool v) { return v; }).First().Subscribe(OnCanHide);

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reactive/Disposable.h"

namespace engine {

template <typename T>
class Observable {
public:
    using OnNext = std::function<void(const T&)>;
    using OnCompleted = std::function<void()>;
    using SubscribeFn = std::function<Disposable(OnNext, OnCompleted)>;

    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

    // An empty observable completes at once.
    Disposable Subscribe(OnNext onNext, OnCompleted onCompleted = {}) const {
        if (!subscribe_) {
            if (onCompleted)
                onCompleted();
            return {};
        }
        return subscribe_(std::move(onNext), std::move(onCompleted));
    }

    // Only the values for which `predicate` is true.
    Observable Where(std::function<bool(const T&)> predicate) const {
        auto source = subscribe_;
        return Observable([source, predicate](OnNext onNext, OnCompleted onCompleted) {
            return Observable(source).Subscribe(
                [predicate, onNext](const T& v) {
                    if (predicate(v) && onNext)
                        onNext(v);
                },
                std::move(onCompleted));
        });
    }

    // Values turned into something else.
    template <typename F, typename R = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<R> Select(F map) const {
        auto source = subscribe_;
        return Observable<R>([source, map](typename Observable<R>::OnNext onNext,
                                           typename Observable<R>::OnCompleted onCompleted) {
            return Observable(source).Subscribe(
                [map, onNext](const T& v) {
                    if (onNext)
                        onNext(map(v));
                },
                std::move(onCompleted));
        });
    }

    // The first value, then completion; the subscription to the source ends after that value.
    Observable First() const {
        auto source = subscribe_;
        return Observable([source](OnNext onNext, OnCompleted onCompleted) {
            struct State {
                Disposable upstream;
                bool done = false;
            };
            auto state = std::make_shared<State>();
            Disposable upstream = Observable(source).Subscribe(
                [state, onNext, onCompleted](const T& v) {
                    if (state->done)
                        return;
                    state->done = true;
                    state->upstream.Dispose();
                    if (onNext)
                        onNext(v);
                    if (onCompleted)
                        onCompleted();
                },
                [state, onCompleted] {
                    if (state->done)
                        return;
                    state->done = true;
                    if (onCompleted)
                        onCompleted();
                });
            state->upstream = upstream;
            if (state->done)
                upstream.Dispose();  // the value came during Subscribe
            return Disposable([state] { state->upstream.Dispose(); });
        });
    }

private:
    SubscribeFn subscribe_;
};

namespace detail {

// The observers of one source. Held by shared pointer so subscriptions can outlive their source.
template <typename T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
public:
    struct Slot {
        typename Observable<T>::OnNext onNext;
        typename Observable<T>::OnCompleted onCompleted;
        bool alive = true;
    };

    Disposable Add(typename Observable<T>::OnNext onNext, typename Observable<T>::OnCompleted onCompleted) {
        auto slot = std::make_shared<Slot>(Slot{std::move(onNext), std::move(onCompleted), true});
        slots_.push_back(slot);
        std::weak_ptr<ObserverList> self = this->shared_from_this();
        std::weak_ptr<Slot> weakSlot = slot;
        return Disposable([self, weakSlot] {
            auto s = weakSlot.lock();
            if (!s)
                return;
            s->alive = false;
            if (auto list = self.lock())
                std::erase(list->slots_, s);
        });
    }

    void Next(const T& value) {
        const auto snapshot = slots_;
        for (const auto& s : snapshot) {
            if (s->alive && s->onNext)
                s->onNext(value);
        }
    }

    void Complete() {
        auto snapshot = std::move(slots_);
        slots_.clear();
        for (const auto& s : snapshot) {
            if (!s->alive)
                continue;
            s->alive = false;
            if (s->onCompleted)
                s->onCompleted();
        }
    }

    size_t Count() const { return slots_.size(); }

private:
    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace detail

// A source that the owner pushes values into.
template <typename T>
class Subject {
public:
    Subject() : core_(std::make_shared<Core>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) {
        if (!core_->completed)
            core_->observers->Next(value);
    }
    // Ends the stream: observers are told once; later subscribers complete at once.
    void OnCompleted() {
        if (core_->completed)
            return;
        core_->completed = true;
        core_->observers->Complete();
    }
    bool IsCompleted() const { return core_->completed; }
    bool HasObservers() const { return core_->observers->Count() > 0; }

    Disposable Subscribe(typename Observable<T>::OnNext onNext,
                         typename Observable<T>::OnCompleted onCompleted = {}) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }
    Observable<T> AsObservable() const {
        std::weak_ptr<Core> weak = core_;
        return Observable<T>(
            [weak](typename Observable<T>::OnNext onNext, typename Observable<T>::OnCompleted onCompleted) {
                auto core = weak.lock();
                if (!core || core->completed) {
                    if (onCompleted)
                        onCompleted();
                    return Disposable();
                }
                return core->observers->Add(std::move(onNext), std::move(onCompleted));
            });
    }

private:
    struct Core {
        std::shared_ptr<detail::ObserverList<T>> observers = std::make_shared<detail::ObserverList<T>>();
        bool completed = false;
    };
    std::shared_ptr<Core> core_;
};

template <typename T>
class ReactiveProperty;

// A read-only view of an observable value; copies see the same value.
template <typename T>
class ReadOnlyReactiveProperty {
public:
    const T& Value() const { return core_->value; }
    // The subscriber is told the current value at once, then every change.
    Disposable Subscribe(typename Observable<T>::OnNext onNext) const {
        return AsObservable().Subscribe(std::move(onNext));
    }
    Observable<T> AsObservable() const {
        std::weak_ptr<Core> weak = core_;
        return Observable<T>(
            [weak](typename Observable<T>::OnNext onNext, typename Observable<T>::OnCompleted onCompleted) {
                auto core = weak.lock();
                if (!core) {
                    if (onCompleted)
                        onCompleted();
                    return Disposable();
                }
                Disposable d = core->observers->Add(onNext, std::move(onCompleted));
                if (onNext) {
                    const T current = core->value;
                    onNext(current);
                }
                return d;
            });
    }

protected:
    friend class ReactiveProperty<T>;
    struct Core {
        T value;
        std::shared_ptr<detail::ObserverList<T>> observers = std::make_shared<detail::ObserverList<T>>();
    };
    explicit ReadOnlyReactiveProperty(std::shared_ptr<Core> core) : core_(std::move(core)) {}
    std::shared_ptr<Core> core_;
};

// An observable value: setting a different value tells every subscriber.
template <typename T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
    using Base = ReadOnlyReactiveProperty<T>;

public:
    ReactiveProperty() : Base(std::make_shared<typename Base::Core>()) {}
    explicit ReactiveProperty(T initial) : Base(std::make_shared<typename Base::Core>()) {
        this->core_->value = std::move(initial);
    }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    void SetValue(T value) {
        if constexpr (requires(const T& a, const T& b) { a == b; }) {
            if (this->core_->value == value)
                return;
        }
        SetValueAndForceNotify(std::move(value));
    }
    void SetValueAndForceNotify(T value) {
        this->core_->value = std::move(value);
        const T current = this->core_->value;
        this->core_->observers->Next(current);
    }
    ReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }
    ReadOnlyReactiveProperty<T> AsReadOnly() const { return Base(this->core_); }
};

// A result that arrives once: a value, then completion. Copies share it. Subscribing after it arrived
// tells the value at once; completing twice keeps the first value.
template <typename T>
class Single {
public:
    Single() : core_(std::make_shared<Core>()) {}
    static Single Just(T value) {
        Single s;
        s.Complete(std::move(value));
        return s;
    }

    void Complete(T value) {
        if (core_->value)
            return;
        core_->value = std::move(value);
        auto observers = core_->observers;
        const T current = *core_->value;
        observers->Next(current);
        observers->Complete();
    }
    bool IsDone() const { return core_->value.has_value(); }
    const std::optional<T>& Value() const { return core_->value; }

    Disposable Subscribe(typename Observable<T>::OnNext onNext,
                         typename Observable<T>::OnCompleted onCompleted = {}) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }
    Observable<T> AsObservable() const {
        auto core = core_;
        return Observable<T>(
            [core](typename Observable<T>::OnNext onNext, typename Observable<T>::OnCompleted onCompleted) {
                if (core->value) {
                    const T current = *core->value;
                    if (onNext)
                        onNext(current);
                    if (onCompleted)
                        onCompleted();
                    return Disposable();
                }
                return core->observers->Add(std::move(onNext), std::move(onCompleted));
            });
    }

private:
    struct Core {
        std::optional<T> value;
        std::shared_ptr<detail::ObserverList<T>> observers = std::make_shared<detail::ObserverList<T>>();
    };
    std::shared_ptr<Core> core_;
};

}  // namespace engine
