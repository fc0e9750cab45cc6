/*
 * Opens the choice and action sheets and keeps the selections of the two choice sheets in one
 * shared object. Showing a choice sheet sets the current and the initial selection alike, signals
 * the change and only then pushes a modal route on the root router, passing the caller's options
 * on to the QML body. Afterwards select and check move the current selection while the initial one
 * stays for comparison. An action sheet touches no selection and goes through a dialog route.
 */
#include "choice_sheets.h"

#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"

namespace korvella::components {

namespace {

QUrl component(const QString& name) {
  return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/%1.qml").arg(name));
}

// The script engine's garbage collector deletes the result once no script refers to it, so C++
// code must not keep the pointer.
DialogResult* wrap(std::shared_ptr<router::PendingPush> pending) {
  auto* result = new DialogResult(std::move(pending));
  QJSEngine::setObjectOwnership(result, QJSEngine::JavaScriptOwnership);
  return result;
}

}  // namespace

bool sameSelection(const QVariantList& a, const QVariantList& b) {
  // Both directions are needed: with a = [1, 1, 2] and b = [1, 2, 3] this loop passes, and only
  // the second one finds the 3 missing from a.
  for (const auto& v : a)
    if (!b.contains(v)) return false;
  for (const auto& v : b)
    if (!a.contains(v)) return false;
  return true;
}

ChoiceSheets* ChoiceSheets::instance() {
  static auto* sheets = [] {
    auto* s = new ChoiceSheets();
    // create() hands this same object to the QML engine, which would otherwise own it and could
    // delete it while instance() still returns it.
    QQmlEngine::setObjectOwnership(s, QQmlEngine::CppOwnership);
    return s;
  }();
  return sheets;
}

void ChoiceSheets::select(const QVariant& value) {
  selectValue_ = value;
  emit selectValueChanged();
}

void ChoiceSheets::check(const QVariant& value, bool checked) {
  QVariantList next = selectValues_;
  if (checked) {
    if (!next.contains(value)) next.append(value);
  } else {
    next.removeAll(value);
  }
  selectValues_ = next;
  emit selectValuesChanged();
}

DialogResult* ChoiceSheets::pushSheet(const QString& body, const QJSValue& options) {
  routes::ModalSheetRoute route;
  route.showDragHandle = true;
  route.isScrollControlled = options.property("fitHeight").toBool();
  const QVariantMap props{{"options", QVariant::fromValue(options)}};
  route.extra.body = routes::QmlView{component(body), props};
  // Without the isString test a missing title would turn into the text "undefined" and get an app
  // bar.
  const QString title = options.property("title").isString() ? options.property("title").toString() : QString();
  if (!title.isEmpty()) route.extra.appBar = routes::QmlView{component(QStringLiteral("ChoiceSheetAppBar")), props};
  router::Router* router = utils::rootRouter();
  Q_ASSERT(router);
  return wrap(router->pushLocation(route.location(), route.extraValue()));
}

DialogResult* ChoiceSheets::showSingleChoiceSheet(const QJSValue& options) {
  const QJSValue selected = options.property("selected");
  // A missing or null selection becomes an invalid QVariant. The initial value is set before the
  // signal because singleChanged compares against it.
  initialValue_ = selected.isUndefined() || selected.isNull() ? QVariant() : selected.toVariant();
  selectValue_ = initialValue_;
  emit selectValueChanged();
  return pushSheet(QStringLiteral("SingleItemSheet"), options);
}

DialogResult* ChoiceSheets::showMultiChoiceSheet(const QJSValue& options) {
  initialValues_.clear();
  const QVariantList given = options.property("selected").toVariant().toList();
  // Keeps the first of equal values, so [a, b, a] starts as [a, b], the set that check() relies
  // on.
  for (const auto& v : given)
    if (!initialValues_.contains(v)) initialValues_.append(v);
  selectValues_ = initialValues_;
  emit selectValuesChanged();
  return pushSheet(QStringLiteral("MultiItemSheet"), options);
}

DialogRouteOptions actionSheetRoute(const QVariant& options, const QString& title, const QString& subTitle) {
  DialogRouteOptions route;
  route.dialog = {{"childSource", component(QStringLiteral("ActionSheetList"))},
                  {"childProperties", QVariantMap{{"options", options}}},
                  {"padding", QVariantMap{{"left", 0}, {"top", 0}, {"right", 0}, {"bottom", 0}}},
                  {"width", dialogWidth(DialogWidthType::small)},
                  {"showDialogClose", false}};
  // The subtitle lives inside the title entry, so without a title it is left out.
  if (!title.isEmpty())
    route.dialog.insert("title",
                        QVariantMap{{"title", title},
                                    {"subtitle", subTitle},
                                    {"padding", QVariantMap{{"left", 0}, {"top", 0}, {"right", 0}, {"bottom", 20}}}});
  return route;
}

DialogResult* ChoiceSheets::showActionSheet(const QJSValue& options) {
  const QJSValue title = options.property("title");
  const QJSValue subTitle = options.property("subTitle");
  return wrap(pushDialogRoute(actionSheetRoute(QVariant::fromValue(options),
                                               title.isString() ? title.toString() : QString(),
                                               subTitle.isString() ? subTitle.toString() : QString())));
}

}  // namespace korvella::components
