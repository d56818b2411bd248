// A tap script, parsed with the class names of aimed taps checked against the registry.

#include "FuzzSupport.h"
#include "app/TapScript.h"
#include "engine/core/ClassRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();
    std::vector<app::ScriptedTap> taps;
    app::TapScript::Parse(std::string(fuzz::Text(data, size)), "fuzz.taps", taps,
                          &engine::ClassRegistry::Global());
    return 0;
}
