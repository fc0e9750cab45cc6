// An application that ends with image fetches in flight, for the cache test: six fetches from <base>/0..5, as many
// connections as the network manager keeps to one host. A line on stdin ends the application, "gone" on stdout
// tells that it has, and the process exits once stdin closes.
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QSocketNotifier>

#include <cstdio>

#include "business_layer/src/storage/file_cache_manager.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  {
    QCoreApplication application(argc, argv);
    const QString base = QString::fromLocal8Bit(argv[1]);
    for (int i = 0; i < 6; ++i) (void)korvella::bl::imageCacher().getSingleFile(base + "/" + QString::number(i));
    QEventLoop loop;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    loop.exec();
  }
  std::puts("gone");
  std::fflush(stdout);
  for (int c = 0; c != EOF;) c = std::getchar();
  return 0;
}
