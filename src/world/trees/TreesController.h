#pragma once
// The level's trees: a tree leaves the list when it is uprooted, so the level's destroyed-tree count is
// the trees it started with less those still listed.

#include <vector>

#include "engine/core/Handle.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class Tree;

class TreesController : public SceneSingleton<TreesController> {
    TITAN_CLASS(TreesController)
public:
    void DestroyTree(Tree* tree);
    int GetTreesDestroyedCount() const;
    int StartTreesCount() const { return _startTreesCount; }

protected:
    void OnStart() override;

private:
    int _startTreesCount = 0;
    std::vector<engine::Handle<Tree>> _treesList;
};

}  // namespace game
