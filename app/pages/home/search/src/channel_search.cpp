/*
 * Chooses the tabs of a conversation's search, turns messages into the cells and links those tabs
 * list, and opens a picked message. A new id or page key leads to readConversation(), which clears
 * the old facts, reads the conversation's kind from the root container, signals, and then has
 * updateTabs() work out the tabs. A new keyword reaches updateTabs() through search(). An empty
 * community id is what marks a direct conversation, so the two ids together decide what is looked
 * up.
 */
#include "app/pages/home/search/src/channel_search.h"

#include <QtCore/QRegularExpression>

#include <any>

#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/utils/link_utils.h"
#include "business_layer/src/utils/text_utils.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::home::search {

std::vector<ChannelSearchTab> channelSearchTabs(bool isDm, bool isGroupChat, bool isCrypto, const QString& keyword) {
  using T = ChannelSearchTab;
  std::vector<T> tabs;
  // A keyword of spaces alone counts as none and gives the browsing tabs.
  if (!keyword.trimmed().isEmpty())
    tabs = !isDm || isGroupChat ? std::vector<T>{T::message, T::members} : std::vector<T>{T::message};
  else
    tabs = {T::members, T::media, T::pin, T::link, T::file};
  // Done last, over whichever list was chosen. With a keyword there is no pin to remove; without
  // one an encrypted conversation keeps members, media, link and file.
  if (isCrypto) std::erase(tabs, T::pin);
  return tabs;
}

QString channelSearchTabKey(ChannelSearchTab tab) {
  switch (tab) {
    case ChannelSearchTab::message:
      return QStringLiteral("message");
    case ChannelSearchTab::members:
      return QStringLiteral("members");
    case ChannelSearchTab::media:
      return QStringLiteral("media");
    case ChannelSearchTab::pin:
      return QStringLiteral("pin");
    case ChannelSearchTab::link:
      return QStringLiteral("link");
    case ChannelSearchTab::file:
      return QStringLiteral("file");
  }
  // The switch has no default, so a compiler can warn when a new tab lacks its key; only a value
  // outside the enum gets here.
  return {};
}

QString channelSearchTabLabel(ChannelSearchTab tab) {
  const auto& t = l10n::tr();
  switch (tab) {
    case ChannelSearchTab::message:
      return t.channelSearchTabMessage();
    case ChannelSearchTab::members:
      return t.channelSearchTabMembers();
    case ChannelSearchTab::media:
      return t.channelSearchTabMedia();
    case ChannelSearchTab::pin:
      return t.channelSearchTabPin();
    case ChannelSearchTab::link:
      return t.channelSearchTabLink();
    case ChannelSearchTab::file:
      return t.channelSearchTabFile();
  }
  return {};
}

namespace {
// Null attachments are skipped, so code that uses an entry can rely on its attachment. Each entry
// carries the same message pointer.
std::vector<SearchEntry> entriesOf(const models::MessagePtr& message, const std::vector<models::AttachmentPtr>& list) {
  std::vector<SearchEntry> out;
  out.reserve(list.size());
  for (const auto& a : list)
    if (a) out.push_back({message, a});
  return out;
}
}  // namespace

std::vector<SearchEntry> mediaEntriesOf(const models::MessagePtr& message) {
  if (!message) return {};
  return entriesOf(message, bl::message_struct_x::medias(*message));
}

std::vector<SearchEntry> fileEntriesOf(const models::MessagePtr& message) {
  if (!message) return {};
  // A message without an attachment list takes this way too, which is what makes the dereference
  // below valid.
  if (message->type == models::MessageType::richText || !message->attachments)
    return entriesOf(message, bl::message_struct_x::medias(*message));
  return entriesOf(message, *message->attachments);
}

QStringList searchLinksOf(const models::MessageStruct& message) {
  QStringList links;
  if (message.type == models::MessageType::richText) return links;
  const QString content = QString::fromStdString(message.content);
  // Matches are taken from left to right and repeats are kept: a link written twice is listed
  // twice.
  for (auto it = bl::urlPattern().globalMatch(content); it.hasNext();) {
    const QString link = it.next().captured(0);
    if (!bl::LinkUtils::extractMessageLink(link)) links << link;
  }
  return links;
}

// With no ids and no keyword yet, this gives the five browsing tabs, so the tab list is filled
// from the start.
ChannelSearchState::ChannelSearchState(QObject* parent) : QObject(parent) { updateTabs(); }

void ChannelSearchState::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  readConversation();
}

// Each setter reads the conversation again. If the channel id comes before its community id, the
// first read treats it as a direct conversation, and the second clears that result.
void ChannelSearchState::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  readConversation();
}

void ChannelSearchState::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  // The pointer form of any_cast gives null for another kind of route instead of throwing. With no
  // router or no matching entry the ids stay as they were, and the conversation is still read
  // again.
  if (auto* router = utils::rootRouter())
    for (const auto& entry : router->configuration())
      if (entry.pageKey == key)
        if (const auto* r = std::any_cast<routes::ChannelSearchPageRoute>(&entry.match.route)) {
          communityId_ = r->communityId.value_or(QString());
          channelId_ = r->channelId;
        }
  readConversation();
}

// Once, not followed: a later change of the conversation leaves the page as it opened.
void ChannelSearchState::readConversation() {
  // Cleared before the lookup, so a community channel, an empty id or a conversation that isn't
  // found ends with these neutral values and not with those of the previous one.
  isGroupChat_ = isCrypto_ = false;
  clearHistoryMessageId_.reset();
  participants_.clear();
  auto* root = provider::Container::root();
  if (isDm() && root && !channelId_.isEmpty())
    if (const auto& dm = root->read(bl::dmProvider(channelId_.toStdString()))) {
      isGroupChat_ = dm->type == models::ChannelType::groupChat;
      isCrypto_ = dm->type == models::ChannelType::crypto;
      clearHistoryMessageId_ = dm->clearHistoryMessageId;
      // An encrypted conversation passes this test as well, so it also has its two participants.
      if (!isGroupChat_) {
        participants_ << QString::fromStdString(bl::loggedInUserId());
        if (!dm->recipient.empty()) participants_ << QString::fromStdString(dm->recipient);
      }
    }
  // Signalled before the tabs change, so a view that reacts to tabsChanged already finds the new
  // kind and participants.
  emit conversationChanged();
  updateTabs();
}

// Passed as text because a JavaScript number is exact only up to 2^53, and a larger 64-bit id
// would lose digits.
QString ChannelSearchState::clearHistoryMessageId() const {
  return clearHistoryMessageId_ ? QString::number(*clearHistoryMessageId_) : QString();
}

QString ChannelSearchState::hint() const {
  const auto& t = l10n::tr();
  if (!isDm()) return t.channelSearchInChannel();
  return isGroupChat_ ? t.channelSearchInGroupChat() : t.channelSearchInConversation();
}

QStringList ChannelSearchState::tabs() const {
  QStringList out;
  for (auto t : tabs_) out << channelSearchTabKey(t);
  return out;
}

QStringList ChannelSearchState::tabLabels() const {
  QStringList out;
  for (auto t : tabs_) out << channelSearchTabLabel(t);
  return out;
}

// From "" to "cat" the tab set changes and the result is true. From "cat" to "dog" only
// keywordChanged is sent and the result is false. "cat " after "cat" sends nothing.
bool ChannelSearchState::search(const QString& text) {
  const QString keyword = text.trimmed();
  if (keyword != keyword_) {
    keyword_ = keyword;
    emit keywordChanged();
  }
  return updateTabs();
}

bool ChannelSearchState::updateTabs() {
  auto next = channelSearchTabs(isDm(), isGroupChat_, isCrypto_, keyword_);
  // An equal set returns early, so views are not rebuilt for a keyword that leaves the tabs alone.
  if (next == tabs_) return false;
  tabs_ = std::move(next);
  emit tabsChanged();
  return true;
}

void ChannelSearchOpener::openMessage(const QString& messageId) const {
  bool ok = false;
  // Empty text, text that isn't a number and a number too large for 64 bits all clear `ok`, and
  // then nothing is opened.
  const qlonglong id = messageId.toLongLong(&ok);
  auto* root = provider::Container::root();
  if (!ok || !root) return;
  const std::optional<std::string> community =
      communityId_.isEmpty() ? std::nullopt : std::optional(communityId_.toStdString());
  opening::toMessageListPage(*root, community, channelId_.toStdString(), id);
}

}  // namespace korvella::home::search
