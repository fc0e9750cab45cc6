// The conversation list's QML tests: a root container whose conversation state the tests set, the loopback
// service with its group routes answering as user 42, and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtGui/QAccessible>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/pages/chat/list/src/dm_list_model.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/identifiers.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/screenshots.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include <QtCore/QTemporaryDir>

// Drives the conversation list from scripted state: a control object, offered to QML as a
// singleton, owns the fake service, a session for user 42 and the root provider container.
// setOrder and setConversation write two test notifiers, and the order, row, channel and badge
// providers are overridden to watch them, so one call feeds both the rows and their menus. Groups
// and users are put into the fake service instead, and requests() reads back what it was asked.
// The control is built while the application starts, so the root container is in place before a
// test's QML loads.
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_ListPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Sheets_DmMenuPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DirectMessagePagePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)

namespace {

using namespace korvella;

// The family key is ignored because just the "" instance is used. It starts empty, so the list has
// no rows until setOrder is called.
class TestIds : public provider::Notifier<std::vector<std::string>> {
 public:
  explicit TestIds(std::string) {}
  std::vector<std::string> build(provider::Ref&) override { return {}; }
  void set(std::vector<std::string> ids) { setState(std::move(ids)); }
};
const provider::NotifierFamily<TestIds, std::string> testIdsProvider{"testIdsProvider"};

// One instance per conversation id. An id named in setOrder but never given to setConversation
// yields a default DmRowInput.
class TestInput : public provider::Notifier<chat::DmRowInput> {
 public:
  explicit TestInput(std::string) {}
  chat::DmRowInput build(provider::Ref&) override { return {}; }
  void set(chat::DmRowInput in) { setState(std::move(in)); }
};
const provider::NotifierFamily<TestInput, std::string> testInputProvider{"testInputProvider"};

class DmListControl : public QObject {
  Q_OBJECT
 public:
  explicit DmListControl(QObject* parent) : QObject(parent) {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    // The token leads to the same user id as the session and loggedInUser() below; serviceGroup
    // also relies on it, naming 42 as the owner.
    fx_->state.tokens["token-42"] = "42";
    // A real database and boxes: the group page's conversation pane reads and writes them.
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    auto me = std::make_shared<api::LoggedInUser>();
    me->userId = "42";
    bl::loggedInUser().setValue({me});
    // Watching the scripted provider, rather than reading it once, is what lets a later set()
    // reach the list. The overrides are installed before setRoot, so code that goes through the
    // root does not meet the real providers.
    root_.overrideWith(bl::sortedDmChannelIdsProvider, [](provider::Ref& ref, const provider::NoKey&) {
      return ref.watch(testIdsProvider(""));
    });
    root_.overrideWith(chat::dmRowInputProvider, [](provider::Ref& ref, const std::string& id) {
      return ref.watch(testInputProvider(id));
    });
    root_.overrideWith(bl::dmProvider, [](provider::Ref& ref, const std::string& id) {
      return ref.watch(testInputProvider(id)).dm;
    });
    // What the rows' menus read, from the same scripted conversations.
    root_.overrideWith(bl::channelBadgeStateProvider, [](provider::Ref& ref, const std::string& id) {
      const auto in = ref.watch(testInputProvider(id));
      bl::ChannelBadge b;
      b.count = in.unread;
      b.enable = in.badgeFlag;
      return b;
    });
    root_.overrideWith(bl::isFriendProvider, [](provider::Ref&, const std::string&) { return false; });
    provider::Container::setRoot(&root_);
    keep_.push_back(root_.listen(testIdsProvider(""), [](const auto*, const auto&) {}));
  }
  ~DmListControl() override {
    // Subscriptions are dropped while their container is still alive and still the root. The
    // clock's source is cleared because the lambda from setNowOffset captures this, and the shared
    // clock would otherwise call into a destroyed object.
    keep_.clear();
    chat::DmListClock::shared().setNowSource({});
    provider::Container::setRoot(nullptr);
  }

  Q_INVOKABLE QString screenshot(const QString& name) const {
    return korvella::testing::screenshotPath(name + QStringLiteral(".png"));
  }
  // Replaces the whole order: an id left out is gone from it, and an empty list clears it.
  Q_INVOKABLE void setOrder(const QStringList& ids) {
    std::vector<std::string> out;
    for (const auto& id : ids) out.push_back(id.toStdString());
    root_.notifier(testIdsProvider("")).set(std::move(out));
    root_.flush();
  }
  // c: {type, name, owner, nickname, text, ageSeconds (no last message when absent), draft, unread, dot,
  // favorited, failed, sending, blocked, inCall, bannedDays}
  Q_INVOKABLE void setConversation(const QString& id, const QVariantMap& c) {
    // Built afresh on each call, so a second call for the same id replaces everything; leaving out
    // "draft" removes an earlier draft.
    chat::DmRowInput in;
    models::DmChannelStruct dm;
    dm.channelId = id.toStdString();
    dm.type = models::ChannelType(c.value(QStringLiteral("type"), 3).toInt());
    // Gives each conversation its own partner id: channel "12" gets recipient "712".
    dm.recipient = "7" + dm.channelId;
    if (c.contains(QStringLiteral("name"))) dm.name = c.value(QStringLiteral("name")).toString().toStdString();
    if (c.contains(QStringLiteral("owner"))) dm.ownerId = c.value(QStringLiteral("owner")).toString().toStdString();
    if (c.value(QStringLiteral("favorited")).toBool()) dm.flags = 1;
    // Counted from the machine's real clock, not from now(), so setNowOffset does not move it.
    if (c.contains(QStringLiteral("bannedDays")))
      dm.banExpiryTime = QDateTime::currentDateTimeUtc().addDays(c.value(QStringLiteral("bannedDays")).toInt());
    in.dm = dm;
    if (dm.type != models::ChannelType::groupChat) {
      models::UserStruct u;
      u.userId = dm.recipient;
      u.nickname = c.value(QStringLiteral("nickname"), QStringLiteral("Friend")).toString().toStdString();
      in.partner = u;
    }
    if (c.contains(QStringLiteral("ageSeconds"))) {
      // With offset 0, an age of 90 seconds gives 15:28:30. The time is fixed at this call, so a
      // later, larger offset makes the message older.
      const int64_t ms = now().toMSecsSinceEpoch() - c.value(QStringLiteral("ageSeconds")).toLongLong() * 1000;
      int64_t flags = 0;
      if (c.value(QStringLiteral("failed")).toBool()) flags |= boxes::LastMessageState::failed;
      if (c.value(QStringLiteral("sending")).toBool()) flags |= boxes::LastMessageState::sending;
      // The message id carries the time: milliseconds since kEpochMs, shifted above 22 zero bits,
      // so 1000 ms after it gives 4194304000. The author is the partner, or "9" in a group chat,
      // which has none.
      in.last = boxes::LastMessageState{(ms - models::Snowflake::kEpochMs) << 22,
                                        c.value(QStringLiteral("text")).toString().toStdString(), in.partner ? in.partner->userId : "9", flags};
    }
    if (c.contains(QStringLiteral("draft"))) {
      db::Draft d;
      d.key = dm.channelId;
      d.content = c.value(QStringLiteral("draft")).toString().toStdString();
      in.draft = d;
      in.draftTime = now();
    }
    in.unread = c.value(QStringLiteral("unread")).toInt();
    // A dot needs no count: unread 0 with "dot" true gives an enabled badge whose count is 0.
    in.badgeFlag = in.unread > 0 || c.value(QStringLiteral("dot")).toBool();
    in.authorBlocked = c.value(QStringLiteral("blocked")).toBool();
    in.inCall = c.value(QStringLiteral("inCall")).toBool();
    // Kept alive while the tests run: an unwatched state would be dropped.
    keep_.push_back(root_.listen(testInputProvider(id.toStdString()), [](const auto*, const auto&) {}));
    root_.notifier(testInputProvider(id.toStdString())).set(in);
    root_.flush();
  }
  Q_INVOKABLE void setNowOffset(int seconds) {
    // The offset is absolute, not added up: passing 60 twice leaves the clock at 15:31. Until the
    // first call the list's clock has not been given now(), though setConversation already dates
    // messages by it, so a test that checks ages should call this first, with 0 if need be.
    offset_ = seconds;
    chat::DmListClock::shared().setNowSource([this] { return now(); });
  }
  Q_INVOKABLE void tick() { chat::DmListClock::shared().tick(); }
  Q_INVOKABLE void select(const QString& id) {
    // An empty id means no selection, and selected() returns the same empty string for it.
    bl::selectedDirectMessage().setValue(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
  }
  // As a screen reader would turn it on or off.
  Q_INVOKABLE void setAccessibilityActive(bool on) { QAccessible::setActive(on); }
  Q_INVOKABLE QString selected() const { return bl::selectedDirectMessage().value().value_or(QString()); }
  // A group on the service with members 42 (the owner), 43 and 44 (a deleted account).
  Q_INVOKABLE void serviceGroup(const QString& id) {
    // Overwrites whatever the service held for 43 and 44, so a serviceUser call meant to change
    // either must come after this one.
    fx_->state.users["43"] = fake::Json{{"user_id", "43"}, {"nickname", "Ana"}, {"username", "ana"}};
    fx_->state.users["44"] = fake::Json{{"user_id", "44"}, {"nickname", "Gone"}, {"username", "gone"}, {"logoff", 1}};
    // Adds the group to the service alone; its row still comes from setOrder and setConversation.
    fx_->state.dms[id.toStdString()] = fake::Json{{"channel_id", id.toStdString()}, {"type", 4}, {"owner_id", "42"},
                                                  {"member_ids", {"42", "43", "44"}}};
  }
  // A user the service knows: {nickname, avatar, logoff}.
  Q_INVOKABLE void serviceUser(const QString& id, const QVariantMap& u) {
    fake::Json json{{"user_id", id.toStdString()},
                    {"username", "u" + id.toStdString()},
                    {"nickname", u.value(QStringLiteral("nickname"), QStringLiteral("Friend")).toString().toStdString()},
                    {"avatar", u.value(QStringLiteral("avatar")).toString().toStdString()}};
    if (u.value(QStringLiteral("logoff")).toBool()) json["logoff"] = 1;
    fx_->state.users[id.toStdString()] = json;
  }
  Q_INVOKABLE QStringList requests() const {
    QStringList out;
    for (const auto& r : fx_->log()) {
      QStringList pairs;
      // Pairs are joined as logged, without percent-encoding, giving entries such as "GET
      // /path?a=1&b=2".
      for (const auto& [k, v] : r.request.query) pairs << k + QStringLiteral("=") + v;
      out << r.request.method + QStringLiteral(" ") + r.request.path +
                 (pairs.isEmpty() ? QString() : QStringLiteral("?") + pairs.join(QLatin1Char('&')));
    }
    return out;
  }

 private:
  // Declared first so that they are destroyed last: the session's files stay on disk until the
  // subscriptions, the container and the service are gone.
  QTemporaryDir folder_, keys_;
  QDateTime now() const {
    // Local time, so the wall clock reads 15:30 at offset 0 in whatever time zone the tests run.
    return QDateTime(QDate(2026, 12, 17), QTime(15, 30)).addSecs(offset_);
  }
  std::unique_ptr<api::testing::ApiFixture> fx_;
  provider::Container root_;
  std::vector<provider::Subscription> keep_;
  int offset_ = 0;
};

void setUpDmListQml() {
  // The phone pages' back control reads a provider value.
  provider::ProviderBridge::registerQmlTypes();
  // The application owns the control through the parent link. Registering a singleton instance
  // takes no ownership, so the object has to outlive the engines that use it.
  auto* control = new DmListControl(QCoreApplication::instance());
  qmlRegisterSingletonInstance("Korvella.DmListTest", 1, 0, "Fixture", control);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpDmListQml)

#include "dm_list_qml_setup.moc"

