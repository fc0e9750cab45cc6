// An application that ends with downloads waiting for their answers, for the downloads test: six downloads of
// <base>/0..5 into a temporary folder, none awaited (tools/testing/exit_child_main.h).
#include <QtCore/QTemporaryDir>

#include "app/utils/src/downloads.h"
#include "tools/testing/exit_child_main.h"

int main(int argc, char** argv) {
  QTemporaryDir folder;
  return korvella::testing::runUntilTheApplicationEnds(argc, argv, [&folder](const QString& base) {
    korvella::utils::downloadPorts().downloadsFolder = [&folder] { return folder.path(); };
    for (int i = 0; i < 6; ++i) (void)korvella::utils::downloadFromUrl(base + QStringLiteral("/%1").arg(i));
  });
}
