// An application that ends with requests in flight on a client kept for the program's life, as the main clients
// are, for the client test: eight GETs of <base>/0..7, six connections to one host and two requests queued behind
// them. A line on stdin ends the application, "gone" on stdout tells that it has, and the process exits once stdin
// closes.
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QSocketNotifier>

#include <cstdio>

#include "data_access_layer/src/http/http_client.h"

namespace {

std::shared_ptr<korvella::dal::HttpClient>& client() {
  static std::shared_ptr<korvella::dal::HttpClient> c;
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  {
    QCoreApplication application(argc, argv);
    korvella::dal::ClientOptions options;
    options.baseUrl = QUrl(QString::fromLocal8Bit(argv[1]));
    client() = std::make_shared<korvella::dal::HttpClient>(options);
    for (int i = 0; i < 8; ++i) (void)client()->get(QStringLiteral("/%1").arg(i));
    QEventLoop loop;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    loop.exec();
  }
  std::printf("gone closed=%d\n", client()->isClosed() ? 1 : 0);
  std::fflush(stdout);
  for (int c = 0; c != EOF;) c = std::getchar();
  return 0;
}
