/*
 * Builds a desktop entry for an executable and merges one default-handler line into the user's
 * mimeapps.list. The path is quoted and escaped first, then the entry is written, and only then is
 * the existing list read, merged in memory and written back. Errors travel as exceptions up to the
 * start-up function, which turns them into a log line.
 */
#include "app/utils/src/scheme_registration.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <stdexcept>

#include "extensions/src/logger.h"

namespace korvella::app::utils {

namespace {

const QString kDesktopFile = QStringLiteral("korvella.desktop");
const QString kMimeType = QStringLiteral("x-scheme-handler/korvella");

// The key-file level: these characters cannot stand in a value as they are.
QString escapeValue(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c == u'\\')
      out += QStringLiteral("\\\\");
    else if (c == u'\n')
      out += QStringLiteral("\\n");
    else if (c == u'\t')
      out += QStringLiteral("\\t");
    else if (c == u'\r')
      out += QStringLiteral("\\r");
    else
      out += c;
  }
  return out;
}

void writeFile(const QString& path, const QByteArray& content) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    throw std::runtime_error("cannot create the folder of " + path.toStdString());
  // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write leaves
  // the old content whole.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
    throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

// The file with the scheme's default set in [Default Applications]; every other line stays as it was.
QByteArray mergedMimeApps(const QByteArray& existing) {
  const QString entry = kMimeType + QLatin1Char('=') + kDesktopFile + QLatin1Char(';');
  QStringList lines = QString::fromUtf8(existing).split(QLatin1Char('\n'));
  // Text ending in a newline splits into a last empty piece; dropping it keeps the final join from
  // adding a blank line at each run. Empty input ends up with no lines at all.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  QStringList out;
  bool inDefaults = false, sectionSeen = false, written = false;
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('['))) {
      // The defaults section ends here without the scheme's key, so the entry must go in before
      // the next header or it would land in another section.
      if (inDefaults && !written) {
        out << entry;
        written = true;
      }
      inDefaults = trimmed == QLatin1String("[Default Applications]");
      sectionSeen = sectionSeen || inDefaults;
      out << line;
      continue;
    }
    // The key counts only inside the defaults section. Its first line is replaced and repeated
    // ones are dropped.
    if (inDefaults && trimmed.section(QLatin1Char('='), 0, 0).trimmed() == kMimeType) {
      if (!written) out << entry;
      written = true;
      continue;
    }
    out << line;
  }
  // Reached when the defaults section is missing, or is the last one and lacks the key. Only the
  // first case needs a header.
  if (!written) {
    if (!sectionSeen) out << QStringLiteral("[Default Applications]");
    out << entry;
  }
  return (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

}  // namespace

QString desktopEntryExec(const QString& executable) {
  QString quoted = QStringLiteral("\"");
  for (const QChar c : executable) {
    // Quoting comes first and escapeValue second, so a backslash added here is doubled there:
    // /opt/a$b ends as "/opt/a\\$b" %u. A percent sign is doubled so that it is not read as a
    // field code like the closing %u.
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += QLatin1Char('\\');
    if (c == u'%') quoted += QLatin1Char('%');
    quoted += c;
  }
  quoted += QStringLiteral("\" %u");
  return escapeValue(quoted);
}

void registerSchemeHandler(const QString& executable) {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (data.isEmpty() || config.isEmpty()) throw std::runtime_error("no data or config folder");

  // Both values go in through one arg call, which does not scan inserted text again, so a path
  // containing %2 stays intact.
  const QString entry = QStringLiteral(
                            "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Korvella\n"
                            "Exec=%1\n"
                            "Terminal=false\n"
                            "NoDisplay=true\n"
                            "MimeType=%2;\n")
                            .arg(desktopEntryExec(executable), kMimeType);
  // Written before the list, so a failure here throws before the defaults can name an entry that
  // was not written.
  writeFile(data + QStringLiteral("/applications/") + kDesktopFile, entry.toUtf8());

  const QString mimeApps = config + QStringLiteral("/mimeapps.list");
  QByteArray existing;
  QFile current(mimeApps);
  // A missing list counts as empty, but an unreadable one must stop the work, else the user's
  // other defaults would be overwritten.
  if (current.exists()) {
    if (!current.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + mimeApps.toStdString());
    existing = current.readAll();
  }
  writeFile(mimeApps, mergedMimeApps(existing));
}

void registerKorvellaProtocol() {
  try {
    registerSchemeHandler(QCoreApplication::applicationFilePath());
  } catch (const std::exception& e) {
    log::warning(std::string("Failed to register korvella:// protocol: ") + e.what());
  }
}

}  // namespace korvella::app::utils
