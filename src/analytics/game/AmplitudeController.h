#pragma once
// A slot for a direct Amplitude connection of the game. In this game every operation does nothing: the
// framework's Amplitude back end carries the events.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "flow/RemoteConfig.h"

namespace game {

class AmplitudeController : public engine::Behaviour {
    TITAN_CLASS(AmplitudeController)
public:
    static constexpr const char* PREFS_KEY = "amplitude_available_key";

    void Fields(engine::FieldVisitor& f) override {
        f.Field("_apiKey", _apiKey);
        f.Field("_availableRemote", _availableRemote);
        f.Field("_masterAvailableRemote", _masterAvailableRemote);
    }

    void Initialize() {}
    void LogRevenue(const std::string&, double) {}
    void LogEvent(const std::string&) {}
    template <typename Parameters>
    void LogEvent(const std::string&, const Parameters&) {}
    template <typename V>
    void SetUserProperty(const std::string&, const V&) {}

private:
    // The name of the key's secret in the settings, never the key.
    std::string _apiKey;
    engine::Handle<RemoteConfigBool> _availableRemote;
    engine::Handle<RemoteConfigBool> _masterAvailableRemote;
};

}  // namespace game
