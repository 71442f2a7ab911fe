#include "engine/physics/detail/static_tree.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace engine::detail {
namespace {

// Nodes come from Bullet's aligned allocator, as btDbvt's own do: the tree frees them when it
// removes a leaf or is cleared.
btDbvtNode* NewNode() {
  void* memory = btAlignedAlloc(sizeof(btDbvtNode), 16);
  std::memset(memory, 0, sizeof(btDbvtNode));
  return new (memory) btDbvtNode();
}

btDbvtNode* Build(KeyedLeaf* leaves, int count) {
  if (count == 1) return leaves[0].node;
  btVector3 low = leaves[0].centre, high = leaves[0].centre;
  for (int i = 1; i < count; ++i) {
    low.setMin(leaves[i].centre);
    high.setMax(leaves[i].centre);
  }
  const int axis = (high - low).maxAxis();
  const int half = count / 2;
  std::nth_element(leaves, leaves + half, leaves + count, [axis](const KeyedLeaf& a, const KeyedLeaf& b) {
    if (a.centre[axis] != b.centre[axis]) return a.centre[axis] < b.centre[axis];
    return a.key < b.key;
  });
  btDbvtNode* node = NewNode();
  node->childs[0] = Build(leaves, half);
  node->childs[1] = Build(leaves + half, count - half);
  node->childs[0]->parent = node;
  node->childs[1]->parent = node;
  Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
  return node;
}

void Collect(btDbvtNode* root, std::vector<btDbvtNode*>& leaves) {
  // A tree filled one leaf at a time along a track can be as deep as it has leaves: no recursion.
  std::vector<btDbvtNode*> stack{root};
  while (!stack.empty()) {
    btDbvtNode* node = stack.back();
    stack.pop_back();
    if (node->isleaf()) {
      leaves.push_back(node);
      continue;
    }
    stack.push_back(node->childs[1]);
    stack.push_back(node->childs[0]);
    btAlignedFree(node);
  }
}

}  // namespace

btDbvtNode* MakeLeaf(const btDbvtVolume& volume, void* data) {
  btDbvtNode* leaf = NewNode();
  leaf->volume = volume;
  leaf->parent = nullptr;
  leaf->data = data;
  leaf->childs[1] = nullptr;
  return leaf;
}

std::vector<btDbvtNode*> TakeLeaves(btDbvt& tree) {
  std::vector<btDbvtNode*> leaves;
  leaves.reserve(static_cast<size_t>(tree.m_leaves));
  if (tree.m_root) Collect(tree.m_root, leaves);
  tree.m_root = nullptr;
  tree.m_leaves = 0;
  return leaves;
}

btDbvtNode* BuildBalanced(KeyedLeaf* leaves, int count) {
  if (count == 0) return nullptr;
  btDbvtNode* root = Build(leaves, count);
  root->parent = nullptr;
  return root;
}

}  // namespace engine::detail
