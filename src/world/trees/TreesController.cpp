/*
 * Lists the trees found in the scene at the start and keeps their number, from which the destroyed
 * count is later worked out.
 */
#include "world/trees/TreesController.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "world/trees/Tree.h"

namespace game {

void TreesController::OnStart() {
    _treesList.clear();
    if (Object() && Object()->GetScene()) {
        for (Tree* tree : Object()->GetScene()->FindObjectsOfType<Tree>())
            _treesList.emplace_back(tree);
    }
    _startTreesCount = static_cast<int>(_treesList.size());
}

void TreesController::DestroyTree(Tree* tree) {
    auto it = std::find_if(_treesList.begin(), _treesList.end(),
                           [&](const engine::Handle<Tree>& t) { return t.Peek() == tree; });
    // A tree that is not listed changes nothing, so repeated calls are harmless to the count.
    if (it != _treesList.end())
        _treesList.erase(it);
}

int TreesController::GetTreesDestroyedCount() const {
    // With 10 trees at the start and 7 still listed, this gives 3.
    return _startTreesCount - static_cast<int>(_treesList.size());
}

}  // namespace game
