// The composer's QML tests: user 42 signed in with real boxes and a real
// database in a private folder, the loopback service answering as that user,
// and a hook that reads the channel's message store.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/http_setup.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/await.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

constexpr const char* kChannel = "70";

class InputTestHooks : public QObject {
  Q_OBJECT
 public:
  InputTestHooks() {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fx_->state.dms[kChannel] = fake::Json{{"channel_id", kChannel}, {"recipient_id", "7"}, {"type", 1}};
    fx_->state.tokens["token-42"] = "42";
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    bl::storeLinks().dmChannelOf = [](const std::string& id) -> std::optional<models::DmChannelStruct> {
      if (id != kChannel) return std::nullopt;
      models::DmChannelStruct dm;
      dm.channelId = id;
      dm.type = models::ChannelType::directMessage;
      dm.recipient = "7";
      return dm;
    };
  }

  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QString channel() const { return QString::fromLatin1(kChannel); }
  // The window's messages as "content|status", oldest first.
  Q_INVOKABLE QStringList window() {
    QStringList out;
    for (const auto& [id, m] : root_.read(bl::messagesProvider(kChannel)).list)
      out << QString::fromStdString(m->content) + "|" +
                 QString::fromUtf8(models::sendStatusName(m->sendStatus).data(),
                                   qsizetype(models::sendStatusName(m->sendStatus).size()));
    return out;
  }
  // The bodies of the send requests received.
  Q_INVOKABLE QStringList sent() const {
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.path == QStringLiteral("/v2/channels/70/messages")) out << QString::fromUtf8(l.request.body);
    return out;
  }

 private:
  QTemporaryDir folder_, keys_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  provider::Container root_;
};

void setUp() {
  provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<InputTestHooks>("Korvella.ImInputTest", 1, 0, "ImInputTest",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new InputTestHooks; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "im_input_qml_setup.moc"
