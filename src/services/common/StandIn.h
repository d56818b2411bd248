#pragma once
// What every stand-in for an outside SDK shares: the settings that script it, and the way its answers
// reach the game (through the main-thread channel, on a later frame, as a real SDK's callbacks do).

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Settings;
}

namespace services {

// The platform's settings when there is a platform, else the process-wide ones.
const engine::Settings& StandInSettings();

// Runs `work` on the main thread through the platform's channel, `frames` frames from now (1 or more).
// Without a platform nothing can be delivered: the drop is logged with `what`.
void PostAfterFrames(int frames, std::function<void()> work, std::string_view what);

// The process-wide instance of a stand-in, made on first use. Reset() forgets it (tests start afresh);
// work a stand-in left pending holds a weak_ptr from Slot() and finds nothing after a reset.
// A stand-in derives from StandInSingleton<Itself> and befriends it (its constructor stays private).
template <typename T>
class StandInSingleton {
public:
    static T& Instance() {
        auto& instance = Slot();
        if (!instance)
            instance.reset(new T());
        return *instance;
    }
    static void Reset() { Slot().reset(); }

protected:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

}  // namespace services
