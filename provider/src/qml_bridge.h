// Exposes providers to QML. C++ registers a provider under a name with a
// converter to QVariant; a `ProviderValue { provider: "name"; key: ... }`
// inside a QML item watches it while that item lives and shows its value as
// the `value` property.
#pragma once

#include <functional>

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/QQmlParserStatus>

#include "provider/src/provider.h"

namespace korvella::provider {

class ProviderBridge {
 public:
  // Subscribes to one provider; onValue gets each new value (and the current one).
  using Watch = std::function<Subscription(Container&, const QVariant& key, std::function<void(QVariant)> onValue)>;

  static void registerWatch(const QString& name, Watch watch);

  template <class P, class ToVariant>
  static void expose(const QString& name, const P& provider, ToVariant toVariant) {
    auto inst = toInstance(provider);
    registerWatch(name, [inst, toVariant](Container& c, const QVariant&, std::function<void(QVariant)> onValue) {
      return c.listen(
          inst, [toVariant, onValue](const auto*, const auto& next) { onValue(toVariant(next)); }, true);
    });
  }

  template <class Family, class FromVariant, class ToVariant>
  static void exposeFamily(const QString& name, const Family& family, FromVariant keyFromVariant,
                           ToVariant toVariant) {
    registerWatch(name, [&family, keyFromVariant, toVariant](Container& c, const QVariant& key,
                                                             std::function<void(QVariant)> onValue) {
      return c.listen(
          family(keyFromVariant(key)), [toVariant, onValue](const auto*, const auto& next) { onValue(toVariant(next)); },
          true);
    });
  }

  static bool has(const QString& name);
  static Subscription watch(const QString& name, Container& c, const QVariant& key,
                            std::function<void(QVariant)> onValue);

  // Registers ProviderValue as "Korvella.Provider 1.0".
  static void registerQmlTypes();
};

// The QML side: watches while it exists (it is destroyed with its item).
class ProviderValue : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged)
  Q_PROPERTY(QVariant key READ key WRITE setKey NOTIFY keyChanged)
  Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)
  Q_PROPERTY(bool active READ active NOTIFY activeChanged)

 public:
  explicit ProviderValue(QObject* parent = nullptr);
  ~ProviderValue() override;

  QString provider() const { return provider_; }
  void setProvider(const QString& name);
  QVariant key() const { return key_; }
  void setKey(const QVariant& key);
  QVariant value() const { return value_; }
  bool active() const { return subscription_.active(); }

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void providerChanged();
  void keyChanged();
  void valueChanged();
  void activeChanged();

 private:
  void resubscribe();

  QString provider_;
  QVariant key_;
  QVariant value_;
  Subscription subscription_;
  bool complete_ = false;
};

}  // namespace korvella::provider
