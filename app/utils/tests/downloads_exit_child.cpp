// An application that ends with downloads waiting for their answers, for the downloads test: six downloads of
// <base>/0..5 into a temporary folder, none awaited. A line on stdin ends the application, "gone" on stdout tells
// that it has, and the process exits once stdin closes.
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTemporaryDir>

#include <cstdio>

#include "app/utils/src/downloads.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  QTemporaryDir folder;
  {
    QCoreApplication application(argc, argv);
    korvella::utils::downloadPorts().downloadsFolder = [&folder] { return folder.path(); };
    for (int i = 0; i < 6; ++i)
      (void)korvella::utils::downloadFromUrl(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/%1").arg(i));
    QEventLoop loop;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    loop.exec();
  }
  std::printf("gone\n");
  std::fflush(stdout);
  for (int c = 0; c != EOF;) c = std::getchar();
  return 0;
}
