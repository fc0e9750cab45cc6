// The report form's QML tests: user 42 signed in with real boxes and a real database, the loopback service
// holding user 7, bot 8 and community c1, the fake object storage for the evidence images, the application's
// routes in a root router for the dialog, and hooks that open the form the way the menus do.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/components/im/message_menu/menu_actions.h"
#include "app/components/sheets/report/src/report_sheet.h"
#include "app/components/sheets/share/src/share_sheet.h"
#include "app/utils/src/url_launcher.h"
#include "business_layer/src/utils/api_future.h"
#include "kvl_design/src/components/toast/toast.h"
#include "business_layer/src/permission/permission.h"
#include <QtGui/QClipboard>
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/models/get_message_result.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"
#include "business_layer/src/providers/question_answer/question_detail.h"
#include "provider/src/qml_bridge.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_content.h"
#include "tools/fake_service/routes_social.h"
#include "tools/fake_service/routes_storage.h"
#include "tools/testing/await.h"
#include "tools/testing/screenshots.h"

// Each macro refers to the plugin class of a statically linked QML module, which makes the linker
// keep it and the plugin register itself. Without the reference, an import of that module from QML
// would fail at run time, not at build time.
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

// Keeps the addresses handed to the desktop.
class RecordingLauncher final : public utils::UrlLauncher {
 public:
  // Opens nothing: the address is recorded and the launch reported as successful, so the caller
  // goes on as if the desktop had taken it. The fully encoded form gives the QML tests one plain
  // string to compare.
  QCoro::Task<bool> launch(QUrl url) override {
    launched << url.toString(QUrl::FullyEncoded);
    co_return true;
  }
  QStringList launched;
};

// The singleton the QML tests drive. Its invokables start an action in the real program code, and
// what came of it is read back from the service's log, the fake storage or the lists filled by the
// hooks. One instance serves the whole process, and nothing here empties those lists or the log,
// so a test has to compare with what was there before it acted.
class ReportTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  // The order matters: the fake service gets its answers and the token before the session opens,
  // users are inserted once there is a container to hold them, and the router exists before the
  // host that refers to it. The hooks come last; they capture this, which stays valid because the
  // instance is never deleted.
  ReportTest() {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installMessageAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fake::installSocialAnswers(fx_->opsOf(fake::Host::main), fx_->opsOf(fake::Host::wallet), fx_->state);
    fake::installContentAnswers(fx_->opsOf(fake::Host::main));
    fx_->state.tokens["token-42"] = "42";
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    // The storage is started before its address is handed on as the upload destination.
    storage_.start();
    bl::testing::useFakeObjectStorage(storage_.url());
    putUser("7", "Seven", false);
    putUser("8", "Helper", true);
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    // Screens are registered before the first navigation, so that the host already knows how to
    // build the page at /friend.
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    router_->go(QStringLiteral("/friend"));
    report::reportLinkOpener() = [this](const QString& url) { opened_ << url; };
    report::reportGalleryOpener() = [this](const QStringList& all, int index) {
      // Index and total in one text: opening the second of five attachments records "1/5".
      galleries_ << QString::number(index) + "/" + QString::number(all.size());
    };
    launcher_ = std::make_shared<RecordingLauncher>();
    utils::setUrlLauncher(launcher_);
    auto& ports = share::sharePorts();
    // The flag is read when a send runs, not when the hook is installed, so setSendResult affects
    // the sends that follow it. Sending to c1 records "channels:c1", a space and the link.
    ports.sendToChannels = [this](std::string communityId, QString link) -> QCoro::Task<bool> {
      sends_ << QString::fromStdString("channels:" + communityId) + " " + link;
      co_return sendResult_;
    };
    ports.repostEvent = [this](std::string channelId, std::string postId, QString word) {
      reposts_ << QString::fromStdString(channelId + "/" + postId + "/") + word;
    };
    // The text is recorded before the toast is looked up, so a refusal counts even when no toast
    // instance exists. A refusal without text is kept as an empty entry, which keeps the number of
    // entries equal to the number of refusals.
    bl::toastFunc() = [this](const std::optional<QString>& text) {
      refusals_ << text.value_or(QString());
      if (auto* t = design::Toast::instance()) t->warning(text.value_or(QString()));
    };
  }
  Q_INVOKABLE QStringList launched() const { return launcher_->launched; }
  Q_INVOKABLE QStringList sends() const { return sends_; }
  Q_INVOKABLE QStringList reposts() const { return reposts_; }
  // The refusals the service's messages were toasted for, in order.
  Q_INVOKABLE QStringList refusals() const { return refusals_; }
  // "METHOD path body" of every request whose path holds `part`, in order.
  Q_INVOKABLE QStringList requests(const QString& part) const {
    // A request without a body is not parsed, since an empty text is not valid JSON; its entry
    // ends with the space after the path.
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.path.contains(part))
        out << l.request.method + " " + l.request.path + " " +
                   (l.request.body.isEmpty() ? QString() : QString::fromStdString(l.request.json().dump()));
    return out;
  }
  // The service refuses `operation` with `code` until the next script("").
  Q_INVOKABLE void refuse(const QString& operation, int code, const QString& message) {
    // The named string keeps the bytes behind c_str() alive for the whole call.
    const std::string op = operation.toStdString();
    fx_->answer(op.c_str(), fake::Answer::fail(code, message));
  }
  Q_INVOKABLE void setSendResult(bool ok) { sendResult_ = ok; }
  Q_INVOKABLE QString clipboard() const { return QGuiApplication::clipboard()->text(); }
  // A manager who may post circles.
  Q_INVOKABLE QString managerBits() const {
    // The bits are combined and handed over as decimal text, because a JavaScript number is exact
    // only up to 2^53 and could lose high bits.
    return QString::number(bl::PermissionX::manageCircle | bl::PermissionX::postCircle);
  }
  // A manager of a question channel who may post.
  Q_INVOKABLE QString questionManagerBits() const {
    return QString::number(bl::PermissionX::manageMessages | bl::PermissionX::sendContent);
  }
  QObject* routerHost() { return host_.get(); }
  // The last entry of the configuration is the page on top. The empty case is answered first, as
  // back() on an empty container is undefined.
  Q_INVOKABLE QString topPageKey() const {
    return router_->configuration().empty() ? QString() : router_->configuration().back().pageKey;
  }
  Q_INVOKABLE int depth() const { return static_cast<int>(router_->configuration().size()); }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

  // A message of channel 70 by user 7, reported from its menu in `communityId` ("dm" or a community's id).
  Q_INVOKABLE void reportMessage(const QString& text) {
    // The message is built from JSON so that it passes through the same decoding as a service
    // result. Its id is text because 1234567890123456789 is above 2^53 and would be rounded
    // wherever it was read as a double.
    const fake::Json j{{"message_id", "1234567890123456789"}, {"channel_id", "70"}, {"author", fake::Json{{"user_id", "7"}, {"nickname", "Seven"}}},
                       {"content", text.toStdString()}, {"type", 0}, {"time", "2026-03-10T15:00:00Z"}};
    const auto m = models::GetMessageResult::fromJson(j).toMessageData().message;
    im::MessageMenuActions::instance()->report(im::ImMessage(m));
  }
  // An answer by user 7 with `count` pictures, served by the loopback service; `sending` marks it as still
  // being sent once loaded.
  Q_INVOKABLE void reportAnswer(int count, bool sending) {
    // The pictures are real files under file addresses, so the thumbnails can load without a
    // network. Colours alternate from red: three pictures are red, blue, red.
    fake::Json pictures = fake::Json::array();
    for (int i = 0; i < count; ++i)
      pictures.push_back(fake::Json{
          {"filename", "answer" + std::to_string(i) + ".png"},
          {"url", QUrl::fromLocalFile(picture("answer" + QString::number(i), i % 2 ? "#3050d0" : "#d03030"))
                      .toString()
                      .toStdString()},
          {"size", 100}});
    const fake::Json author{{"user_id", "7"}, {"nickname", "Seven"}};
    // The ids in these two answers match the key and the opener's arguments below (q1ch, q1, a1).
    // The answers stay scripted until script("") clears them.
    fx_->answer("QuestionAnswerApi.getPostDetail",
                fake::Answer::ok(fake::Json{{"thread_id", "q1"}, {"author", author}, {"title", "Why is the sky blue?"},
                                            {"content", "?"}, {"channel_id", "q1ch"}}));
    // The attachments travel as a JSON text inside the JSON, hence the dump() instead of the array
    // itself.
    fx_->answer("QuestionAnswerApi.getAnswerDetail",
                fake::Answer::ok(fake::Json{{"answer_id", "a1"}, {"thread_id", "q1"}, {"author", author},
                                            {"content", "Scattering."}, {"attachments", pictures.dump()}}));
    // The lambda captures nothing and takes its values as parameters: the lambda object is gone
    // after this statement, while parameters are kept in the coroutine's frame. The task is not
    // awaited, so the call can return while the sheet is still open.
    [](provider::Container& root, bool sending) -> QCoro::Task<> {
      const bl::question_answer::AnswerDetailKey key{"q1ch", "q1", "a1"};
      if (sending) {
        // The sheet reads the record when it opens; the record is shared, so the mark needs no notice.
        const auto held = co_await provider::futureOf(root, bl::question_answer::answerDetailProvider(key));
        // Marked before the sheet is opened, so the preview is sending from the start. If loading
        // gave no record or no model, nothing is marked and the sheet opens all the same.
        if (held && held->model) held->model->sendStatus = models::SendStatus::sending;
      }
      co_await report::showReportAnswerSheet("q1ch", "c1", "q1", "a1", "7");
    }(root_, sending);
  }
  Q_INVOKABLE QStringList galleries() const { return galleries_; }
  // A joined community owned by user 9; flags 3 keep its members' profiles private.
  Q_INVOKABLE void putCommunity(const QString& id, int flags, const QString& name = QString()) {
    // An empty name is replaced by one made from the id, such as "Community c1".
    models::CommunityStruct c;
    c.communityId = id.toStdString();
    c.name = name.isEmpty() ? "Community " + c.communityId : name.toStdString();
    c.ownerId = "9";
    c.flags = flags;
    // The community is moved into the coroutine's own parameter, since the local one ends with
    // this function. The add is not awaited here; hasCommunity tells when the record can be read.
    [](provider::Container& root, models::CommunityStruct community) -> QCoro::Task<> {
      co_await root.notifier(bl::communitiesProvider).add(std::move(community));
    }(root_, std::move(c));
  }
  // A circle channel of the community.
  Q_INVOKABLE void putCircleChannel(const QString& channelId, const QString& communityId) {
    auto channel = std::make_shared<models::ChannelStruct>();
    channel->channelId = channelId.toStdString();
    channel->communityId = communityId.toStdString();
    channel->name = "Moments";
    channel->type = models::ChannelType::circle;
    // As with the community, the channel is owned by the coroutine and the update is not awaited;
    // hasChannel shows when it has arrived.
    [](provider::Container& root, models::ChannelPtr c) -> QCoro::Task<> {
      co_await root.notifier(bl::channelsProvider).updateChannel(std::move(c));
    }(root_, std::move(channel));
  }
  Q_INVOKABLE bool hasChannel(const QString& id) {
    return root_.read(bl::channelsProvider).find(id.toStdString()) != nullptr;
  }
  Q_INVOKABLE bool hasCommunity(const QString& id) {
    return bool(root_.read(bl::communityProvider(bl::CommunityKey{id.toStdString()})));
  }
  // The opener class has no fields, so a temporary one is enough.
  Q_INVOKABLE void reportUnknownUser(const QString& id) { report::ReportSheet().reportUser(id); }

  // The bodies of the reports the service received, in order, as JSON texts.
  Q_INVOKABLE QStringList reports() const {
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.path.endsWith(QStringLiteral("/reports/tips_off")))
        out << QString::fromStdString(l.request.json().dump());
    return out;
  }
  Q_INVOKABLE int reasonRequests() const {
    // Each comparison adds 1 or 0, so the sum is the number of times the reasons were asked for
    // since the process began.
    int n = 0;
    for (const auto& l : fx_->log()) n += l.request.path.endsWith(QStringLiteral("/reports/reasons/tipsoff"));
    return n;
  }
  // Scripted answers: "refuse" the report, "fail" the reasons, "" back to the service's own.
  Q_INVOKABLE void script(const QString& what) {
    // "noReasons" is a successful answer with an empty list, which the form shows as failed. A
    // word not matched here clears every scripted answer, including those left by refuse and
    // reportAnswer.
    if (what == "refuse") fx_->answer("ReportApi.report", fake::Answer::fail(1012, QStringLiteral("Already reported")));
    else if (what == "noReasons") fx_->answer("MessageApi.reportsReasons", fake::Answer::ok(fake::Json::array()));
    else fx_->clearScriptedAnswers();
  }
  Q_INVOKABLE void failUploads(bool on) { storage_.setFailingKeys(on ? QStringLiteral("/") : QString()); }
  Q_INVOKABLE int uploads() const { return storage_.putCount(); }
  // A small picture file of the given colour.
  Q_INVOKABLE QString picture(const QString& name, const QString& color) const {
    // One flat colour in a lossless format, so that colorOf can identify the picture from a single
    // pixel. Using a name again overwrites the earlier file.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(color));
    const QString file = folder_.path() + "/" + name + ".png";
    image.save(file);
    return file;
  }
  Q_INVOKABLE QStringList opened() const { return opened_; }
  // The colour name of the picture the storage holds under an uploaded address.
  Q_INVOKABLE QString colorOf(const QString& address) const {
    // What follows the storage's address and a slash is the object's key. An address from
    // elsewhere, or bytes that do not decode as an image, give an empty text.
    const QString prefix = storage_.url().toString() + "/";
    if (!address.startsWith(prefix)) return {};
    QImage image;
    image.loadFromData(storage_.object(address.mid(prefix.size())));
    return image.isNull() ? QString() : image.pixelColor(0, 0).name();
  }

 private:
  // The user is written on both sides, in the service's state and in the local store, with the
  // same values, so a later fetch agrees with what is already shown.
  void putUser(const std::string& id, const std::string& name, bool bot) {
    fx_->state.users[id] = fake::Json{{"user_id", id}, {"username", name + "_u"}, {"nickname", name},
                                      {"avatar", ""},  {"gender", 0},            {"bot", bot ? 1 : 0}};
    models::UserStruct u;
    u.userId = id;
    u.nickname = name;
    u.username = name + "_u";
    u.bot = bot;
    root_.notifier(bl::userProvider(id)).insertUser(u);
  }
  // Members are destroyed in reverse order: the host goes before the router it refers to, and the
  // container before the folders its session was opened on.
  QTemporaryDir folder_, keys_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  fake::FakeStorage storage_;
  provider::Container root_;
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  QStringList opened_;
  std::shared_ptr<RecordingLauncher> launcher_;
  QStringList sends_, reposts_, refusals_, galleries_;
  bool sendResult_ = true;
};

// Registration has to come before an engine loads a test file that imports these types. The test
// object itself is built later, when QML first uses the singleton.
void setUp() {
  provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<ReportTest>("Korvella.ReportTest", 1, 0, "ReportTest",
                                       [](QQmlEngine*, QJSEngine*) -> QObject* {
                                         // One signed-in session for every test file's engine.
                                         static ReportTest* test = new ReportTest;
                                         // Without this the engine would own the object and delete
                                         // it on shutdown, leaving the next engine with a dangling
                                         // pointer.
                                         QJSEngine::setObjectOwnership(test, QJSEngine::CppOwnership);
                                         return test;
                                       });
}

}  // namespace

// Runs setUp when the QCoreApplication object is constructed, so no main function has to call it.
Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "report_qml_setup.moc"
