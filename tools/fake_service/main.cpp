// Runs the fake service on loopback until stopped; the client's run command
// points the client at it.
#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <cstdio>

#include "tools/fake_service/fake_service.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption({"demo", "Fill the service with a small demo community."});
  parser.addOption({"ports-file", "Write HTTP_PORT= and WS_PORT= lines to this file.", "path"});
  parser.process(app);

  korvella::fake::FakeService service;
  if (!service.start()) {
    std::fprintf(stderr, "fake service: could not listen on loopback\n");
    return 1;
  }
  const QByteArray ports = QByteArray("HTTP_PORT=") + QByteArray::number(service.httpPort()) + "\nWS_PORT=" +
                           QByteArray::number(service.socketPort()) + "\n";
  std::fputs(ports.constData(), stdout);
  std::fflush(stdout);
  if (parser.isSet("ports-file")) {
    QFile file(parser.value("ports-file"));
    if (!file.open(QIODevice::WriteOnly) || file.write(ports) != ports.size()) return 1;
  }
  return app.exec();
}
