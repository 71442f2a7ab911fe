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

btDbvtNode* Join(btDbvtNode* first, btDbvtNode* second) {
  btDbvtNode* node = NewNode();
  node->childs[0] = first;
  node->childs[1] = second;
  first->parent = node;
  second->parent = node;
  Merge(first->volume, second->volume, node->volume);
  return node;
}

btDbvtNode* Build(KeyedLeaf* leaves, int count) {
  if (count == 1) return leaves[0].node;
  btVector3 low = leaves[0].centre, high = leaves[0].centre;
  for (int i = 1; i < count; ++i) {
    low.setMin(leaves[i].centre);
    high.setMax(leaves[i].centre);
  }
  const int axis = (high - low).maxAxis();
  const btScalar spread = high[axis] - low[axis];
  // A leaf as long as the spread of the others (a floor under a whole track) would stretch every
  // node on its way down; it hangs here instead, beside the rest.
  int largest = 0;
  for (int i = 1; i < count; ++i) {
    const btScalar length = leaves[i].node->volume.Lengths()[axis];
    const btScalar best = leaves[largest].node->volume.Lengths()[axis];
    if (length > best || (length == best && leaves[i].key < leaves[largest].key)) largest = i;
  }
  // Leaves all centred on one point have no spread: any length would match it, and peeling them
  // off one by one would make a chain as deep as there are leaves; they are halved by key instead.
  if (count > 2 && spread > 0 && leaves[largest].node->volume.Lengths()[axis] >= spread) {
    std::swap(leaves[0], leaves[largest]);
    return Join(leaves[0].node, Build(leaves + 1, count - 1));
  }
  const int half = count / 2;
  std::nth_element(leaves, leaves + half, leaves + count, [axis](const KeyedLeaf& a, const KeyedLeaf& b) {
    if (a.centre[axis] != b.centre[axis]) return a.centre[axis] < b.centre[axis];
    return a.key < b.key;
  });
  return Join(Build(leaves, half), Build(leaves + half, count - half));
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
