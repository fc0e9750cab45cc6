// The update dialog: not a route but one entry above everything in the window's top layer, at most one at a
// time. Showing the version already shown hands back the same result; another version replaces it, and the
// first caller gets false.
#pragma once

#include <memory>
#include <optional>

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include <qcoro/qcorotask.h>

#include "router/src/router.h"

#include <QtQuick/QQuickItem>

#include "dialog_host.h"
#include "kvl_design/src/components/button/pending.h"

namespace korvella::components {

// The update settings record.
struct Upgrade {
  bool isUpgrade = false;
  QString version;
  bool isEnforce = false;
  QString content;
  std::optional<QString> download;
};

inline const QString kIgnoredUpdateVersionKey = QStringLiteral("ignoredUpdateVersion");

class UpdateDialogs : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(UpdateDialog)
  QML_SINGLETON
  Q_PROPERTY(QString version READ version NOTIFY shownChanged FINAL)
 public:
  static UpdateDialogs* instance();
  static UpdateDialogs* create(QQmlEngine*, QJSEngine*) { return instance(); }

  // True when the user chose to update; false when closed otherwise or replaced.
  std::shared_ptr<router::PendingPush> show(const Upgrade& upgrade);
  QCoro::Task<std::optional<bool>> showUpdateDialog(Upgrade upgrade);

  QString version() const { return version_; }

  // record: {version, isEnforce, content, download}
  Q_INVOKABLE korvella::components::DialogResult* showUpdateDialog(const QVariantMap& record);
  // Opens "<site>/download" through the url launcher, then closes with true.
  Q_INVOKABLE korvella::design::Pending* handleOk();
  // Remembers the declined version, then closes with false.
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void close(const QVariant& result = {});

 signals:
  void shownChanged();

 private:
  explicit UpdateDialogs(QObject* parent = nullptr) : QObject(parent) {}
  QCoro::Task<void> openDownload();

  QPointer<QQuickItem> entry_;
  std::shared_ptr<router::PendingPush> pending_;
  QString version_;
};

}  // namespace korvella::components
