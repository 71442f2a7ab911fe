// Serial numbers of render assets: unique for the run and never reused, so that GPU caches keyed by
// them cannot confuse a new asset with a dead one.
#pragma once

#include <cstdint>

namespace engine {

/// The next asset serial (1, 2, ...).
uint64_t NextAssetSerial();

}  // namespace engine
