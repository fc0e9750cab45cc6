// Registers a provider for the QML tests and a small control to change it.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>

#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"

namespace {

using korvella::provider::Container;
using korvella::provider::Notifier;
using korvella::provider::NotifierProvider;
using korvella::provider::Ref;

class QmlCounter : public Notifier<int> {
 public:
  int build(Ref&) override { return 1; }
  void increment() { setState(state() + 1); }
};
const NotifierProvider<QmlCounter> qmlCounterProvider{"qmlCounterProvider"};

class ProviderTestControl : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE void increment() { korvella::provider::globalRef().notifier(qmlCounterProvider).increment(); }
  Q_INVOKABLE bool counterExists() const { return korvella::provider::globalRef().exists(qmlCounterProvider); }
};

void setUpProviderQml() {
  static Container* container = new Container;  // the root for the test run
  Container::setRoot(container);
  korvella::provider::ProviderBridge::expose("qmlCounterProvider", qmlCounterProvider,
                                             [](int v) { return QVariant(v); });
  korvella::provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<ProviderTestControl>("Korvella.ProviderTest", 1, 0, "ProviderTestControl",
                                                [](QQmlEngine*, QJSEngine*) -> QObject* { return new ProviderTestControl; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpProviderQml)

#include "qml_setup.moc"
