// The message list's QML tests: user 42 signed in with real boxes and a real database, the loopback service
// answering as that user, group conversation 80 and encrypted conversation 81 in the client's list, and hooks
// that put messages into a window, block authors and ask the service who is in a call.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "app/components/im/message_list/list_extras.h"
#include "app/components/im/src/im_rows.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/models/get_message_result.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/await.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

class ListTest : public QObject {
  Q_OBJECT
 public:
  ListTest() {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fx_->state.tokens["token-42"] = "42";
    for (const auto& [id, name] : {std::pair{"42", "Me"}, std::pair{"7", "Seven"}, std::pair{"8", "Eight"},
                                   std::pair{"9", "Nine"}})
      fx_->state.users[id] = fake::Json{{"user_id", id}, {"username", name}, {"nickname", name},
                                        {"avatar", ""},  {"gender", 0},      {"bot", 0}};
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    // Held for the run: nothing on screen may be the only one watching the records the tests put in.
    keep_.push_back(root_.listen(bl::dmsProvider, [](const auto*, const auto&) {}));
    keep_.push_back(root_.listen(bl::relationshipApplyProvider, [](const auto*, const auto&) {}));
    for (const auto& [id, name] : {std::pair{"7", "Seven"}, std::pair{"8", "Eight"}, std::pair{"9", "Nine"}}) {
      models::UserStruct u;
      u.userId = id;
      u.nickname = name;
      u.username = QString::fromUtf8(name).toLower().toStdString();
      keep_.push_back(root_.listen(bl::userProvider(id), [](const auto*, const auto&) {}));
      root_.notifier(bl::userProvider(id)).insertUser(u);
    }
    for (const auto& [id, type] : {std::pair{"80", models::ChannelType::groupChat},
                                   std::pair{"81", models::ChannelType::crypto}}) {
      models::DmChannelStruct dm;
      dm.channelId = id;
      dm.type = type;
      dm.recipient = "7";
      root_.notifier(bl::dmsProvider).add(dm);
    }
    im::ImRows::clock() = [] { return QDateTime(QDate(2026, 3, 10), QTime(15, 0), Qt::UTC); };
    unfocus_ = GlobalEvents::instance().subscribe<GlobalEventIMUnfocus>(this, [this](const GlobalEventIMUnfocus&) {
      ++unfocused_;
    });
  }
  // How often the composer was told to give up the focus.
  Q_INVOKABLE int unfocused() const { return unfocused_; }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

  // Messages of `channel` from service JSON, into the service and the loaded window; nothing older or newer.
  Q_INVOKABLE void put(const QString& channel, const QString& json) {
    const fake::Json list = fake::Json::parse(json.toStdString());
    std::vector<models::MessagePtr> messages;
    for (const auto& j : list) {
      fx_->state.messages[j.at("message_id").get<std::string>()] = j;
      messages.push_back(models::GetMessageResult::fromJson(j).toMessageData().message);
    }
    auto& store = root_.notifier(bl::messagesProvider(channel.toStdString()));
    store.addMessageList(messages);
    store.mutableCurrent().historyState = {false, false};
    store.mutableCurrent().moreState = {false, false};
    store.notify();
  }
  // Older pages of `channel` exist and are on their way, so the older-side loading row stays.
  Q_INVOKABLE void olderLoading(const QString& channel) {
    auto& store = root_.notifier(bl::messagesProvider(channel.toStdString()));
    store.mutableCurrent().historyState = {true, true};
    store.notify();
  }
  // The list of `channel` opens at this message.
  Q_INVOKABLE void openAt(const QString& channel, const QString& id) {
    root_.notifier(bl::messagesProvider(channel.toStdString())).mutableCurrent().initMessageId = id.toLongLong();
  }
  // A peer's message arriving live, counted as unread, as the real-time handler hands it on.
  Q_INVOKABLE void arrive(const QString& channel, const QString& json) {
    put(channel, QStringLiteral("[") + json + QStringLiteral("]"));
    const int64_t id = std::stoll(fake::Json::parse(json.toStdString()).at("message_id").get<std::string>());
    const auto m = root_.read(bl::messagesProvider(channel.toStdString())).list.at(id);
    GlobalEvents::instance().fire(GlobalEventIMNewMessage{.message = m, .countsAsUnread = true});
  }
  Q_INVOKABLE void block(const QString& userId) {
    korvella::testing::await(
        root_.notifier(bl::relationshipProvider).updateBlockUser(models::UserStruct{.userId = userId.toStdString()}));
  }
  // Someone in the call of `channel`, as the service knows it.
  Q_INVOKABLE void inCall(const QString& channel, const QString& userId) {
    const std::string c = channel.toStdString(), u = userId.toStdString();
    fx_->state.tables["media"][c + "/" + u] =
        fake::Json{{"user_id", u}, {"channel_id", c}, {"video_active", 0}, {"audio_active", 1}};
  }
  Q_INVOKABLE int requests(const QString& path) const {
    int n = 0;
    for (const auto& l : fx_->log())
      if (l.request.path == path) ++n;
    return n;
  }
  // Deletes an item at once, as a view or a loader does with a scene it drops before the event loop turns.
  Q_INVOKABLE void destroyNow(QObject* item) { delete item; }
  // Pixels of `item` where the window's last frame (drawn over the one before it, region by region) differs from
  // the scene drawn whole afresh.
  Q_INVOKABLE int staleOnScreen(QQuickItem* item) const {
    QQuickWindow* w = item->window();
    const QImage shown = w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = w->grabWindow().convertToFormat(QImage::Format_RGB32);
    const QRect box = item->mapRectToScene(item->boundingRect()).toRect() & whole.rect() & shown.rect();
    int stale = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) stale += shown.pixel(x, y) != whole.pixel(x, y);
    return box.isEmpty() ? -1 : stale;
  }
  // Items under `item` that ask to hear of every move of their ancestors (a Text made empty stays one): each makes
  // every move of the rows above it walk all their children.
  Q_INVOKABLE int viewportWatchers(QQuickItem* item) const {
    int n = item->flags().testFlag(QQuickItem::ItemObservesViewport) ? 1 : 0;
    for (QQuickItem* child : item->childItems()) n += viewportWatchers(child);
    return n;
  }
  Q_INVOKABLE bool guarded() const { return im::ScreenCaptureGuard::instance().current().on; }
  Q_INVOKABLE void setAccountDeleted(const QString& userId, bool deleted) {
    models::UserStruct u = *root_.read(bl::userProvider(userId.toStdString()));
    u.accountDeleted = deleted;
    root_.notifier(bl::userProvider(userId.toStdString())).insertUser(u);
  }

 private:
  QTemporaryDir folder_, keys_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  provider::Container root_;
  std::vector<provider::Subscription> keep_;
  GlobalEventSubscription unfocus_;
  int unfocused_ = 0;
};

void setUp() {
  provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<ListTest>("Korvella.ListTest", 1, 0, "ListTest",
                                     [](QQmlEngine*, QJSEngine*) -> QObject* { return new ListTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "list_qml_setup.moc"
