/*
 * Keeps a table of named watch functions and lets a QML object follow one of them. The object's
 * setters and the end of its QML construction all lead to resubscribe(), which drops the old
 * subscription and asks the table for a new one on the root container.
 */
#include "provider/src/qml_bridge.h"

#include <QtCore/QHash>
#include <QtQml/QQmlEngine>

#include "extensions/src/logger.h"

namespace korvella::provider {

namespace {
// Built on first use, so registering from another file's static initialiser also finds a
// constructed table.
QHash<QString, ProviderBridge::Watch>& watches() {
  static QHash<QString, ProviderBridge::Watch> table;
  return table;
}
}  // namespace

void ProviderBridge::registerWatch(const QString& name, Watch watch) { watches().insert(name, std::move(watch)); }

bool ProviderBridge::has(const QString& name) { return watches().contains(name); }

Subscription ProviderBridge::watch(const QString& name, Container& c, const QVariant& key,
                                   std::function<void(QVariant)> onValue) {
  auto it = watches().constFind(name);
  // An unknown name yields an empty Subscription instead of an error.
  if (it == watches().constEnd()) return {};
  return (*it)(c, key, std::move(onValue));
}

void ProviderBridge::registerQmlTypes() { qmlRegisterType<ProviderValue>("Korvella.Provider", 1, 0, "ProviderValue"); }

ProviderValue::ProviderValue(QObject* parent) : QObject(parent) {}

ProviderValue::~ProviderValue() = default;

void ProviderValue::setProvider(const QString& name) {
  if (name == provider_) return;
  provider_ = name;
  emit providerChanged();
  resubscribe();
}

void ProviderValue::setKey(const QVariant& key) {
  if (key == key_) return;
  key_ = key;
  emit keyChanged();
  resubscribe();
}

void ProviderValue::componentComplete() {
  complete_ = true;
  resubscribe();
}

void ProviderValue::resubscribe() {
  // QML assigns properties one by one before completion; subscribing earlier could watch with the
  // provider set but the key still missing.
  if (!complete_) return;
  const bool wasActive = subscription_.active();
  subscription_.close();
  Container* c = Container::root();
  if (!provider_.isEmpty() && c) {
    if (!ProviderBridge::has(provider_)) {
      log::warning("ProviderValue: no provider exposed as " + provider_.toStdString());
    } else {
      try {
        subscription_ = ProviderBridge::watch(provider_, *c, key_, [this](QVariant v) {
          if (v == value_) return;
          value_ = std::move(v);
          emit valueChanged();
        });
      } catch (const std::exception& e) {
        log::warning("ProviderValue: " + provider_.toStdString() + " failed: " + e.what());
      }
    }
  }
  // Compares only start and end, so moving between two live providers emits nothing.
  if (wasActive != subscription_.active()) emit activeChanged();
}

}  // namespace korvella::provider
