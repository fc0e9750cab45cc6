// The developer pages: the debug page (log view, notification test, data wipes, HTTP proxy) and the
// experimental switches. Built only with KORVELLA_DEVELOPER_TOOLS; their texts are fixed English.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "kvl_design/src/components/button/pending.h"
#include "provider/src/provider.h"

namespace korvella::developer {

// The proxy field's first text from the stored "proxy" preference: everything after the directive's first
// word ("PROXY 10.0.0.2:8080" -> "10.0.0.2:8080"); empty when absent, empty or a single word.
QString proxyFieldText(const std::optional<QString>& stored);

// The test notification's payload for the first message link in `text`; none without one.
std::optional<QString> testNotificationPayload(const QString& text);

// The data-clean buttons, in their order on the page.
enum class DataClean { cache, imageAndFileCache, messageTable, walletDatabase, userInfoDatabase, providerState };
// Runs one button's steps, each awaited; throws the first failure, after which no further step runs.
QCoro::Task<> runDataClean(DataClean what);

// Registers the debug, experimental-features and logger pages with the root navigator, shown as dialog
// cards of the root router, and starts keeping the recent log lines for the logger page.
void installDeveloperPages();

class DebugPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
 public:
  enum Clean { CleanCache, CleanImageAndFileCache, ClearMessageTable, ClearWalletDatabase,
               ClearUserInfoDatabase, ClearProviderState };
  Q_ENUM(Clean)
  using QObject::QObject;

  // The proxy field's text when the section starts.
  Q_INVOKABLE QString storedProxy() const;
  // Applies a trimmed host:port and answers the toast shown; refused text stores nothing.
  Q_INVOKABLE QString applyProxy(const QString& text) const;
  Q_INVOKABLE QString clearProxy() const;
  // False when the text holds no message link (nothing is sent).
  Q_INVOKABLE bool sendTestNotification(const QString& text) const;
  // One data-clean button's steps, then its toast; a failure shows as an error toast.
  Q_INVOKABLE korvella::design::Pending* clean(int what);
  Q_INVOKABLE void openPage(const QString& name) const;
};

// The switches of the experimental features, following experimentalFeaturesProvider.
class ExperimentalFeaturesModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool highlightMentionMe READ highlightMentionMe NOTIFY changed FINAL)
  Q_PROPERTY(bool debugDock READ debugDock NOTIFY changed FINAL)
 public:
  explicit ExperimentalFeaturesModel(QObject* parent = nullptr);
  bool highlightMentionMe() const { return highlight_; }
  bool debugDock() const { return dock_; }
  // `feature` is the switch's key, "highlightMentionMe" or "debugDock".
  Q_INVOKABLE void toggle(const QString& feature, bool on) const;

 signals:
  void changed();

 private:
  bool highlight_ = false;
  bool dock_ = false;
  provider::Subscription subscription_;
};

// The recent lines of the shared logger, newest last, for the logger page.
class LogLinesModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
 public:
  enum Role { LineRole = Qt::UserRole + 1, LevelRole };
  explicit LogLinesModel(QObject* parent = nullptr);
  ~LogLinesModel() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  void append(int level, const QString& line);
  QStringList lines_;
  QList<int> levels_;
};

}  // namespace korvella::developer
