// A scene file: parsed and built (objects, components, references, templates, field rules), then
// thrown away without running any game code.

#include "FuzzBuild.h"
#include "FuzzSupport.h"
#include "engine/data/AssetLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::AssetLibrary library(fuzz::AssetsRoot());
    fuzz::BuildAndDiscard(library, fuzz::Text(data, size));
    return 0;
}
