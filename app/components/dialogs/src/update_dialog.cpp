#include "update_dialog.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include "app/utils/sign_in_ports.h"
#include "app/utils/src/url_launcher.h"
#include "data_access_layer/src/http/preferences.h"
#include "dialog_host.h"
#include "kvl_design/src/components/button/pending.h"
#include "kvl_design/src/host/ui_host.h"

namespace korvella::components {

namespace {
const QUrl kUpdateDialog(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/UpdateDialogView.qml"));
}

UpdateDialogs* UpdateDialogs::instance() {
  static auto* dialogs = [] {
    auto* d = new UpdateDialogs();
    QQmlEngine::setObjectOwnership(d, QQmlEngine::CppOwnership);
    return d;
  }();
  return dialogs;
}

std::shared_ptr<router::PendingPush> UpdateDialogs::show(const Upgrade& upgrade) {
  if (pending_ && version_ == upgrade.version) return pending_;
  close(false);

  pending_ = std::make_shared<router::PendingPush>();
  version_ = upgrade.version;
  auto pending = pending_;
  QQuickItem* layer = design::UiHost::instance()->layer();
  QQmlEngine* engine = layer ? qmlEngine(layer) : nullptr;
  if (!engine) {
    // No window carries the top layer yet: nothing can be shown, the caller hears none.
    qWarning("update dialog: no window has the top layer");
    pending_.reset();
    version_.clear();
    pending->complete({});
    return pending;
  }
  QQmlComponent component(engine, kUpdateDialog);
  // In the layer before it completes: made without a parent, the card is first laid out at width 0 and then at
  // its own, and its picture is read at each width, the cache keeping both copies.
  QObject* made = component.beginCreate(qmlContext(layer));
  entry_ = qobject_cast<QQuickItem*>(made);
  if (entry_) {
    component.setInitialProperties(
        entry_, {{"version", upgrade.version}, {"content", upgrade.content}, {"enforced", upgrade.isEnforce}});
    entry_->setParentItem(layer);
    entry_->setParent(layer);
    // Above the dialogs, popups and toasts of the layer.
    entry_->setZ(100);
  }
  if (made) component.completeCreate();
  if (!entry_) {
    qWarning("update dialog: %s", qPrintable(component.errorString()));
    delete made;
    pending_.reset();
    version_.clear();
    pending->complete({});
    return pending;
  }
  emit shownChanged();
  return pending;
}

QCoro::Task<std::optional<bool>> UpdateDialogs::showUpdateDialog(Upgrade upgrade) {
  auto pending = show(upgrade);
  const QVariant value = co_await pending->wait();
  co_return value.toBool();
}

DialogResult* UpdateDialogs::showUpdateDialog(const QVariantMap& record) {
  Upgrade u;
  u.version = record.value("version").toString();
  u.isEnforce = record.value("isEnforce").toBool();
  u.content = record.value("content").toString();
  if (record.contains("download")) u.download = record.value("download").toString();
  auto* result = new DialogResult(show(u));
  QJSEngine::setObjectOwnership(result, QJSEngine::JavaScriptOwnership);
  return result;
}

void UpdateDialogs::close(const QVariant& result) {
  if (entry_) {
    entry_->setVisible(false);
    entry_->deleteLater();
  }
  entry_.clear();
  const bool wasShown = !version_.isEmpty() || pending_;
  version_.clear();
  if (auto pending = std::exchange(pending_, nullptr); pending && !pending->isDone())
    pending->complete(QVariant(result.toBool()));
  if (wasShown) emit shownChanged();
}

void UpdateDialogs::cancel() {
  if (!version_.isEmpty()) dal::Preferences::instance().setString(kIgnoredUpdateVersionKey, version_);
  close(false);
}

QCoro::Task<void> UpdateDialogs::openDownload() {
  // The desktop build always goes to the site's download page.
  const QUrl url(utils::signInPorts().documentsHost + QStringLiteral("/download"));
  if (utils::UrlLauncher* launcher = utils::urlLauncher()) co_await launcher->launch(url);
  close(true);
}

design::Pending* UpdateDialogs::handleOk() { return design::Pending::fromTask(openDownload(), this); }

}  // namespace korvella::components
