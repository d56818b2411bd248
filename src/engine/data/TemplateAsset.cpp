/*
 * Stores a parsed template with its two path forms, using the path relative to the assets folder
 * as the asset's name.
 */
#include "engine/data/TemplateAsset.h"

#include "engine/data/detail/TemplateData.h"

namespace engine {

TemplateAsset::TemplateAsset(std::string path, std::string file,
                             std::shared_ptr<const data::TemplateData> data)
    : path_(std::move(path)), file_(std::move(file)), data_(std::move(data)) {
    SetName(path_);
}

TemplateAsset::~TemplateAsset() = default;

}  // namespace engine
