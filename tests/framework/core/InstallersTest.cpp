// The project context installs its three groups in a fixed order, each sorted by Order; a later installer
// replaces an earlier binding; a missing "CoreLoaderConfigs" leaves the core installers working.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/data/AssetLibrary.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Registration.h"
#include "framework/core/commands/ActionCommand.h"
#include "framework/core/commands/MacroCommandsFactory.h"
#include "framework/core/context/InstallerAsset.h"
#include "framework/core/context/ProjectContext.h"
#include "framework/core/context/TemplateInstaller.h"
#include "framework/core/loader/CoreInstaller.h"
#include "framework/core/loader/CoreLoaderConfigs.h"
#include "framework/core/loader/WaitersController.h"
#include "framework/core/storage/Storage.h"
#include "support/EngineFixture.h"

namespace framework_testing {

using namespace Zemra::Core;

// Every journal installer appends to this one list as it runs, so its order is the order of
// installation. It is a global, so the fixture clears it before each test.
std::vector<std::string> g_journal;

// The single binding the journal installers compete for. Whoever bound it last is the one named in
// `who`.
struct Note {
    std::string who;
};

// Stands for the first group, the installers handed to the context as objects instead of being
// loaded from JSON.
class JournalInstaller : public engine::di::Installer {
public:
    JournalInstaller(std::string name, int order) : m_name(std::move(name)), m_orderValue(order) {}
    int Order() const override { return m_orderValue; }
    void InstallBindings(engine::di::Container& c) override {
        g_journal.push_back(m_name);
        // Rebind replaces the Note left by the installer before it, so resolving Note afterwards
        // shows who ran last.
        c.Rebind<Note>().FromInstance(Note{m_name});
    }

private:
    std::string m_name;
    int m_orderValue;
};

class JournalAssetInstaller : public InstallerAsset {
    TITAN_CLASS(JournalAssetInstaller)
public:
    void InstallBindings(engine::di::Container& c) override {
        // The JSON files give no name, so Name() here is the one the asset was loaded under:
        // "data/Early.json" gives "asset Early".
        g_journal.push_back("asset " + Name());
        c.Rebind<Note>().FromInstance(Note{Name()});
    }
};

// A module's own JSON store, replacing the core one.
class OtherStorage : public Storage {};
// Puts its own class under IStorage, which the core installers bind as well, so the test can see
// which of the two bindings survives.
class StorageModuleInstaller : public InstallerAsset {
    TITAN_CLASS(StorageModuleInstaller)
public:
    void InstallBindings(engine::di::Container& c) override {
        c.Rebind<IStorage>().To<OtherStorage>().AsSingle();
    }
};

class JournalTemplateInstaller : public TemplateInstaller {
    TITAN_CLASS(JournalTemplateInstaller)
public:
    void InstallBindings(engine::di::Container& c) override {
        // Both components sit on one template and bind the same Note, so only the order written to
        // the journal tells them apart.
        g_journal.push_back("template " + std::to_string(m_order));
        c.Rebind<Note>().FromInstance(Note{"template"});
    }
};

class InstallersTest : public testing_support::EngineTest {
protected:
    // The JSON below names its classes as text, so they have to be in the registry before the
    // context loads them. The braces give the name of the base class each one is registered under.
    InstallersTest() {
        auto& registry = engine::ClassRegistry::Global();
        RegisterFrameworkCoreClasses(registry);
        registry.RegisterAsset<JournalAssetInstaller>({InstallerAsset::kClassName});
        registry.RegisterAsset<StorageModuleInstaller>({InstallerAsset::kClassName});
        registry.RegisterComponent<JournalTemplateInstaller>({TemplateInstaller::kClassName});
        g_journal.clear();
        // The two orders, 50 and -200, go against the order in which the first test lists these
        // assets, so a run in list order would show.
        assets.AddFile("data/Late.json", R"({"class": "JournalAssetInstaller", "fields": {"m_order": 50}})");
        assets.AddFile("data/Early.json",
                       R"({"class": "JournalAssetInstaller", "fields": {"m_order": -200}})");
        assets.AddFile("data/StorageModule.json", R"({"class": "StorageModuleInstaller"})");
        // Again the higher order stands first in the file, so the expected "template -9",
        // "template 9" can only come from sorting.
        assets.AddFile("templates/Installers.json", R"({"name": "Installers", "components": [
            {"class": "JournalTemplateInstaller", "fields": {"m_order": 9}},
            {"class": "JournalTemplateInstaller", "fields": {"m_order": -9}}]})");
    }
    // `fields` is spliced in as raw text and must be a complete JSON object. Call this before
    // Install; a test that leaves it out gets the case of missing configs.
    void Configs(const std::string& fields) {
        assets.AddFile("data/CoreLoaderConfigs.json",
                       R"({"class": "CoreLoaderConfigs", "fields": )" + fields + "}");
    }
    // The registration has to come first, because it gives the context the core installers that
    // Install then runs.
    void Install() {
        CoreLoadingInstaller::ProjectContextRegistration(context);
        context.Install();
    }

    // The order of these three members matters: the scene manager takes the library and the
    // context takes the scene manager, so each is built after what it uses and destroyed before
    // it.
    engine::AssetLibrary assets{"/nonexistent-assets"};
    engine::SceneManager scenes{Eng(), assets};
    ProjectContext context{&scenes};
};

// Late (50) and Early (-200) are listed in the wrong order and still run as Early, Late. Early's
// -200 is also below the normal installer's -5, yet it runs after both normal ones, so Order sorts
// only inside a group and never across groups.
TEST_F(InstallersTest, TheGroupsGoNormalAssetTemplateEachByOrder) {
    Configs(R"({"m_installers": ["Late", "Early"], "m_templateInstallers": ["templates/Installers.json"]})");
    context.NormalInstallers().push_back(std::make_shared<JournalInstaller>("normal 5", 5));
    context.NormalInstallers().push_back(std::make_shared<JournalInstaller>("normal -5", -5));
    Install();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"normal -5", "normal 5", "asset Early", "asset Late",
                                                   "template -9", "template 9"}));
    EXPECT_EQ(context.Container().Resolve<Note>()->who, "template") << "the last group installed wins";
    EXPECT_NE(context.Container().Resolve<CoreLoaderConfigs>(), nullptr) << "the configs bind themselves";
    EXPECT_NE(context.Container().Resolve<IWaitersController>(), nullptr) << "made at once";
    EXPECT_EQ(engine::Engine::Current().PersistentScene().FindRoot("Installers") != nullptr, true)
        << "template installers live for the run";
    // The helper has already installed the context once, so this second call must refuse and
    // return false.
    EXPECT_FALSE(context.Install()) << "once";
}

// Only the module's asset is configured here. Its group runs after the core installers, which is
// why its binding of IStorage is the one that stays.
TEST_F(InstallersTest, AModuleInstallerReplacesACoreBinding) {
    Configs(R"({"m_installers": ["StorageModule"]})");
    Install();
    // The cast is the real check: the core Storage would satisfy IStorage too, but it is not an
    // OtherStorage.
    EXPECT_NE(std::dynamic_pointer_cast<OtherStorage>(context.Container().Resolve<IStorage>()), nullptr);
    EXPECT_EQ(logs_.Count(engine::LogLevel::Warning), 0u) << "replaced, not doubled: " << logs_.All();
}

// Configs is not called, so the asset cannot be found. The error is logged and the installation
// goes on, so the core bindings below must still resolve.
TEST_F(InstallersTest, WithoutTheConfigsTheCoreInstallersStillWork) {
    Install();
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "\"CoreLoaderConfigs\" is missing or broken"));
    auto& c = context.Container();
    EXPECT_NE(c.Resolve<IStorage>(), nullptr);
    EXPECT_NE(c.Resolve<Commands::custom::ActionCommand::Factory>(), nullptr);
    auto factory = c.Resolve<Modules::Core::Modules::Scripts::Commands::MacroCommandsFactory>();
    // ASSERT ends the test here, since the next check dereferences the factory.
    ASSERT_NE(factory, nullptr);
    EXPECT_NE(factory->Create(Modules::Core::Modules::Scripts::Commands::MacroCommandType::Parallel),
              nullptr);
    EXPECT_NE(c.Resolve<IWaitersController>()->GetWaitersLoader(), nullptr);
}

}  // namespace framework_testing
