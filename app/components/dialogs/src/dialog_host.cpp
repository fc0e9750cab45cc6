#include "dialog_host.h"

#include <algorithm>

#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include "app/routes/generated/app_routes.h"
#include "app/routes/src/dialog_content.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/layout_helpers.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "kvl_design/src/components/button/pending.h"
#include "kvl_design/src/components/image/app_image.h"
#include "router/src/page_kind.h"

namespace korvella::components {

namespace {

const QUrl kGeneralDialog(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/GeneralDialog.qml"));

router::Router* routerOr(router::Router* router) {
  if (router) return router;
  router::Router* root = utils::rootRouter();
  // Showing a dialog before the root navigator exists is a caller error.
  Q_ASSERT(root);
  return root;
}

// The page key of the route page an item sits in: the router's page slot carries it.
QString pageKeyOf(const QQuickItem* item) {
  for (const QQuickItem* p = item; p; p = p->parentItem()) {
    if (!p->objectName().startsWith(QLatin1String("page_"))) continue;
    const QVariant key = p->property("pageKey");
    if (key.isValid()) return key.toString();
  }
  return {};
}

QVariantMap confirmationDialog(const QString& subtitle, const QString& title, const ConfirmationOptions& o,
                               QVariant onOk, QVariant onCancel) {
  QVariantMap titleBlock{{"title", title},
                         {"subtitle", subtitle},
                         {"padding", QVariantMap{{"left", 0}, {"top", 0}, {"right", 0}, {"bottom", 0}}},
                         {"subtitleMaxLines", 3}};
  QVariantMap button{{"type", o.showCancel ? QStringLiteral("twoH") : QStringLiteral("oneOk")},
                     {"dangerous", o.dangerous},
                     {"onOk", onOk},
                     {"onCancel", onCancel}};
  if (o.okText) button.insert("okText", *o.okText);
  if (o.cancelText) button.insert("cancelText", *o.cancelText);
  return {{"title", titleBlock}, {"button", button}, {"showDialogClose", false}};
}

}  // namespace

bool holdsBack(const router::StackEntry& entry) {
  const auto* d = std::any_cast<routes::DialogRoute>(&entry.match.route);
  if (!d) return false;
  const QVariant flag = d->extra.view.properties.value(QLatin1String(kBackDismissibleKey));
  return flag.isValid() && !flag.toBool();
}

design::Pending* DialogAction::run() {
  if (!action_) {
    auto* p = new design::Pending(this);
    p->resolve();
    return p;
  }
  // The task runs on a copy of the action: its captures must outlive this object, which goes with the dialog
  // even while the action is still running.
  return design::Pending::fromTask([](Action action) -> QCoro::Task<void> { co_await action(); }(action_), this);
}

DialogResult::DialogResult(std::shared_ptr<router::PendingPush> pending, QObject* parent)
    : QObject(parent), pending_(std::move(pending)) {
  if (pending_) connect(pending_.get(), &router::PendingPush::completed, this, &DialogResult::finished);
}

double dialogWidth(DialogWidthType type) {
  switch (type) {
    case DialogWidthType::small:
      return 420;
    case DialogWidthType::larger:
      return 480;
    case DialogWidthType::xLarge:
      return 820;
  }
  return 420;
}

std::shared_ptr<router::PendingPush> pushDialogRoute(DialogRouteOptions options, router::Router* router) {
  routes::DialogRoute route;
  route.barrierDismissible = options.barrierDismissible;
  route.hideWhenCovered = options.hideWhenCovered;
  if (!options.backDismissible) options.dialog.insert(QLatin1String(kBackDismissibleKey), false);
  route.extra.view = routes::QmlView{kGeneralDialog, std::move(options.dialog)};
  return routerOr(router)->pushLocation(route.location(), route.extraValue());
}

QCoro::Task<std::optional<QVariant>> showDialogRoute(DialogRouteOptions options, router::Router* router) {
  auto pending = pushDialogRoute(std::move(options), router);
  const QVariant value = co_await pending->wait();
  if (!value.isValid() || value.isNull()) co_return std::nullopt;
  co_return value;
}

QCoro::Task<std::optional<bool>> showConfirmationDialog(router::Router* router, DialogAction::Action onOk,
                                                        QString subtitle, QString title, ConfirmationOptions options) {
  // The actions live as long as the dialog's result is awaited.
  QObject owner;
  auto* ok = onOk ? new DialogAction(onOk, &owner) : nullptr;
  auto* cancel = options.onCancel ? new DialogAction(options.onCancel, &owner) : nullptr;
  DialogRouteOptions route;
  route.barrierDismissible = options.barrierDismissible;
  route.dialog = confirmationDialog(subtitle, title, options, ok ? QVariant::fromValue<QObject*>(ok) : QVariant(),
                                    cancel ? QVariant::fromValue<QObject*>(cancel) : QVariant());
  auto pending = pushDialogRoute(std::move(route), router);
  const QVariant value = co_await pending->wait();
  if (!value.isValid() || value.isNull()) co_return std::nullopt;
  co_return value.toBool();
}

QString deleteChannelSubtitle(const QString& channelName) { return l10n::tr().deleteChannelConfirm(channelName); }

QCoro::Task<void> showDeleteChannelDialog(router::Router* router, QString channelName,
                                          std::function<void()> deleteAction) {
  routes::ConfirmationSheetRoute route;
  route.subtitle = deleteChannelSubtitle(channelName);
  if (router::platform().isLandscape()) route.title = l10n::tr().deleteChannel();
  route.dangerous = true;
  route.barrierDismissible = true;
  route.showCancel = true;
  // Started, not awaited: the prompt closes while the deletion goes on.
  route.extra = routes::OkAction([deleteAction]() -> QCoro::Task<void> {
    if (deleteAction) deleteAction();
    co_return;
  });
  auto pending = routerOr(router)->pushLocation(route.location(), route.extraValue());
  co_await pending->wait();
}

bool DialogHost::mobileBrowser() const { return router::platform().mobileBrowser; }

DialogResult* DialogHost::wrap(std::shared_ptr<router::PendingPush> pending) {
  auto* result = new DialogResult(std::move(pending));
  QJSEngine::setObjectOwnership(result, QJSEngine::JavaScriptOwnership);
  return result;
}

DialogResult* DialogHost::showDialogRoute(const QJSValue& options) {
  DialogRouteOptions o;
  if (options.hasProperty("barrierDismissible")) o.barrierDismissible = options.property("barrierDismissible").toBool();
  if (options.hasProperty("hideWhenCovered")) o.hideWhenCovered = options.property("hideWhenCovered").toBool();
  if (options.hasProperty("backDismissible")) o.backDismissible = options.property("backDismissible").toBool();
  // The settings stay a script value so that callbacks and components keep working.
  o.dialog.insert(QStringLiteral("options"), QVariant::fromValue(options));
  return wrap(pushDialogRoute(std::move(o)));
}

namespace {

ConfirmationOptions scriptConfirmation(const QJSValue& options) {
  ConfirmationOptions o;
  auto text = [&](const char* name) -> std::optional<QString> {
    const QJSValue v = options.property(QLatin1String(name));
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    return v.toString();
  };
  auto flag = [&](const char* name, bool fallback) {
    const QJSValue v = options.property(QLatin1String(name));
    return v.isUndefined() ? fallback : v.toBool();
  };
  o.okText = text("okText");
  o.cancelText = text("cancelText");
  o.showCancel = flag("showCancel", true);
  o.dangerous = flag("dangerous", false);
  o.barrierDismissible = flag("barrierDismissible", true);
  return o;
}

}  // namespace

DialogResult* DialogHost::showConfirmationWithWidgetDialog(const QJSValue& options) {
  const ConfirmationOptions o = scriptConfirmation(options);
  DialogRouteOptions route;
  route.barrierDismissible = o.barrierDismissible;
  route.dialog = confirmationDialog({}, {}, o, {}, {});
  route.dialog.remove(QStringLiteral("title"));
  if (options.property("child").isQObject())
    route.dialog.insert("child", QVariant::fromValue(options.property("child").toQObject()));
  if (options.hasProperty("childSource")) {
    route.dialog.insert("childSource", QUrl(options.property("childSource").toString()));
    route.dialog.insert("childProperties", options.property("childProperties").toVariant());
  }
  QVariantMap button = route.dialog.value("button").toMap();
  button.insert("onOk", QVariant::fromValue(options.property("onOk")));
  route.dialog.insert("button", button);
  return wrap(pushDialogRoute(std::move(route)));
}

DialogResult* DialogHost::showSheet(const QJSValue& options) {
  auto view = [&](const QString& name) {
    return routes::QmlView{QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/%1.qml").arg(name)),
                           {{"options", QVariant::fromValue(options)}}};
  };
  routes::ModalSheetRoute route;
  const QJSValue title = options.property("title");
  const bool hasTitle = title.isString() && !title.toString().isEmpty();
  route.showDragHandle = hasTitle;
  route.extra.body = view(QStringLiteral("SheetContent"));
  if (hasTitle) route.extra.appBar = view(QStringLiteral("SheetTitleBar"));
  if (options.property("sheetOptions").property("bottomBar").isQObject())
    route.extra.bottomBar = view(QStringLiteral("SheetBottomBar"));
  const QJSValue background = options.property("backgroundColor");
  if (!background.isUndefined() && !background.isNull())
    route.extra.background = background.toVariant().value<QColor>();
  return wrap(routerOr(nullptr)->pushLocation(route.location(), route.extraValue()));
}

double DialogHost::sheetMinContentHeight(double screenHeight, double titleBarHeight, double bottomBarHeight,
                                         double bottomPadding) const {
  const double titleBar = titleBarHeight < 0 ? 0 : titleBarHeight + 26;
  return std::max(0.0, 0.6 * screenHeight - titleBar - bottomBarHeight - std::max(bottomPadding, 16.0));
}

DialogResult* DialogHost::showConfirmationDialog(const QJSValue& options) {
  const ConfirmationOptions o = scriptConfirmation(options);
  auto text = [&](const char* name) -> std::optional<QString> {
    const QJSValue v = options.property(QLatin1String(name));
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    return v.toString();
  };
  DialogRouteOptions route;
  route.barrierDismissible = o.barrierDismissible;
  route.dialog = confirmationDialog(text("subtitle").value_or(QString()), text("title").value_or(QString()), o, {}, {});
  // Script callbacks travel as script values inside the button block.
  QVariantMap button = route.dialog.value("button").toMap();
  button.insert("onOk", QVariant::fromValue(options.property("onOk")));
  button.insert("onCancel", QVariant::fromValue(options.property("onCancel")));
  route.dialog.insert("button", button);
  return wrap(pushDialogRoute(std::move(route)));
}

DialogResult* DialogHost::showConfirmationWithIconDialog(const QJSValue& options) {
  routes::DialogRoute route;
  route.extra.view = routes::QmlView{
      QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/IconConfirmationDialog.qml")),
      {{"options", QVariant::fromValue(options)}}};
  return wrap(routerOr(nullptr)->pushLocation(route.location(), route.extraValue()));
}

DialogResult* DialogHost::showDeleteChannelDialog(const QString& channelName, const QJSValue& onDelete) {
  routes::ConfirmationSheetRoute route;
  route.subtitle = deleteChannelSubtitle(channelName);
  if (router::platform().isLandscape()) route.title = l10n::tr().deleteChannel();
  route.dangerous = true;
  QJSValue action = onDelete;
  route.extra = routes::OkAction([action]() mutable -> QCoro::Task<void> {
    if (action.isCallable()) action.call();
    co_return;
  });
  return wrap(routerOr(nullptr)->pushLocation(route.location(), route.extraValue()));
}

DialogResult* DialogHost::showConfirmationRoute(const QJSValue& options) {
  routes::ConfirmationSheetRoute route;
  route.subtitle = options.property("subtitle").toString();
  if (options.property("title").isString()) route.title = options.property("title").toString();
  if (options.property("okText").isString()) route.okText = options.property("okText").toString();
  if (options.property("cancelText").isString()) route.cancelText = options.property("cancelText").toString();
  route.dangerous = options.property("dangerous").toBool();
  const QJSValue showCancel = options.property("showCancel");
  route.showCancel = showCancel.isUndefined() || showCancel.toBool();
  const QJSValue barrier = options.property("barrierDismissible");
  route.barrierDismissible = barrier.isUndefined() || barrier.toBool();
  QJSValue action = options.property("onOk");
  if (action.isCallable()) {
    route.extra = routes::OkAction([action]() mutable -> QCoro::Task<void> {
      action.call();
      co_return;
    });
  }
  return wrap(routerOr(nullptr)->pushLocation(route.location(), route.extraValue()));
}

int DialogHost::popRoutes(int count) const {
  router::Router* router = utils::rootRouter();
  int closed = 0;
  while (router && closed < count && router->canPop() && !holdsBack(router->configuration().back()) && router->pop())
    ++closed;
  return closed;
}

namespace {

// What a page's route carries for its screen; actions made here live as long as `item`.
QVariantMap routeFields(const router::StackEntry& entry, QQuickItem* item) {
  if (const auto* d = std::any_cast<routes::DialogRoute>(&entry.match.route)) {
    return {
        {"name", "DialogRoute"}, {"component", d->extra.view.component}, {"properties", d->extra.view.properties}};
  }
  // The fields both confirmation routes share; the action lives as long as the screen that asked for it.
  const auto confirmation = [item](const auto& c, QString subtitle, QVariantMap fields) {
    fields.insert({{"subtitle", subtitle},
                   {"title", c.title.value_or(QString())},
                   {"dangerous", c.dangerous},
                   {"showCancel", c.showCancel}});
    if (c.okText) fields.insert("okText", *c.okText);
    if (c.cancelText) fields.insert("cancelText", *c.cancelText);
    if (c.extra) fields.insert("onOk", QVariant::fromValue<QObject*>(new DialogAction(*c.extra, item)));
    return fields;
  };
  if (const auto* c = std::any_cast<routes::ConfirmationSheetRoute>(&entry.match.route))
    return {{"name", "ConfirmationSheetRoute"}, {"fields", confirmation(*c, c->subtitle, {})}};
  if (const auto* c = std::any_cast<routes::ConfirmationDialogRoute>(&entry.match.route))
    return {{"name", "ConfirmationDialogRoute"},
            {"fields", confirmation(*c, c->subtitle.value_or(QString()), {{"autoPopWhenOk", c->autoPopWhenOk}})}};
  if (const auto* m = std::any_cast<routes::ModalSheetRoute>(&entry.match.route)) {
    auto view = [](const std::optional<routes::QmlView>& v) {
      return v ? QVariantMap{{"component", v->component}, {"properties", v->properties}} : QVariantMap{};
    };
    QVariantMap fields{{"showDragHandle", m->showDragHandle},
                       {"isScrollControlled", m->isScrollControlled},
                       {"bottomBarIgnoreSafeArea", m->bottomBarIgnoreSafeArea},
                       {"body", view(m->extra.body)},
                       {"appBar", view(m->extra.appBar)},
                       {"bottomBar", view(m->extra.bottomBar)}};
    if (m->initialPosition) fields.insert("initialPosition", *m->initialPosition);
    if (m->maxPosition) fields.insert("maxPosition", *m->maxPosition);
    if (m->extra.background) fields.insert("background", *m->extra.background);
    return {{"name", "ModalSheetRoute"}, {"fields", fields}};
  }
  return {{"name", entry.match.node ? entry.match.node->name : QString()}};
}

}  // namespace

QVariantMap DialogHost::routeOf(QQuickItem* item) const {
  const QString key = pageKeyOf(item);
  router::Router* router = utils::rootRouter();
  if (key.isEmpty() || !router) return {};
  const auto& config = router->configuration();
  for (std::size_t i = 0; i < config.size(); ++i) {
    if (config[i].pageKey != key) continue;
    QVariantMap route = routeFields(config[i], item);
    route.insert(QStringLiteral("pageKey"), key);
    route.insert(QStringLiteral("covered"), i + 1 < config.size());
    return route;
  }
  return {};
}

bool DialogHost::popRoute(QQuickItem* item, const QVariant& result) const {
  const QString key = pageKeyOf(item);
  router::Router* router = utils::rootRouter();
  if (key.isEmpty() || !router) return false;
  const auto& config = router->configuration();
  // Safe pop: only this dialog's own page, and only while it is on top.
  if (config.empty() || config.back().pageKey != key || !router->canPop()) return false;
  return router->pop(result);
}

QString DialogHost::highlightedText(const QString& subtitle, const QColor& color) const {
  QString out;
  for (const auto& run : routes::emphasisRuns(subtitle)) {
    QString text = run.text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
    if (run.emphasised)
      out += QStringLiteral("<font color=\"%1\">%2</font>").arg(color.name(QColor::HexArgb), text);
    else
      out += text;
  }
  return out;
}

double DialogHost::dialogWidth(const QString& type) const {
  if (type == QLatin1String("larger")) return components::dialogWidth(DialogWidthType::larger);
  if (type == QLatin1String("xLarge")) return components::dialogWidth(DialogWidthType::xLarge);
  return components::dialogWidth(DialogWidthType::small);
}

namespace {
QVariantList toVariants(const QList<double>& values) {
  QVariantList out;
  for (double v : values) out.append(v);
  return out;
}
}  // namespace

QVariantList DialogHost::dashLineOffsets(double width) const { return toVariants(utils::dashLineOffsets(width)); }
QVariantList DialogHost::dashedLineStarts(double width) const { return toVariants(utils::dashedLineStarts(width)); }

QVariantMap DialogHost::eventBanner(const QString& address, const QString& localFile) const {
  if (!localFile.isEmpty()) return {{"file", localFile}, {"url", QString()}};
  if (!address.isEmpty()) return {{"file", QString()}, {"url", address}};
  return {{"file", QString()},
          {"url",
           design::AppImage::kCDNUrl() +
               QStringLiteral("images/banners/9c4f1b7e3a8d2c6f5e0a9b1c7d3e4f8a6b2c1d9e7f0a3b5c6d8e1f2a4b7c9d0.png")}};
}

}  // namespace korvella::components
