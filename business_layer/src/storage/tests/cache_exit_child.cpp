// An application that ends with image fetches in flight, for the cache test: six fetches from <base>/0..5, as many
// connections as the network manager keeps to one host (tools/testing/exit_child_main.h).
#include "business_layer/src/storage/file_cache_manager.h"
#include "tools/testing/exit_child_main.h"

int main(int argc, char** argv) {
  return korvella::testing::runUntilTheApplicationEnds(argc, argv, [](const QString& base) {
    for (int i = 0; i < 6; ++i) (void)korvella::bl::imageCacher().getSingleFile(base + "/" + QString::number(i));
  });
}
