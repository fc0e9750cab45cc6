// The list component tests: the static modules, a provider root and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "app/components/sheets/src/option_sheets.h"
#include "provider/src/provider.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

class ListsTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

  // A question list of two loaded questions in `order`, resolved as given (null for all), under `filter`; "OK"
  // reloads it from page 1 with the chosen filter.
  Q_INVOKABLE void attachQuestions(QObject* filter, int order, const QVariant& resolved) {
    using namespace korvella::components;
    list_ = Held{};
    list_.choice.order = QuestionOrderType(order);
    if (!resolved.isNull()) list_.choice.resolved = resolved.toBool();
    qobject_cast<QuestionFilter*>(filter)->attach(list_.choice, [this](const QuestionFilterChoice& choice) {
      list_ = Held{choice, 0, 1, list_.reloads + 1};
    });
  }
  // The list's state as "order/resolved/rows/page/reloads", resolved as all, yes or no.
  Q_INVOKABLE QString questions() const {
    const auto& c = list_.choice;
    const QString resolved = !c.resolved ? "all" : *c.resolved ? "yes" : "no";
    return QString("%1/%2/%3/%4/%5").arg(int(c.order)).arg(resolved).arg(list_.rows).arg(list_.page).arg(list_.reloads);
  }

 private:
  struct Held {
    korvella::components::QuestionFilterChoice choice;
    int rows = 2;
    int page = 2;
    int reloads = 0;
  };
  Held list_;
};

void setUpListsQml() {
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
  qmlRegisterSingletonType<ListsTest>("Korvella.ListsTest", 1, 0, "ListsTest",
                                      [](QQmlEngine*, QJSEngine*) -> QObject* { return new ListsTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpListsQml)

#include "lists_qml_setup.moc"
