// A case that needs OpenGL, which the offscreen platform lacks, runs again in a child of its own program on a
// private Xvfb display.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include <unistd.h>

namespace korvella::testing {

enum class PrivateDisplay {
  here,     // this process is the child on the private display: the case runs itself
  inChild,  // the case ran in the child, whose result is reported here
  noXvfb,
};

// `name` is the case's full name ("Suite.Case").
inline PrivateDisplay runOnPrivateDisplay(const char* name) {
  if (qgetenv("QT_QPA_PLATFORM") == "xcb") return PrivateDisplay::here;
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) return PrivateDisplay::noXvfb;
  int fds[2];
  if (::pipe(fds) != 0) {
    ADD_FAILURE() << "no pipe for Xvfb";
    return PrivateDisplay::inChild;
  }
  QProcess xvfb;
  xvfb.setChildProcessModifier([&] { ::close(fds[0]); });
  xvfb.start(QStringLiteral("Xvfb"),
             {"-displayfd", QString::number(fds[1]), "-screen", "0", "640x480x24", "-nolisten", "tcp"});
  ::close(fds[1]);
  QByteArray display;
  char c;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') display += c;
  ::close(fds[0]);
  if (display.isEmpty()) {
    ADD_FAILURE() << "Xvfb did not start";
    return PrivateDisplay::inChild;
  }
  QProcess child;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", ":" + QString::fromLatin1(display));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(name)});
  EXPECT_TRUE(child.waitForFinished(60000));
  const QString output = QString::fromUtf8(child.readAll());
  xvfb.terminate();
  xvfb.waitForFinished(5000);
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
  return PrivateDisplay::inChild;
}

}  // namespace korvella::testing

// At the top of a case's body: in the child the case goes on, in the parent it ends with the child's result, and
// without Xvfb it is skipped.
#define KORVELLA_ON_PRIVATE_DISPLAY(name)                            \
  switch (::korvella::testing::runOnPrivateDisplay(name)) {          \
    case ::korvella::testing::PrivateDisplay::here:                  \
      break;                                                         \
    case ::korvella::testing::PrivateDisplay::noXvfb:                \
      GTEST_SKIP() << "no Xvfb";                                     \
    case ::korvella::testing::PrivateDisplay::inChild:               \
      return;                                                        \
  }
