/*
 * Backs the developer pages with three models and the functions they share. A process-wide history
 * collects log lines from any thread and passes each on to the GUI thread, where the log page's
 * model starts from a copy and then follows the signal. The debug page's model turns button
 * presses into proxy changes, a test notification or a data wipe, and reports the result as text,
 * a flag or a toast. The experimental switches are written to a provider and come back through a
 * subscription. installDeveloperPages has to run first, since it registers the pages and starts
 * the history.
 */
#include "app/pages/debug_page/src/debug_tools.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <QtCore/QPointer>

#include <deque>
#include <exception>

#include "app/components/desktop/src/desktop_chrome.h"
#include "app/components/dialogs/src/dialog_host.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/providers/notification/local_notification.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/storage/crypto_cache_manager.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/dao/provider_storage_dao.h"
#include "data_access_layer/src/database/dao/user_random_nickname_dao.h"
#include "data_access_layer/src/database/dao/users_dao.h"
#include "data_access_layer/src/http/preferences.h"
#include "data_access_layer/src/http/proxy.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "web3_wallet/src/web3_wallet_sdk.h"

namespace korvella::developer {

namespace {

const QString kPages = QStringLiteral("qrc:/qt-project.org/imports/Korvella/Developer/");
// Limits both the history and the log page's model, so an open page holds no more than one opened
// later would load.
constexpr int kKeptLogLines = 500;

// The recent log lines. The logger may write from any thread; the lines are kept under a lock and each new
// one is announced on the GUI thread.
class LogHistory : public QObject {
  Q_OBJECT
 public:
  // The first call has to come after the application object exists, which becomes the parent, and
  // on the GUI thread: the object belongs to the thread that creates it, and that is where the
  // queued lines are delivered.
  static LogHistory& instance() {
    static auto* history = new LogHistory(QCoreApplication::instance());
    return *history;
  }
  // Further calls do nothing; a second sink would store every line twice.
  void start() {
    if (started_) return;
    started_ = true;
    log::addSink(&LogHistory::sink, this);
  }
  // Returns a copy, so the caller can walk through it without holding the lock and blocking
  // threads that log.
  std::deque<std::pair<int, QString>> snapshot() {
    QMutexLocker lock(&mutex_);
    return lines_;
  }

 signals:
  void added(int level, const QString& line);

 private:
  using QObject::QObject;
  // Runs on whichever thread writes the log. The view is copied into a QString with its explicit
  // length, because it need not end in a zero and may not outlive the call.
  static void sink(log::Level level, std::string_view line, void* context) {
    auto* self = static_cast<LogHistory*>(context);
    const QString text = QString::fromUtf8(line.data(), qsizetype(line.size()));
    {
      // The lock covers only the list and is released before the line is announced. With 500 lines
      // kept, the 501st pushes out the first.
      QMutexLocker lock(&self->mutex_);
      self->lines_.emplace_back(int(level), text);
      if (self->lines_.size() > kKeptLogLines) self->lines_.pop_front();
    }
    // Queued even when already on the GUI thread, so no slot runs inside the logging call itself.
    QMetaObject::invokeMethod(
        self, [self, level, text] { emit self->added(int(level), text); }, Qt::QueuedConnection);
  }
  QMutex mutex_;
  std::deque<std::pair<int, QString>> lines_;
  bool started_ = false;
};

// The push handler for plain pages: puts the page's URL into a closable dialog card on a dialog
// route instead of opening a full page.
void showPlainPage(const QUrl& page) {
  components::DialogRouteOptions options;
  options.dialog = QVariantMap{{QStringLiteral("childSource"), page},
                               {QStringLiteral("width"), components::dialogWidth(components::DialogWidthType::larger)},
                               {QStringLiteral("maxHeight"), 700},
                               {QStringLiteral("showDialogClose"), true}};
  components::pushDialogRoute(std::move(options));
}

const char* restartText() { return "Restart your app to take effect"; }

}  // namespace

QString proxyFieldText(const std::optional<QString>& stored) {
  if (!stored || stored->isEmpty()) return {};
  // Only the first word is dropped and the rest is joined again, so "PROXY a b" gives "a b", while
  // "PROXY" alone has one part and gives an empty field.
  const QStringList parts = stored->split(QLatin1Char(' '));
  if (parts.size() < 2) return {};
  return parts.mid(1).join(QLatin1Char(' '));
}

// Builds the data a tap on a real message notification would carry. A link ending in /dm/34/56
// gives channel_id "34" and msg_id "56"; the segment before them is not passed on. All values are
// strings, and the channel type is always "0".
std::optional<QString> testNotificationPayload(const QString& text) {
  const auto link = bl::LinkUtils::extractMessageLink(text);
  if (!link) return std::nullopt;
  const QJsonObject payload{{QStringLiteral("channel_id"), link->channelId},
                            {QStringLiteral("msg_id"), link->messageId},
                            {QStringLiteral("channel_type"), QStringLiteral("0")},
                            {QStringLiteral("action"), QStringLiteral("im")}};
  return QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
}

// Steps run one after another, and an exception from one leaves the coroutine at once, so the
// later steps of that button are skipped. The caller decides how success and failure are shown.
QCoro::Task<> runDataClean(DataClean what) {
  switch (what) {
    case DataClean::cache:
      // The boxes are released and deleted before the caches go, so the restart finds none of them.
      co_await boxes::Boxes::deleteFromDisk();
      bl::imageCacher().emptyCache();
      bl::fileCacher().emptyCache();
      break;
    case DataClean::imageAndFileCache:
      // Empties the same two caches as the case above and then the encrypted one, but leaves the
      // boxes alone.
      bl::imageCacher().emptyCache();
      bl::fileCacher().emptyCache();
      co_await bl::CryptoCacheManager::cleanAll();
      break;
    case DataClean::messageTable:
      co_await db::currentDatabase().messageDao().clear();
      co_await db::currentDatabase().userRandomNicknameDao().clear();
      break;
    case DataClean::walletDatabase:
      co_await web3::Web3WalletSdk::instance().deleteWallets();
      break;
    case DataClean::userInfoDatabase:
      db::currentDatabase().usersDao().clear();
      break;
    case DataClean::providerState:
      db::currentDatabase().providerStorageDao().clear();
      break;
  }
}

// Called once at start. The names registered here are the ones openPage accepts from QML, and
// lines logged before the last call are missing from the log page.
void installDeveloperPages() {
  app::desktop::RootNavigator::registerPlainPage(QStringLiteral("debug"), QUrl(kPages + "DebugPage.qml"));
  app::desktop::RootNavigator::registerPlainPage(QStringLiteral("experimentalFeatures"),
                                                 QUrl(kPages + "ExperimentalFeaturesPage.qml"));
  app::desktop::RootNavigator::registerPlainPage(QStringLiteral("logger"), QUrl(kPages + "LoggerPage.qml"));
  app::desktop::RootNavigator::setPushHandler(showPlainPage);
  LogHistory::instance().start();
}

QString DebugPageModel::storedProxy() const {
  return proxyFieldText(dal::Preferences::instance().getString(QStringLiteral("proxy")));
}

QString DebugPageModel::applyProxy(const QString& text) const {
  const QString address = text.trimmed();
  if (address.isEmpty()) return QStringLiteral("Please enter proxy address");
  try {
    dal::applyProxy(address);
  } catch (const std::invalid_argument&) {
    return QStringLiteral("Please enter proxy address");
  }
  return QStringLiteral("Proxy updated");
}

QString DebugPageModel::clearProxy() const {
  dal::clearProxy();
  return QStringLiteral("Proxy cleared, please restart the app");
}

// True means that a link was found and sending has begun, not that the notification was shown; a
// later failure only reaches the log.
bool DebugPageModel::sendTestNotification(const QString& text) const {
  const auto payload = testNotificationPayload(text);
  if (!payload) return false;
  // The payload is a parameter, not a capture: the coroutine keeps its parameters across
  // suspensions, while a capture would die with this temporary lambda. Nobody awaits the task, so
  // exceptions have to be caught inside.
  [](QString body) -> QCoro::Task<> {
    try {
      co_await bl::LocalNotification::instance().sendMsgNotification(
          QStringLiteral("click to open app and jump to message"), std::move(body),
          QStringLiteral("This a im push notification"));
    } catch (const std::exception& e) {
      log::warning(std::string("Test notification failed: ") + e.what());
    }
  }(*payload);
  return true;
}

design::Pending* DebugPageModel::clean(int what) {
  // The cast relies on Clean in the header listing its values in the same order as DataClean, for
  // example 1 for the image and file cache in both. A new button has to be added at the same place
  // in each.
  const auto kind = DataClean(what);
  // The kind is passed as a parameter for the same lifetime reason as in sendTestNotification.
  // Failures become a toast here, so the returned Pending finishes normally either way.
  auto task = [](DataClean kind) -> QCoro::Task<> {
    try {
      co_await runDataClean(kind);
    } catch (const std::exception& e) {
      design::Toast::instance()->error(QStringLiteral("Failed: ") + QString::fromUtf8(e.what()));
      co_return;
    }
    // Only this wipe takes effect at once; the others leave state in the running app and ask for a
    // restart.
    if (kind == DataClean::imageAndFileCache)
      design::Toast::instance()->success(QStringLiteral("Done"));
    else
      design::Toast::instance()->warning(QString::fromLatin1(restartText()));
  }(kind);
  return design::Pending::fromTask(std::move(task), this);
}

void DebugPageModel::openPage(const QString& name) const { app::desktop::RootNavigator::instance()->pushPlainPage(name); }

// Without a root container nothing is subscribed and both switches stay off.
ExperimentalFeaturesModel::ExperimentalFeaturesModel(QObject* parent) : QObject(parent) {
  auto* container = provider::Container::root();
  if (!container) return;
  subscription_ = container->listen(
      bl::experimentalFeaturesProvider,
      [this](const bl::FeatureSwitches*, const bl::FeatureSwitches& next) {
        // A switch missing from the map counts as off.
        const auto on = [&next](bl::ExperimentalFeature f) {
          const auto it = next.find(std::string(bl::experimentalFeatureName(f)));
          return it != next.end() && it->second;
        };
        highlight_ = on(bl::ExperimentalFeature::highlightMentionMe);
        dock_ = on(bl::ExperimentalFeature::debugDock);
        emit changed();
      },
      true);
}

// Writes to the provider only; the properties change when the subscription reports the new map. A
// name that is neither of the two switches changes nothing.
void ExperimentalFeaturesModel::toggle(const QString& feature, bool on) const {
  auto* container = provider::Container::root();
  if (!container) return;
  for (auto f : {bl::ExperimentalFeature::highlightMentionMe, bl::ExperimentalFeature::debugDock})
    if (feature == QLatin1String(bl::experimentalFeatureName(f).data(), qsizetype(bl::experimentalFeatureName(f).size())))
      container->notifier(bl::experimentalFeaturesProvider).toggle(f, on);
}

// Fills the rows from the history first and then follows it. Levels and texts are kept in two
// lists whose equal indexes belong to one line, so both must always be changed together.
LogLinesModel::LogLinesModel(QObject* parent) : QAbstractListModel(parent) {
  for (const auto& [level, line] : LogHistory::instance().snapshot()) {
    levels_.push_back(level);
    lines_.push_back(line);
  }
  connect(&LogHistory::instance(), &LogHistory::added, this, &LogLinesModel::append);
}

LogLinesModel::~LogLinesModel() = default;

int LogLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(lines_.size()); }

QVariant LogLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= lines_.size()) return {};
  if (role == LineRole) return lines_[index.row()];
  if (role == LevelRole) return levels_[index.row()];
  return {};
}

QHash<int, QByteArray> LogLinesModel::roleNames() const { return {{LineRole, "line"}, {LevelRole, "level"}}; }

void LogLinesModel::append(int level, const QString& line) {
  // The oldest row goes before the new one is added, each in its own begin and end pair as
  // attached views require. At 500 rows, removing row 0 leaves 499, so the new line becomes row
  // 499.
  if (lines_.size() >= kKeptLogLines) {
    beginRemoveRows({}, 0, 0);
    lines_.pop_front();
    levels_.pop_front();
    endRemoveRows();
  }
  beginInsertRows({}, int(lines_.size()), int(lines_.size()));
  lines_.push_back(line);
  levels_.push_back(level);
  endInsertRows();
}

}  // namespace korvella::developer

#include "debug_tools.moc"
