// Local key-value store of the identity-service client: one JSON file, private to the user.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

namespace {

class IdentityStore {
 public:
  IdentityStore() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    path_ = QDir(folder).filePath(QStringLiteral("identity_store.json"));
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) values_ = QJsonDocument::fromJson(file.readAll()).object();
  }
  QJsonObject& values() { return values_; }
  bool save() {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(QJsonDocument(values_).toJson(QJsonDocument::Compact));
    return file.commit();
  }

 private:
  QString path_;
  QJsonObject values_;
};

void answerSaved(IdentityStore& store, engine::MethodResult& result) {
  if (store.save()) return result.success();
  result.error(QStringLiteral("write_failed"), QStringLiteral("The identity store could not be written"));
}

}  // namespace

void registerIdentityStorePlugin(PluginRegistrar* registrar) {
  auto store = std::make_shared<IdentityStore>();
  registrar->addPlugin(store);
  auto key = [](const engine::MethodCall& call) {
    const auto* k = call.arguments["key"].get<QString>();
    return k ? *k : QString();
  };
  serveChannel(registrar, QStringLiteral("korvella/identity_store"),
               {
                   {QStringLiteral("getItem"),
                    [store, key](const engine::MethodCall& call, engine::MethodResult& result) {
                      const auto value = store->values().value(key(call));
                      if (value.isString()) return result.success(value.toString());
                      result.success();
                    }},
                   {QStringLiteral("setItem"),
                    [store, key](const engine::MethodCall& call, engine::MethodResult& result) {
                      const auto* value = call.arguments["value"].get<QString>();
                      if (key(call).isEmpty() || !value)
                        return result.error(QStringLiteral("bad_arguments"), QStringLiteral("key and value are texts"));
                      store->values().insert(key(call), *value);
                      answerSaved(*store, result);
                    }},
                   {QStringLiteral("removeItem"),
                    [store, key](const engine::MethodCall& call, engine::MethodResult& result) {
                      store->values().remove(key(call));
                      answerSaved(*store, result);
                    }},
                   {QStringLiteral("clear"),
                    [store](const engine::MethodCall&, engine::MethodResult& result) {
                      store->values() = {};
                      answerSaved(*store, result);
                    }},
               });
}

}  // namespace korvella::plugins
