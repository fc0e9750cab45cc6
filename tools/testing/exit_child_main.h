#pragma once

// The child's side of exit_child.h: an application that `start` hands its requests to, given the server's address
// (argv[1]); the first line on stdin ends the application, "gone" (and what `after` adds) on stdout tells that it
// has, and the process returns once stdin closes.

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QSocketNotifier>
#include <QtCore/QString>

#include <cstdio>
#include <functional>
#include <string>

namespace korvella::testing {

inline int runUntilTheApplicationEnds(int argc, char** argv, const std::function<void(const QString&)>& start,
                                      const std::function<std::string()>& after = {}) {
  if (argc != 2) return 2;
  {
    QCoreApplication application(argc, argv);
    start(QString::fromLocal8Bit(argv[1]));
    QEventLoop loop;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    loop.exec();
  }
  const std::string added = after ? after() : std::string();
  std::printf("gone%s\n", added.c_str());
  std::fflush(stdout);
  for (int c = 0; c != EOF;) c = std::getchar();
  return 0;
}

}  // namespace korvella::testing
