// A real gateway for tests: Debian's `janus` on 127.0.0.1 with a generated configuration that loads only the
// WebSockets transport (on a free port) and the Lua plugin running the client's video-room dialect script.
// Session and reclaim time-outs are per instance; `pause` and `resume` stall and wake the whole gateway.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QTest>

#include <csignal>

namespace korvella::video_room::testing {

// Writes a private configuration folder, starts the gateway process on it and blocks in the
// constructor until the chosen port takes a TCP connection. A test checks started() first, then
// connects through url(). The folder, the port and the process belong to one instance, so several
// can run side by side, and the destructor ends the process before the folder goes.
class JanusGateway {
 public:
  struct Settings {
    int sessionTimeout = 60;  // seconds
    int reclaimTimeout = 0;   // seconds
    // The interfaces the gateway gathers on (media tests: "kvl0" of their own network); none otherwise.
    QString iceEnforceList;
  };

  explicit JanusGateway(Settings settings) {
    // Listening on port 0 makes the system pick a free port; the probe closes before the gateway
    // starts, because the gateway has to bind that same number.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    port_ = probe.serverPort();
    probe.close();
    const QString lib = libraryFolder();
    const QString dir = dir_.path();
    for (const char* sub : {"plugins", "transports", "events", "loggers"}) QDir(dir).mkpath(sub);
    // The configuration points at these folders instead of the installed ones, so the gateway
    // finds just the two linked libraries.
    QFile::link(lib + "/plugins/libjanus_lua.so", dir + "/plugins/libjanus_lua.so");
    QFile::link(lib + "/transports/libjanus_websockets.so", dir + "/transports/libjanus_websockets.so");
    // %1 is replaced everywhere it occurs, and %4 vanishes when no interface is given; "kvl0" adds
    // the line ice_enforce_list = "kvl0" inside the nat block.
    write("janus.jcfg", QStringLiteral("general: {\n configs_folder = \"%1\"\n plugins_folder = \"%1/plugins\"\n"
                                       " transports_folder = \"%1/transports\"\n events_folder = \"%1/events\"\n"
                                       " loggers_folder = \"%1/loggers\"\n debug_level = 4\n session_timeout = %2\n"
                                       " reclaim_session_timeout = %3\n}\nnat: { ignore_mdns = true %4}\n")
                            .arg(dir)
                            .arg(settings.sessionTimeout)
                            .arg(settings.reclaimTimeout)
                            .arg(settings.iceEnforceList.isEmpty()
                                     ? QString()
                                     : QStringLiteral("\n ice_enforce_list = \"%1\"\n").arg(settings.iceEnforceList)));
    write("janus.transport.websockets.jcfg",
          QStringLiteral("general: {\n json = \"compact\"\n ws = true\n ws_port = %1\n ws_ip = \"127.0.0.1\"\n"
                         " wss = false\n}\nadmin: {\n admin_ws = false\n admin_wss = false\n}\n")
              .arg(port_));
    write("janus.plugin.lua.jcfg", QStringLiteral("general: {\n path = \"%1\"\n script = \"%2\"\n}\n")
                                       .arg(dir, QStringLiteral(KORVELLA_JANUS_DIALECT)));
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(dir + "/janus.log");
    process_.start(QStringLiteral("janus"), {"-F", dir, "-C", dir + "/janus.jcfg"});
    // Starting the process says nothing about its port, so the port is polled for up to 10 s; if
    // the launch fails, && skips that wait.
    started_ = process_.waitForStarted(5000) && QTest::qWaitFor([this] { return accepting(); }, 10000);
  }

  ~JanusGateway() {
    resume();
    process_.kill();
    // Reaps the killed process while dir_, which holds its log and configuration, still exists.
    process_.waitForFinished(3000);
  }

  bool started() const { return started_; }
  QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port_)); }
  void pause() { ::kill(pid_t(process_.processId()), SIGSTOP); }
  void resume() {
    // processId() is 0 once the process has ended, and kill() with 0 would signal the test's own
    // process group.
    if (process_.state() == QProcess::Running) ::kill(pid_t(process_.processId()), SIGCONT);
  }

 private:
  static QString libraryFolder() {
    for (const char* candidate :
         {"/usr/lib/x86_64-linux-gnu/janus", "/usr/lib/aarch64-linux-gnu/janus", "/usr/lib/janus"})
      if (QFile::exists(QString::fromLatin1(candidate) + "/plugins/libjanus_lua.so"))
        return QString::fromLatin1(candidate);
    return QStringLiteral("/usr/lib/janus");
  }
  void write(const char* name, const QString& text) {
    QFile file(dir_.path() + "/" + name);
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
  }
  // Proves that something listens on the port, without a WebSocket handshake; each try waits at
  // most 100 ms.
  bool accepting() const {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port_);
    return socket.waitForConnected(100);
  }

  // Declared before process_, so it is destroyed, and the folder removed, after it.
  QTemporaryDir dir_;
  quint16 port_ = 0;
  QProcess process_;
  // Set once by the constructor; a later exit of the gateway does not change it.
  bool started_ = false;
};

}  // namespace korvella::video_room::testing
