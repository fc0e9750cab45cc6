// The list component tests: the static modules, a provider root and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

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

  // A question list of two loaded questions in `order`, resolved as given (null for all), under `filter`.
  Q_INVOKABLE void attachQuestions(QObject* filter, int order, const QVariant& resolved) {
    using namespace korvella::components;
    questions_ = std::make_unique<QuestionList>([this](const QuestionListState&) { ++reloads_; });
    QuestionListState state;
    state.list = {"q1", "q2"};
    state.nextPage = 2;
    state.order = QuestionOrderType(order);
    if (!resolved.isNull()) state.resolved = resolved.toBool();
    questions_->setState(state);
    reloads_ = 0;
    qobject_cast<QuestionFilter*>(filter)->attach(questions_.get());
  }
  // The list's state as "order/resolved/rows/page/reloads", resolved as all, yes or no.
  Q_INVOKABLE QString questions() const {
    const auto& s = *questions_->state();
    const QString resolved = !s.resolved ? "all" : *s.resolved ? "yes" : "no";
    return QString("%1/%2/%3/%4/%5").arg(int(s.order)).arg(resolved).arg(s.list.size()).arg(s.nextPage).arg(reloads_);
  }

 private:
  std::unique_ptr<korvella::components::QuestionList> questions_;
  int reloads_ = 0;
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
