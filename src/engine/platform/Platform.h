#pragma once
// The device services of one run, made together next to the engine: HTTP, the main-thread channel,
// reachability, the URL opener, remote settings and the platform id, configured from the settings.
// Game and framework code reach them through Platform::Current() (the most recent live one), as they
// reach the engine through Engine::Current().
//
// Settings read here: "platform", "network.reachability", "open_urls" ("launch" or "record"; headless
// runs record by default), "http.connect_timeout_seconds" and "http.total_timeout_seconds" (the HTTP
// client's Defaults()), and the "remote_settings.*" keys of RemoteSettings.

#include <memory>

#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/MainThreadChannel.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

class Engine;

class Platform {
public:
    Platform(Engine& engine, const Settings& settings);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform& Current();
    static Platform* TryCurrent();

    PlatformId Id() const { return id_; }
    void SetId(PlatformId id) { id_ = id; }
    bool IsAndroid() const { return id_ == PlatformId::Android; }
    bool IsIos() const { return id_ == PlatformId::Ios; }

    Http& GetHttp() { return http_; }
    MainThreadChannel& Channel() { return channel_; }
    Reachability& GetReachability() { return reachability_; }
    UrlOpener& Urls() { return urls_; }
    RemoteSettings& Remote() { return remote_; }
    const Settings& GetSettings() const { return settings_; }

private:
    Settings settings_;
    PlatformId id_;
    Http http_;
    MainThreadChannel channel_;
    Reachability reachability_;
    UrlOpener urls_;
    RemoteSettings remote_;
    ScopedConnection reap_;
    Platform* previous_ = nullptr;
};

}  // namespace engine
