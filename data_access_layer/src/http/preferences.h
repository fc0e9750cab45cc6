// The platform preferences store: one JSON document in the user's config
// folder ("korvella/preferences.json", mode 0600), written on every change.
#pragma once

#include <QtCore/QString>

#include <optional>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace korvella::dal {

class Preferences {
 public:
  using Json = nlohmann::ordered_json;

  // Valid after ensureInitialized().
  static Preferences& instance();
  static QCoro::Task<void> ensureInitialized();
  // Re-reads the store from `path` (tests point it at their own file).
  static void loadFrom(const QString& path);

  std::optional<QString> getString(const QString& key) const;
  void setString(const QString& key, const QString& value);
  std::optional<Json> get(const QString& key) const;
  void set(const QString& key, Json value);
  bool contains(const QString& key) const;
  void remove(const QString& key);

  // setMap stores the map's JSON text under the key; getMap decodes it and
  // fails with std::invalid_argument when the text is JSON but not an object.
  void setMap(const QString& key, const Json& map);
  std::optional<Json> getMap(const QString& key) const;

 private:
  void save() const;
  QString path_;
  Json values_ = Json::object();
};

}  // namespace korvella::dal
