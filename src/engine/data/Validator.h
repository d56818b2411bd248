#pragma once
// Checks every file under an assets folder without running any game code: syntax, types, every
// reference resolves to an object, component, template or asset of the class it must have, every class
// name is registered, every listed scene has a file. Register every class first (app::RegisterAllClasses).

#include <functional>
#include <string>
#include <string_view>

#include "engine/data/DataError.h"

namespace engine {

struct ValidationReport {
    DataErrors problems;
    int filesChecked = 0;
    bool Ok() const { return problems.Empty(); }
};

ValidationReport ValidateAssets(const std::string& assetsRoot);

// Other facilities' file formats (animators, texts) plug their own checks in for a folder of assets/;
// without one, files there are checked for JSON syntax only.
using AssetFileCheck = std::function<void(const std::string& relativePath, std::string_view text,
                                          const std::string& fileLabel, DataErrors& problems)>;
void AddAssetFileCheck(std::string folder, AssetFileCheck check);

}  // namespace engine
