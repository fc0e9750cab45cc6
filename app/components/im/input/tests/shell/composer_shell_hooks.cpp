// The composer in the real chat pane, on top of the home screen tests' signed-in setup: what those tests
// cannot see from QML (the stored draft row, a channel's slow mode).
#include <QtCore/QCoreApplication>
#include <QtCore/QVariantMap>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>

#include "app/components/im/input/tests/draft_row.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/messages.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/models/message_enums.h"
#include "provider/src/provider.h"
#include "tools/testing/await.h"

namespace korvella {
namespace {

class ComposerShellHooks : public QObject {
  Q_OBJECT
 public:
  // The draft as the database holds it: {content, extra}, or empty.
  Q_INVOKABLE QVariantMap draftRow(const QString& key) { return korvella::testing::draftRow(key); }
  // {content, author, flags, sendStatus} of a message as the database holds it, or empty.
  Q_INVOKABLE QVariantMap storedMessage(const QString& id) {
    const auto m = korvella::testing::await(db::currentDatabase().messageDao().getSingleMessage(id.toLongLong(), false));
    if (!m) return {};
    const auto status = models::sendStatusName(m->sendStatus);
    return {{QStringLiteral("content"), QString::fromStdString(m->content)},
            {QStringLiteral("author"), QString::fromStdString(m->author)},
            {QStringLiteral("flags"), qint64(m->flags)},
            {QStringLiteral("sendStatus"), QString::fromUtf8(status.data(), qsizetype(status.size()))}};
  }
  Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
  Q_INVOKABLE void setClipboardText(const QString& text) const { QGuiApplication::clipboard()->setText(text); }
  // The store's reply target goes without its draft, as after a restart.
  Q_INVOKABLE void forgetReplyTarget(const QString& channelId) {
    auto& store = provider::Container::root()->notifier(bl::messagesProvider(channelId.toStdString()));
    store.mutableCurrent().replyingMessage.reset();
    store.notify();
  }
  // The channel's per-user rate limit, as the channel's settings would set it.
  Q_INVOKABLE void setRateLimit(const QString& channelId, int seconds) {
    auto* root = provider::Container::root();
    korvella::testing::await(root->notifier(bl::channelsProvider)
                                 .updateChannelWith(channelId.toStdString(), [seconds](const models::ChannelPtr& c) {
                                   auto next = std::make_shared<models::ChannelStruct>(*c);
                                   next->rateLimitPerUser =
                                       seconds > 0 ? std::optional<int64_t>(seconds) : std::nullopt;
                                   return next;
                                 }));
  }
};

void setUpComposerShell() {
  qmlRegisterSingletonType<ComposerShellHooks>(
      "Korvella.ComposerShellTest", 1, 0, "ComposerShellTest",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new ComposerShellHooks; });
}

}  // namespace
}  // namespace korvella

static void setUpComposerShellHooks() { korvella::setUpComposerShell(); }
Q_COREAPP_STARTUP_FUNCTION(setUpComposerShellHooks)

#include "composer_shell_hooks.moc"
