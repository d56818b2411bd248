// A template file, instantiated twice by a scene as a level would (once renamed and moved).

#include "FuzzBuild.h"
#include "FuzzSupport.h"
#include "engine/data/AssetLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();
    // The templates it names are read once; the fuzzed one anew each time.
    static engine::AssetLibrary library(fuzz::AssetsRoot());
    library.ForgetTemplate("templates/Fuzz.json");
    library.AddFile("templates/Fuzz.json", std::string(fuzz::Text(data, size)));
    fuzz::BuildAndDiscard(library, R"({"objects": [
        {"template": "templates/Fuzz.json", "name": "Copy", "transform": {"position": [1, 2, 3]}},
        {"template": "templates/Fuzz.json"}]})");
    return 0;
}
