// A settings file and a remote-values reply, each read and then asked for every key it holds.

#include "FuzzSupport.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();
    const std::string_view text = fuzz::Text(data, size);

    engine::Settings settings;
    settings.LoadText(text, "fuzz");
    // Reads each key through every getter, whatever type its value has, so the conversions that do
    // not fit are run too.
    for (const std::string& key : settings.Keys()) {
        settings.GetString(key);
        settings.GetInt(key);
        settings.GetDouble(key);
        settings.GetBool(key);
        settings.GetSecret(key);
    }
    settings.Describe();
    // Treats the whole input as one assignment, after the loaded values have been read.
    settings.ApplyAssignment(text);

    engine::RemoteSettings remote;
    if (remote.ApplyJson(text, "fuzz")) {
        // Asked only when the reply was accepted. The names are fixed, so they may be absent from
        // it.
        for (const char* key : {"group_id", "remote_settings_arrived", "a", ""}) {
            remote.GetBool(key);
            remote.GetInt(key);
            remote.GetFloat(key);
            remote.GetString(key);
        }
    }
    return 0;
}
