#pragma once
// An installer that is a data record (assets/data/**/<Name>.json, {"class": ..., "fields": ...}): the
// asset-installer group of the project context. A module makes its installer one of these, registers the
// class (ClassRegistry::RegisterAsset<T>({InstallerAsset::kClassName})) and lists the record's name in
// "CoreLoaderConfigs" ("m_installers"); `titan validate` checks the names.

#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/di/Container.h"

namespace Zemra::Core {

class InstallerAsset : public engine::Asset, public engine::di::Installer {
    TITAN_INTERFACE(InstallerAsset)
public:
    std::string_view ClassName() const override { return kClassName; }
    void Fields(engine::FieldVisitor& f) override { f.Field("m_order", m_order); }
    int Order() const override { return m_order; }

protected:
    int m_order = 0;
};

}  // namespace Zemra::Core
