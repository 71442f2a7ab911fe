// The balanced build of the resting tree stays shallow whatever the leaves: spread along a track,
// with one long floor among them, or all centred on one point.
#include "engine/physics/detail/static_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::detail::BuildBalanced;
using engine::detail::KeyedLeaf;
using engine::detail::MakeLeaf;

int Depth(const btDbvtNode* node) {
  if (node->isleaf()) return 1;
  return 1 + std::max(Depth(node->childs[0]), Depth(node->childs[1]));
}

void Free(btDbvtNode* node) {
  if (!node->isleaf()) {
    Free(node->childs[0]);
    Free(node->childs[1]);
  }
  btAlignedFree(node);
}

TEST(StaticTreeTest, TheBalancedBuildStaysShallowForSpreadStackedAndFloorLeaves) {
  struct Case {
    const char* what;
    float step;      // along z between leaf centres; 0 stacks them all on one point
    bool withFloor;  // one long leaf under all the others
  };
  const Case cases[] = {
      {"spread along a track", 1, false}, {"with a floor under them", 1, true}, {"all on one point", 0, false}};
  constexpr int kLeaves = 2048;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<KeyedLeaf> leaves;
    for (int i = 0; i < kLeaves; ++i) {
      const btVector3 centre(0, 0, c.step * static_cast<float>(i));
      const btDbvtVolume box = btDbvtVolume::FromCE(centre, btVector3(0.5f, 0.5f, 0.5f));
      leaves.push_back({centre, static_cast<unsigned long long>(i), MakeLeaf(box, nullptr)});
    }
    if (c.withFloor) {
      const btVector3 centre(0, -1, c.step * kLeaves / 2);
      leaves.push_back({centre, kLeaves, MakeLeaf(btDbvtVolume::FromCE(centre, btVector3(3, 0.3f, kLeaves)), nullptr)});
    }
    btDbvtNode* root = BuildBalanced(leaves.data(), static_cast<int>(leaves.size()));
    // log2(2048) = 11 levels of halving, one more for a floor hung beside the rest.
    EXPECT_LE(Depth(root), 13);
    Free(root);
  }
}

}  // namespace
