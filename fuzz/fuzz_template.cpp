// A template file, instantiated twice by a scene as a level would (once renamed and moved).

#include "FuzzBuild.h"
#include "FuzzSupport.h"
#include "engine/data/AssetLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();
    // A fresh library each time: a loaded template is cached by its path.
    engine::AssetLibrary library(fuzz::AssetsRoot());
    library.AddFile("templates/Fuzz.json", std::string(fuzz::Text(data, size)));
    fuzz::BuildAndDiscard(library, R"({"objects": [
        {"template": "templates/Fuzz.json", "name": "Copy", "transform": {"position": [1, 2, 3]}},
        {"template": "templates/Fuzz.json"}]})");
    return 0;
}
