// The bake is kept on disk under the hash of its input; a second load of the same level reads it back.

#include <gtest/gtest.h>

#include <fstream>

#include "NavFixture.h"
#include "engine/core/ClassRegistry.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/Registration.h"

namespace nav_test {
namespace {

using engine::LogLevel;
using engine::NavBuildReport;
using engine::NavCache;
using engine::NavMeshData;
using engine::Vec2;
using engine::Vec3;

// SetUp lays the ground but does not bake, so each test decides when its first bake happens and
// starts with the fixture's fresh, empty cache folder.
class CacheTest : public NavTest {
protected:
    void SetUp() override {
        Ground(Vec3(0), Vec2(30, 30));
        // The first plane ends at z = 15 and this one starts at z = 20, 2 m higher, so the level
        // has two separate pieces of mesh and a cache hit has to bring back both.
        Ground(Vec3(0, 2, 25), Vec2(10, 10));
    }
    std::vector<std::filesystem::path> CacheFiles() const {
        std::vector<std::filesystem::path> out;
        // Entries are not filtered by name, so a leftover temp file would raise the count. Their
        // order is unspecified, so only tests with a single file may pick one by index.
        for (const auto& e : std::filesystem::directory_iterator(cache_.Path()))
            out.push_back(e.path());
        return out;
    }
};

TEST_F(CacheTest, SecondLoadOfTheSameLevelSkipsTheBake) {
    // The counter is shared by the whole process, so tests compare differences and never its
    // absolute value.
    const int bakes = NavMeshData::BakeCount();
    const NavBuildReport first = Bake();
    ASSERT_TRUE(first.ok);
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(NavMeshData::BakeCount(), bakes + 1);
    ASSERT_EQ(CacheFiles().size(), 1u);  // no temp file left behind

    // Cleared so that the message looked for below can only come from the second bake.
    logs_.Clear();
    const NavBuildReport second = Bake();
    ASSERT_TRUE(second.ok);
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.key, first.key);
    EXPECT_EQ(second.tiles, first.tiles);
    EXPECT_EQ(NavMeshData::BakeCount(), bakes + 1);
    EXPECT_TRUE(logs_.Contains(LogLevel::Info, "Nav mesh loaded from cache"));
    // The mesh read back works like the baked one.
    EXPECT_TRUE(engine::NavMesh::SamplePosition(Vec3(3, 0, 3), 0.5f).hit);
    EXPECT_TRUE(engine::NavMesh::SamplePosition(Vec3(0, 2, 25), 0.5f).hit);
}

TEST_F(CacheTest, ChangedGeometryOrSettingsBakeAgain) {
    const NavBuildReport first = Bake();
    Eng().MutableProject().nav.agentRadius = 0.3f;
    const NavBuildReport otherSettings = Bake();
    EXPECT_FALSE(otherSettings.fromCache);
    EXPECT_NE(otherSettings.key, first.key);
    // The radius of 0.3 stays in force here, so the third bake differs from the second in geometry
    // alone, and its key is compared with that one.
    Ground(Vec3(40, 0, 0), Vec2(10, 10));
    const NavBuildReport otherGeometry = Bake();
    EXPECT_FALSE(otherGeometry.fromCache);
    EXPECT_NE(otherGeometry.key, otherSettings.key);
    // Three different keys leave three files: a new bake does not replace the file of an earlier
    // input.
    EXPECT_EQ(CacheFiles().size(), 3u);
}

TEST_F(CacheTest, ACorruptFileIsIgnoredLoggedAndRebuilt) {
    ASSERT_TRUE(Bake().ok);
    const auto file = CacheFiles().at(0);
    // Taken once, while the file is whole. The lambdas below capture it and the path by reference,
    // so both must outlive the loop.
    const auto size = std::filesystem::file_size(file);
    // Each kind of damage: a flipped byte inside a tile, a cut-off end, a foreign file, an empty one.
    const std::vector<std::function<void()>> damages = {
        [&] {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            // Opening with in and out together keeps the contents; out alone would empty the file
            // and repeat the last case.
            f.seekp(static_cast<std::streamoff>(size / 2));
            f.put('\x7f');
        },
        [&] { std::filesystem::resize_file(file, size - 100); },
        [&] { std::ofstream(file, std::ios::binary | std::ios::trunc) << "{\"not\": \"a nav mesh\"}"; },
        [&] { std::ofstream(file, std::ios::binary | std::ios::trunc); },
    };
    // The cases run in one folder and rely on each pass ending with a whole file, which the
    // closing bake of the pass checks.
    for (size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(i);
        damages[i]();
        logs_.Clear();
        const int bakes = NavMeshData::BakeCount();
        const NavBuildReport report = Bake();
        ASSERT_TRUE(report.ok);
        EXPECT_FALSE(report.fromCache);
        EXPECT_EQ(NavMeshData::BakeCount(), bakes + 1);
        EXPECT_TRUE(logs_.Contains(LogLevel::Warning, "Nav mesh cache file ignored and rebuilt"));
        EXPECT_TRUE(engine::NavMesh::SamplePosition(Vec3(3, 0, 3), 0.5f).hit);
        // The rebuilt file is whole again.
        EXPECT_TRUE(Bake().fromCache);
    }
}

TEST_F(CacheTest, AnUnwritableFolderStillBakes) {
    // The folder's parent becomes a plain file on the next line, so no directory can be created
    // under it. The fixture's destructor clears this override.
    NavCache::SetDirectoryOverride(cache_.Path() / "file-in-the-way" / "navmesh");
    std::ofstream(cache_.Path() / "file-in-the-way") << "x";
    const NavBuildReport report = Bake();
    EXPECT_TRUE(report.ok);
    EXPECT_TRUE(logs_.Contains(LogLevel::Warning, "Nav mesh cache"));
}

TEST(NavCacheFolder, FollowsTheXdgCacheHome) {
    NavCache::SetDirectoryOverride(std::nullopt);
    const char* old = std::getenv("XDG_CACHE_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned. From here on `old`
    // only tells whether the variable was set, which an empty string could not.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CACHE_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(NavCache::Directory(), std::filesystem::path("/tmp/xdg-test/titan/navmesh"));
    ::setenv("XDG_CACHE_HOME", "relative/not/allowed", 1);
    // This only pins that a relative value is not used as the base; which folder is taken instead
    // is left open.
    EXPECT_NE(NavCache::Directory(), std::filesystem::path("relative/not/allowed/titan/navmesh"));
    if (old)
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

TEST(NavClasses, AreRegisteredUnderTheirNames) {
    auto& registry = engine::ClassRegistry::Global();
    engine::RegisterCoreClasses(registry);
    engine::RegisterNavClasses(registry);
    for (const char* name : {"NavMeshAgent", "NavMeshObstacle", "NavMeshSurface"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(registry.CreateComponent(name), nullptr);
        EXPECT_TRUE(registry.IsA(name, "Behaviour"));
    }
}

}  // namespace
}  // namespace nav_test
