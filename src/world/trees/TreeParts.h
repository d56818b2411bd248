#pragma once
// Markers on a tree's descendants, with no behaviour of their own: a leaf cluster, the crown (the object
// that goes when the tree's health is spent) and the trunk.

#include "engine/core/Component.h"

namespace game {

class Leaf : public engine::Behaviour {
    TITAN_CLASS(Leaf)
};

class Crown : public engine::Behaviour {
    TITAN_CLASS(Crown)
};

class TreeKernel : public engine::Behaviour {
    TITAN_CLASS(TreeKernel)
};

}  // namespace game
