/*
 * Keeps user preferences as one JSON object in memory and writes the whole of it back to disk
 * after each change. A single store is shared by the process, created by the first call to
 * instance() or ensureInitialized(), or explicitly by loadFrom(). Reads are answered from memory
 * and don't touch the file.
 */
#include "data_access_layer/src/http/preferences.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <stdexcept>

#include "extensions/src/logger.h"
#include "extensions/src/private_files.h"

namespace korvella::dal {

namespace {
// Returns the pointer by reference so that loadFrom can put a new store in its place; it is null
// before the first load.
Preferences*& current() {
  static Preferences* prefs = nullptr;
  return prefs;
}
}  // namespace

Preferences& Preferences::instance() {
  if (!current()) loadFrom({});
  return *current();
}

QCoro::Task<void> Preferences::ensureInitialized() {
  if (!current()) loadFrom({});
  // Nothing is awaited here: the load is synchronous, and co_return only makes this a coroutine
  // for callers that await it.
  co_return;
}

// The old store is deleted, so a reference taken from instance() before this call must not be used
// after it. An empty path selects the default location.
void Preferences::loadFrom(const QString& path) {
  auto* prefs = new Preferences;
  prefs->path_ = path.isEmpty()
                     ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/korvella/preferences.json"
                     : path;
  QFile file(prefs->path_);
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray text = file.readAll();
    // With exceptions off, bad text gives a discarded value, for which is_object() is false. A
    // damaged file therefore ends in the warning and an empty store, and an empty or missing file
    // gives an empty store silently.
    auto parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_object())
      prefs->values_ = std::move(parsed);
    else if (!text.isEmpty())
      log::warning("The preferences file is not a JSON object; starting with empty preferences.");
  }
  delete current();
  current() = prefs;
}

std::optional<QString> Preferences::getString(const QString& key) const {
  const auto it = values_.find(key.toStdString());
  // A value of another type counts as absent; a number is not converted to text.
  if (it == values_.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

void Preferences::setString(const QString& key, const QString& value) { set(key, value.toStdString()); }

std::optional<Preferences::Json> Preferences::get(const QString& key) const {
  const auto it = values_.find(key.toStdString());
  if (it == values_.end()) return std::nullopt;
  return *it;
}

// Memory changes first and a failed write is only logged, so the new value holds for this run even
// if it did not reach the disk.
void Preferences::set(const QString& key, Json value) {
  values_[key.toStdString()] = std::move(value);
  save();
}

bool Preferences::contains(const QString& key) const { return values_.contains(key.toStdString()); }

void Preferences::remove(const QString& key) {
  // Removing an absent key changes nothing, so the file is not rewritten.
  if (values_.erase(key.toStdString()) > 0) save();
}

// The map is stored as a string, not as a nested object: {"a":1} is kept as the text "{\"a\":1}".
// Read it back with getMap, since get() would return that string.
void Preferences::setMap(const QString& key, const Json& map) { setString(key, QString::fromStdString(map.dump())); }

std::optional<Preferences::Json> Preferences::getMap(const QString& key) const {
  const auto text = getString(key);
  if (!text) return std::nullopt;
  Json decoded = Json::parse(text->toStdString());  // a decoding error propagates
  if (!decoded.is_object()) throw std::invalid_argument("The stored value of \"" + key.toStdString() + "\" is not a map.");
  return decoded;
}

void Preferences::save() const {
  // The folder has to exist before the file is opened, because QSaveFile creates its temporary
  // file next to the target.
  files::makePrivateFolder(QFileInfo(path_).absolutePath());
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) {
    log::error("Cannot write the preferences file.");
    return;
  }
  // Permissions are narrowed before the text is written, so the contents are not on disk under
  // wider ones.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(QByteArray::fromStdString(values_.dump(2)));
  // Until commit() succeeds the previous file stays as it was, so a failed write does not leave
  // half a document.
  if (!file.commit()) log::error("Cannot write the preferences file.");
}

}  // namespace korvella::dal
