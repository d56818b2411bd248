#pragma once
// A subscription or a running timer that can be ended. Copies share one state: Dispose() through any copy
// ends it, once; disposing again, or an empty Disposable, is harmless. Dropping a Disposable does not end
// it (as with reactive extensions); keep it, or put it in a DisposableBag that ends everything it holds
// when it is destroyed.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> dispose)
        : state_(std::make_shared<State>(State{std::move(dispose), false})) {}

    void Dispose() {
        if (!state_ || state_->disposed)
            return;
        state_->disposed = true;
        auto dispose = std::move(state_->dispose);
        state_->dispose = nullptr;
        if (dispose)
            dispose();
    }
    bool IsDisposed() const { return !state_ || state_->disposed; }

private:
    struct State {
        std::function<void()> dispose;
        bool disposed;
    };
    std::shared_ptr<State> state_;
};

class DisposableBag {
public:
    DisposableBag() = default;
    DisposableBag(const DisposableBag&) = delete;
    DisposableBag& operator=(const DisposableBag&) = delete;
    ~DisposableBag() { Dispose(); }

    void Add(Disposable d) { items_.push_back(std::move(d)); }
    DisposableBag& operator+=(Disposable d) {
        Add(std::move(d));
        return *this;
    }
    // Ends everything held and empties the bag; it can be filled again.
    void Dispose() {
        auto items = std::move(items_);
        items_.clear();
        for (auto& d : items)
            d.Dispose();
    }
    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

private:
    std::vector<Disposable> items_;
};

}  // namespace engine
