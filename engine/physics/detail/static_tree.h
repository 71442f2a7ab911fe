// Private to engine/physics: builds Bullet's tree of resting proxies whole, balanced, in one pass,
// instead of inserting a level's thousands of colliders one at a time.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <vector>

namespace engine::detail {

/// Replaces `tree`'s inner nodes by a balanced hierarchy over its leaves and `added` (leaf nodes
/// made by MakeLeaf). The shape depends only on the leaves' boxes and their keys, never on the order
/// they come in: each split is at the median of the longest axis of the leaves' centres, equal
/// centres ordered by key. `keyOf` gives a leaf's key (distinct per leaf).
template <typename KeyOf>
void RebuildBalanced(btDbvt& tree, std::vector<btDbvtNode*> added, KeyOf keyOf);

/// A leaf node for `data`, not yet in any tree; RebuildBalanced puts it in one.
btDbvtNode* MakeLeaf(const btDbvtVolume& volume, void* data);

/// The tree's leaves, depth first; its inner nodes are freed and the tree left empty.
std::vector<btDbvtNode*> TakeLeaves(btDbvt& tree);

struct KeyedLeaf {
  btVector3 centre;
  unsigned long long key;
  btDbvtNode* node;
};

/// The balanced hierarchy over `leaves` (reordered in place); its root has no parent.
btDbvtNode* BuildBalanced(KeyedLeaf* leaves, int count);

template <typename KeyOf>
void RebuildBalanced(btDbvt& tree, std::vector<btDbvtNode*> added, KeyOf keyOf) {
  std::vector<btDbvtNode*> leaves = TakeLeaves(tree);
  leaves.insert(leaves.end(), added.begin(), added.end());
  std::vector<KeyedLeaf> keyed;
  keyed.reserve(leaves.size());
  for (btDbvtNode* leaf : leaves) keyed.push_back({leaf->volume.Center(), keyOf(leaf), leaf});
  tree.m_root = BuildBalanced(keyed.data(), static_cast<int>(keyed.size()));
  tree.m_leaves = static_cast<int>(keyed.size());
}

}  // namespace engine::detail
