#pragma once
// A template file (assets/templates/...): one object tree with its components, read once and built as
// many times as game code instantiates it.

#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace engine {

namespace data {
struct TemplateData;  // the parsed file, private to the data layer
}

class TemplateAsset final : public Asset {
    TITAN_CLASS(Template)
public:
    TemplateAsset(std::string path, std::string file, std::shared_ptr<const data::TemplateData> data);
    ~TemplateAsset() override;

    // Relative to the assets folder, as references name it: "templates/Human.json".
    const std::string& Path() const { return path_; }
    // As opened, for messages: "assets/templates/Human.json".
    const std::string& File() const { return file_; }
    const data::TemplateData& Data() const { return *data_; }

private:
    std::string path_;
    std::string file_;
    std::shared_ptr<const data::TemplateData> data_;
};

}  // namespace engine
