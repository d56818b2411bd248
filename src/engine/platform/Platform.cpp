/*
 * Builds the device services of a run from its settings and keeps the pointer by which other code
 * finds them. The constructor remembers the instance that was current, puts itself in its place,
 * sets the HTTP defaults, hooks the collection of browser openers into the frame schedule and
 * starts the remote settings last. The destructor puts the remembered instance back.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LogText.h"

namespace engine {
namespace {
Platform* g_current = nullptr;

UrlOpener::Mode OpenerMode(const Engine& engine, const Settings& settings) {
    const std::string mode = settings.GetString("open_urls", engine.Headless() ? "record" : "launch");
    if (mode == "launch")
        return UrlOpener::Mode::Launch;
    // A mistyped mode such as "lanch" is logged and then ends in Record, so only the exact text
    // "launch" selects Launch.
    if (mode != "record")
        log::Warning("Platform: unknown open_urls '" + EscapeForLog(mode, 40) + "'; recording addresses");
    return UrlOpener::Mode::Record;
}
}  // namespace

Platform::Platform(Engine& engine, const Settings& settings)
    : settings_(settings),
      id_(PlatformFromSettings(settings)),
      http_(&engine),
      channel_(engine),
      reachability_(settings),
      urls_(OpenerMode(engine, settings)),
      remote_(&engine, &http_),
      previous_(g_current) {
    g_current = this;
    HttpOptions defaults;
    defaults.connectTimeoutSeconds = settings.GetDouble("http.connect_timeout_seconds", 5);
    defaults.totalTimeoutSeconds = settings.GetDouble("http.total_timeout_seconds", 10);
    http_.SetDefaults(defaults);
    // Finished browser openers are collected once a frame, so none stays a zombie.
    reap_ = engine.Schedule(FrameStep::ReapUrlOpeners, [this] { urls_.Reap(); });
    remote_.StartFromSettings(settings);
}

Platform::~Platform() {
    if (g_current == this)
        g_current = previous_;
}

Platform& Platform::Current() {
    if (!g_current) {
        log::Error("Platform: no platform services exist");
        std::abort();
    }
    return *g_current;
}

Platform* Platform::TryCurrent() {
    return g_current;
}

}  // namespace engine
