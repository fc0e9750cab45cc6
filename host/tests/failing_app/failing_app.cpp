// An application library whose entry point refuses to start.
#include "engine/src/app_entry.h"

extern "C" __attribute__((visibility("default"))) int korvella_app_main(const KorvellaAppContext*, int,
                                                                        const char* const*) {
  return 3;
}
