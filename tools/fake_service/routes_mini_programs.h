// Mini programs the loopback service serves: the demo forecast, a probe page that records what it hears, and
// files to download with and without a length, a slow one and a failing one; and the radar, an ordinary web page.
#pragma once

#include "tools/fake_service/fake_service.h"

namespace korvella::fake {

void installMiniProgramPages(FakeService& service);

// The size of "/mini-programs/files/slow.bin", sent in small steps.
inline constexpr int kSlowFileSize = 256 * 1024;

}  // namespace korvella::fake
