#pragma once

// Drives a child program that ends its application with requests in flight against a server that takes their
// connections and never answers. The connections must close with the application, not at the process's exit: a
// network manager left running past the application starts a queued request's connection, host lookup first, with
// nothing left to run the lookup, and the process crashes on its way out.
//
// The child connects six times, waits for "go" on its input, ends its application, prints "gone", then waits for
// its input to close before it exits.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QTest>

#include <algorithm>
#include <vector>

namespace korvella::testing {

// Runs `program` with the server's address followed by `path`; the child's whole output lands in `output`.
inline void expectConnectionsCloseWithTheApplication(const QString& program, const QString& path,
                                                     QByteArray& output) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::Any));
  std::vector<QTcpSocket*> held;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* s = server.nextPendingConnection()) held.push_back(s);
  });
  QProcess child;
  child.setProcessChannelMode(QProcess::MergedChannels);
  QObject::connect(&child, &QProcess::readyRead, [&] { output += child.readAll(); });
  child.start(program, {QStringLiteral("http://localhost:%1%2").arg(server.serverPort()).arg(path)});
  ASSERT_TRUE(QTest::qWaitFor([&] { return held.size() == 6; }, 10000)) << output.toStdString();
  child.write("go\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return output.contains("gone"); }, 10000)) << output.toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return std::ranges::none_of(held, [](QTcpSocket* s) { return s->state() == QAbstractSocket::ConnectedState; });
  }));
  child.closeWriteChannel();  // now the process may exit
  ASSERT_TRUE(child.waitForFinished(10000));
  output += child.readAll();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_FALSE(output.contains("invalid nullptr")) << output.toStdString();
}

}  // namespace korvella::testing
