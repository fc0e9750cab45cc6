// The send picker's QML tests: user 42 signed in with real boxes and a real database, the loopback service
// holding direct messages 70, 71 and 72 (with users 7, 8 and 9) and group chat 80, the same conversations in
// the client's list, and the application's routes in a root router for the dialogs.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/components/sheets/send/src/send_sheet.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/screenshots.h"

// The imports make the linker keep these statically linked QML plugins, which nothing else here
// refers to by symbol.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

// The QML tests' handle on both ends of a send: they open a picker through it, then read the
// callback counts, the client's messages and the requests the service received. `successes`,
// `failures` and `closed` share the one `outcome` signal.
class SendTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
  Q_PROPERTY(int successes MEMBER successes_ NOTIFY outcome)
  Q_PROPERTY(int failures MEMBER failures_ NOTIFY outcome)
  Q_PROPERTY(bool closed MEMBER closed_ NOTIFY outcome)
 public:
  // The order matters: the service's answers and the token for user 42 are in place before the
  // session is opened, and the screens are registered before the router goes to its first page.
  // `reset` comes last because it needs the fixture, the container and the router.
  SendTest() {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fx_->state.tokens["token-42"] = "42";
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    router_->go(QStringLiteral("/friend"));
    reset();
  }
  QObject* routerHost() { return host_.get(); }
  // Counts the pages on the router's stack, so an open dialog adds one to the single page left by
  // `reset`.
  Q_INVOKABLE int depth() const { return static_cast<int>(router_->configuration().size()); }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

  // Users, conversations and the request log as at the start.
  // A phone's layout (not the desktop's) for the screens opened from now on.
  Q_INVOKABLE void usePhone(bool on) { router::setPlatform(on ? router::Platform{false, false} : router::Platform{}); }
  Q_INVOKABLE void reset() {
    // Closes whatever dialogs a test left open, down to one page. A refused pop ends the loop, so
    // it cannot spin on a page that will not go.
    while (router_->configuration().size() > 1 && router_->canPop() && router_->pop()) {
    }
    // Only the service's side is cleared; the client's list gets the same conversations added
    // again below. This also restores a conversation that `refuse` removed.
    fx_->state.dms.clear();
    auto& dms = root_.notifier(bl::dmsProvider);
    const std::pair<const char*, const char*> peers[] = {{"70", "7"}, {"71", "8"}, {"72", "9"}};
    const char* names[] = {"Seven", "Eight", "Nine"};
    for (int i = 0; i < 3; ++i) {
      const auto [channel, user] = peers[i];
      fx_->state.dms[channel] = fake::Json{{"channel_id", channel}, {"recipient_id", user}, {"type", 1}};
      models::UserStruct u;
      u.userId = user;
      u.username = names[i];
      u.nickname = names[i];
      // The picker needs this entry: without a known recipient `getMultiChoicesItems` leaves the
      // conversation's row out.
      root_.notifier(bl::userProvider(user)).insertUser(u);
      models::DmChannelStruct dm;
      dm.channelId = channel;
      dm.recipient = user;
      dm.type = models::ChannelType::directMessage;
      dms.add(dm);
    }
    // The group is entered on both sides under the same id. Without the service's entry, sends to
    // it would be refused.
    fx_->state.dms["80"] = fake::Json{{"channel_id", "80"}, {"type", 4}, {"name", "Hikers"}};
    models::DmChannelStruct group;
    group.channelId = "80";
    group.type = models::ChannelType::groupChat;
    group.name = "Hikers";
    dms.add(group);
    // Clearing the log at the end makes `sent` start empty for the next test.
    fx_->clearLog();
    // Disowns pickers opened before: one opened as generation 5 that reports its closing after
    // this step sees 6 and leaves `closed_` alone.
    ++generation_;
    // `changes_` is not among the counters set back, so it keeps adding up across resets and a
    // test should compare it with an earlier reading.
    successes_ = failures_ = 0;
    closed_ = false;
    emit outcome();
  }
  // The service no longer knows this conversation, so it refuses sends there.
  Q_INVOKABLE void refuse(const QString& channelId) { fx_->state.dms.erase(channelId.toStdString()); }

  // Opens the picker with "hello" and, when asked, one picture.
  // The picker opened by a caller that is gone by the time the send ends.
  Q_INVOKABLE void openForGoneCaller() {
    // The caller is alive while the picker opens, so the session records that a context was given.
    // Its deletion runs once control is back in the event loop, so a later successful send counts
    // in `successes_` but does not close the picker.
    auto* caller = new QObject(this);
    open(false, true, caller);
    caller->deleteLater();
  }
  Q_INVOKABLE void open(bool withAttachment, bool enableComment) { open(withAttachment, enableComment, this); }
  void open(bool withAttachment, bool enableComment, QObject* caller) {
    components::SendSheetOptions options;
    options.content = "hello";
    options.enableComment = enableComment;
    if (withAttachment) {
      auto a = std::make_shared<models::AttachmentStruct>();
      // A recognisable id, so a test can tell that what was sent carries fresh ids and not this
      // one.
      a->id = "original";
      a->filename = "cat.png";
      a->uploadedFilename = "media/cat.png";
      a->contentType = "image/png";
      a->width = 40;
      a->height = 30;
      options.attachments = std::vector<models::AttachmentPtr>{a};
    }
    // Captured by `closed` below, so that only the latest picker can set `closed_`.
    const int generation = ++generation_;
    // The callbacks are made here, outside the coroutine.
    QPointer<SendTest> self(this);
    // The callbacks may run after this object is gone, as the send goes on by itself, so each
    // checks the guarded pointer first.
    std::function<void()> failed = [self] {
      if (!self) return;
      ++self->failures_;
      emit self->outcome();
    };
    std::function<void()> succeeded = [self] {
      if (!self) return;
      ++self->successes_;
      emit self->outcome();
    };
    std::function<void()> closed = [self, generation] {
      if (!self || self->generation_ != generation) return;
      self->closed_ = true;
      emit self->outcome();
    };
    // A coroutine lambda without captures, called at once: captures would live in the temporary
    // lambda object, which is gone after this statement, while parameters are kept in the
    // coroutine's frame. `root` is still a reference, to the member `root_`.
    [](provider::Container& root, QObject* context, components::SendSheetOptions options, std::function<void()> failed,
       std::function<void()> succeeded, std::function<void()> closed) -> QCoro::Task<> {
      co_await components::showSendMessageSheet(context, root, models::MessageType::text, std::move(failed),
                                                std::move(succeeded), QString::fromLatin1("Share"), std::move(options));
      // Reached only when the dialog has closed and no send is running any more, since
      // `showSendMessageSheet` waits for both.
      closed();
    }(root_, caller, std::move(options), std::move(failed), std::move(succeeded), std::move(closed));
  }
  // The searchable choice over four fruits with "b" chosen at first and "z" (not among them) too.
  Q_INVOKABLE void openChoice(bool single) {
    // Stays "pending" until the choice ends, then becomes the chosen values joined by commas, such
    // as "b,c", or "none" when it ended without a result. An empty selection gives an empty string
    // instead, so the two can be told apart.
    choiceResult_ = QStringLiteral("pending");
    QPointer<SendTest> self(this);
    std::vector<components::SearchChoiceSheetItem> fruit;
    // The value of each row is its lower-case first letter, so "Banana" is "b", which is how the
    // initial choice below finds it.
    for (const QString& name : QStringList{"Apple", "Banana", "Cherry", "Date"})
      fruit.push_back({name, std::nullopt, name.left(1).toLower(), {}});
    components::SearchChoiceOptions options;
    options.listTitle = QStringLiteral("All fruit");
    options.isSingle = single;
    // Counts reports and ignores what they contain.
    options.onChangeListener = [self](const QVariantList&, const QVariantList&, const QString&) {
      if (self) ++self->changes_;
    };
    [](QPointer<SendTest> self, components::SearchChoiceOptions options,
       std::vector<components::SearchChoiceSheetItem> items, QVariantList initial) -> QCoro::Task<> {
      const auto result = co_await components::showSearchChoice(QString::fromLatin1("Pick fruit"), std::move(items),
                                                                std::move(initial), components::labelMatches,
                                                                std::move(options));
      // The object may have been destroyed while the choice was open, so it is checked again after
      // the wait.
      if (!self) co_return;
      QStringList chosen;
      if (result)
        for (const auto& v : *result) chosen << v.toString();
      self->choiceResult_ = result ? chosen.join(QChar(',')) : QString::fromLatin1("none");
    }(self, std::move(options), std::move(fruit), QVariantList{QString("b"), QString("z")});
  }
  Q_INVOKABLE QString choiceResult() const { return choiceResult_; }
  Q_INVOKABLE int changes() const { return changes_; }

  // The ids of the attachments the client's windows of 70, 71 and 72 hold.
  Q_INVOKABLE QStringList attachmentIds() {
    QStringList out;
    for (const char* channel : {"70", "71", "72"})
      for (const auto& [id, m] : root_.read(bl::messagesProvider(channel)).list)
        if (m && m->attachments)
          for (const auto& a : *m->attachments) out << QString::fromStdString(a->id);
    return out;
  }
  // What the service was sent: [{channel, content, attachmentIds}] in arrival order.
  Q_INVOKABLE QVariantList sent() const {
    QVariantList out;
    for (const auto& l : fx_->log()) {
      // Keeps only posts below the channels path, so the other requests of the client do not
      // appear as sends.
      if (l.request.method != "POST" || !l.request.path.startsWith("/v2/channels/")) continue;
      const auto body = l.request.json();
      QStringList ids;
      if (body.contains("attachments"))
        for (const auto& a : body["attachments"]) ids << QString::fromStdString(a.value("id", ""));
      // The path starts with a slash, so field 0 is empty: in "/v2/channels/70/messages" field 3
      // is "70".
      out.append(QVariantMap{{"channel", l.request.path.section('/', 3, 3)},
                             {"content", QString::fromStdString(body.value("content", ""))},
                             {"attachmentIds", ids}});
    }
    return out;
  }

 signals:
  void outcome();

 private:
  // Members are destroyed in reverse order, so the host goes before the router it refers to, and
  // both go before the container, the service and the folders. Keep that order when adding a
  // member.
  QTemporaryDir folder_, keys_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  provider::Container root_;
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  int successes_ = 0, failures_ = 0, changes_ = 0, generation_ = 0;
  QString choiceResult_;
  bool closed_ = false;
};

// Registers the types before any test file can import them. The singleton is created when an
// engine first uses it, and that engine then owns it, so each engine gets its own signed-in
// session and service.
void setUp() {
  provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<SendTest>("Korvella.SendTest", 1, 0, "SendTest",
                                     [](QQmlEngine*, QJSEngine*) -> QObject* { return new SendTest; });
}

}  // namespace

// Runs `setUp` while the application object is being constructed, so the test runner's own main
// needs no change.
Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "send_qml_setup.moc"
