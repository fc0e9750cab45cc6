// The desktop entry and default-handler line that make "korvella:" links start this client.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include "app/utils/src/scheme_registration.h"
#include "tools/testing/log_capture.h"

using korvella::app::utils::desktopEntryExec;
using korvella::app::utils::registerKorvellaProtocol;
using korvella::app::utils::registerSchemeHandler;

namespace {

// Every test gets its own temporary root, and both XDG variables point into it, so the entry and
// the defaults list it writes are read back from there and not from the real home.
class SchemeRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    // Both folders are made up front because the tests open files directly inside them, and QFile
    // does not create missing folders.
    QDir(root_.path()).mkpath("data");
    QDir(root_.path()).mkpath("config");
    qputenv("XDG_DATA_HOME", dataDir().toUtf8());
    qputenv("XDG_CONFIG_HOME", configDir().toUtf8());
  }
  QString dataDir() const { return root_.filePath("data"); }
  QString configDir() const { return root_.filePath("config"); }
  // A file that cannot be opened reads as an empty string, so a missing entry shows up as a failed
  // comparison and not as a crash.
  QString read(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QString entry() const { return read(dataDir() + "/applications/korvella.desktop"); }

  QTemporaryDir root_;
};

TEST(DesktopEntryExec, QuotesThePathSoTheLinkIsOneArgument) {
  struct Case {
    const char* path;
    const char* exec;
  };
  // The expected column is in raw strings, so it shows the exact bytes. A path with one backslash
  // ends with four: quoting doubles it, then the key file doubles each of those. A percent sign
  // becomes two, which keeps it apart from the %u field code.
  const Case cases[] = {
      {"/usr/lib/korvella/korvella", R"("/usr/lib/korvella/korvella" %u)"},
      {"/opt/My Apps/korvella", R"("/opt/My Apps/korvella" %u)"},
      // $ and " are escaped for the quoting, and that backslash again for the key file.
      {"/home/u/$HOME\"x", R"("/home/u/\\$HOME\\"x" %u)"},
      {"/a\\b`c", R"("/a\\\\b\\`c" %u)"},
      {"/100%/korvella", R"("/100%%/korvella" %u)"},
  };
  for (const auto& c : cases) EXPECT_EQ(desktopEntryExec(QString::fromUtf8(c.path)).toStdString(), c.exec) << c.path;
}

TEST_F(SchemeRegistration, AStartFromAnotherPathRewritesTheEntryAndKeepsOtherDefaults) {
  // The list starts with an unrelated section, an unrelated default and an old handler for our
  // scheme, so the test can tell a replaced line from a rewritten file.
  QFile mimeApps(configDir() + "/mimeapps.list");
  ASSERT_TRUE(mimeApps.open(QIODevice::WriteOnly));
  mimeApps.write(
      "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
      "text/html=browser.desktop;\nx-scheme-handler/korvella=old.desktop;\n");
  mimeApps.close();

  registerSchemeHandler("/opt/first/korvella");
  registerSchemeHandler("/opt/second place/$korvella");

  // The C++ literal stands for two backslashes before the dollar sign in the file. The newlines at
  // both ends pin the whole line, so nothing may precede or follow it.
  EXPECT_TRUE(entry().contains("\nExec=\"/opt/second place/\\\\$korvella\" %u\n")) << entry().toStdString();
  EXPECT_TRUE(entry().contains("\nMimeType=x-scheme-handler/korvella;\n"));
  EXPECT_FALSE(entry().contains("first"));
  // The whole text is compared: the scheme's line is replaced in place, while the other section,
  // the blank line and the browser default keep their bytes and order.
  EXPECT_EQ(read(configDir() + "/mimeapps.list").toStdString(),
            "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
            "text/html=browser.desktop;\nx-scheme-handler/korvella=korvella.desktop;\n");

  // The desktop's own tool names our entry as the handler.
  const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
  ASSERT_FALSE(xdgMime.isEmpty()) << "xdg-mime (xdg-utils) is needed for this check";
  QProcess query;
  // The child process inherits the variables set in SetUp, so the tool looks the handler up in
  // this test's folders.
  query.start(xdgMime, {"query", "default", "x-scheme-handler/korvella"});
  ASSERT_TRUE(query.waitForFinished(20000));
  EXPECT_EQ(QString::fromUtf8(query.readAllStandardOutput()).trimmed().toStdString(), "korvella.desktop");
}

TEST_F(SchemeRegistration, WritesAMimeAppsListWhereNoneExists) {
  registerSchemeHandler("/usr/bin/korvella");
  EXPECT_EQ(read(configDir() + "/mimeapps.list").toStdString(),
            "[Default Applications]\nx-scheme-handler/korvella=korvella.desktop;\n");
}

TEST_F(SchemeRegistration, AnUnwritableDataFolderLogsOneLineAndStartUpGoesOn) {
  // A file where the applications folder should be: no folder can be made there, even for root.
  QFile blocker(dataDir() + "/applications");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  // The capture has to exist before the call, since the line it looks for is logged during
  // registration.
  korvella::testing::LogCapture log;
  registerKorvellaProtocol();

  int failures = 0;
  for (const auto& line : log.lines())
    if (line.find("Failed to register korvella:// protocol: ") != std::string::npos) ++failures;
  EXPECT_EQ(failures, 1);
  // No defaults list may appear when the entry could not be written, or the scheme would point at
  // a desktop entry that does not exist.
  EXPECT_FALSE(QFile::exists(configDir() + "/mimeapps.list"));
}

}  // namespace
