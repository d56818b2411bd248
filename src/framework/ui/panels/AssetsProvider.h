#pragma once
// Loads panel templates by their 32-hex-digit id through the asset catalogue (assets/catalog.json). The
// answer always comes on a later frame.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class TemplateAsset;
}

namespace Zemra::Core::UI {

class AssetsProvider {
public:
    using Callback = std::function<void(bool ok, std::shared_ptr<const engine::TemplateAsset> loaded)>;
    virtual ~AssetsProvider() = default;
    // Not ok for an unknown id, a broken template, an id naming something other than a template, or no
    // catalogue (each logged by the catalogue or here).
    virtual void LoadByGuid(const std::string& guid, Callback callback);
};

}  // namespace Zemra::Core::UI
