/*
 * Asks the current asset catalogue for an id and narrows the answer to a template, reporting
 * success and failure through the same callback.
 */
#include "framework/ui/panels/AssetsProvider.h"

#include "engine/core/Log.h"
#include "engine/data/AssetCatalog.h"
#include "engine/data/TemplateAsset.h"
#include "engine/reactive/Timer.h"

namespace Zemra::Core::UI {

void AssetsProvider::LoadByGuid(const std::string& guid, Callback callback) {
    engine::AssetCatalog* catalog = engine::AssetCatalog::TryCurrent();
    if (!catalog) {
        engine::log::Error("AssetsProvider: no asset catalogue to load '" + guid + "' from");
        // Still on a later frame, as every answer.
        auto keep = std::make_shared<Callback>(std::move(callback));
        // A zero-length timer puts off the failure, so a caller is not called back from inside its
        // own LoadByGuid call.
        engine::StartTimer(0, [keep] {
            if (*keep)
                (*keep)(false, nullptr);
        });
        return;
    }
    catalog->LoadByGuid(
        guid, [guid, callback = std::move(callback)](bool ok, std::shared_ptr<engine::Asset> asset) {
            // An asset of another type casts to null and is answered as not ok, so an ok answer
            // comes with a template.
            auto loaded = std::dynamic_pointer_cast<const engine::TemplateAsset>(asset);
            if (ok && !loaded)
                engine::log::Error("AssetsProvider: '" + guid + "' is not a template");
            if (callback)
                callback(ok && loaded, loaded);
        });
}

}  // namespace Zemra::Core::UI
