/*
 * Holds the process-wide record of what is selected, visited or open, together with the banned
 * account. The accessors return references to objects created on first use and kept until the
 * process ends, so a write through one is seen by every later reader. The checks further down
 * combine these values into yes or no answers.
 */
#include "business_layer/src/global/global_selection.h"

namespace korvella::bl {

namespace {

// Never destroyed: listeners may still leave while the process exits.
template <class T>
T& processWide() {
  // There is one instance per type, so two holders of the same T would be one object.
  static T* value = new T;
  return *value;
}

// The tags are never defined and only keep instances apart. Without them the selected and the
// visited community, which have the same value type, would share one observable.
struct SelectionTag;
struct VisitorTag;
struct DirectMessageTag;
struct OtherTag;

template <class Tag, class T>
provider::ObservableValue<T>& observable() {
  static auto* value = new provider::ObservableValue<T>();
  return *value;
}

ChannelIsDisplayedCheck& displayedCheck() { return processWide<ChannelIsDisplayedCheck>(); }

struct BannedAccount {
  QString userId;
  QDateTime until;
};

BannedAccount& bannedAccount() { return processWide<BannedAccount>(); }

}  // namespace

provider::ObservableValue<CommunityAndChannel>& selectedCommunityAndChannel() {
  return observable<SelectionTag, CommunityAndChannel>();
}
provider::ObservableValue<CommunityAndChannel>& visitorCommunityAndChannel() {
  return observable<VisitorTag, CommunityAndChannel>();
}
provider::ObservableValue<std::optional<QString>>& selectedDirectMessage() {
  return observable<DirectMessageTag, std::optional<QString>>();
}
provider::ObservableValue<std::optional<QString>>& selectedOther() {
  return observable<OtherTag, std::optional<QString>>();
}

CommunityAndChannel& preSelectedCommunityAndChannel() {
  static auto* value = new CommunityAndChannel;
  return *value;
}

std::optional<QString>& openedDirectMessageChannelId() {
  static auto* value = new std::optional<QString>;
  return *value;
}

void setChannelIsDisplayed(ChannelIsDisplayedCheck check) { displayedCheck() = std::move(check); }

bool channelIsDisplayed(const std::optional<QString>& communityId, const QString& channelId) {
  const auto& check = displayedCheck();
  // Until a check has been set, the answer is false.
  return check && check(communityId, channelId);
}

const QRegularExpression& mentionPattern() {
  // Matches "@{!123}" and "@{&123}"; the first group captures the sign, the second the digits.
  static const QRegularExpression pattern(QStringLiteral(R"(@\{([!&])(\d+)\})"));
  return pattern;
}

bool isVisitorMode(const std::optional<QString>& communityId) {
  // Two empty optionals compare equal, so without this an absent id would count as visited
  // whenever there is no visit.
  if (!communityId || communityId->isEmpty() || *communityId == u"dm") return false;
  return visitorCommunityAndChannel().value().communityId == communityId;
}

bool isSelectChannel(const QString& channelId) {
  if (channelId.isEmpty()) return false;
  // Either place is enough: the selected channel or the opened direct message.
  return selectedCommunityAndChannel().value().channelId == channelId || openedDirectMessageChannelId() == channelId;
}

// Replaces id and time together, so the pair read back belongs to one call.
void setBannedAccount(const QString& userId, const QDateTime& until) { bannedAccount() = {userId, until}; }
const QString& bannedAccountUserId() { return bannedAccount().userId; }
const QDateTime& bannedAccountUntil() { return bannedAccount().until; }

}  // namespace korvella::bl
