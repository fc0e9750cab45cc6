/*
 * Turns relation, contact and route data into what the friend pages show, with functions that keep
 * no state between calls. Contact names pass through two of them: friendRequestSubtitle asks
 * findFriendRequestContactName, which joins address-book entries to matched users by phone hash.
 * Absent data is an ordinary input, answered with nullopt, an empty string or a more general
 * wording.
 */
#include "app/pages/friend/src/friend_rules.h"

#include <map>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/contacts/contact_sync.h"
#include "business_layer/src/utils/text_utils.h"

namespace korvella::app::friends {

FriendPane firstPane(std::optional<int> requested, bool hasFriends) {
  // The range test comes before the cast, so 3 or -1 from a route counts as no page type: with
  // friends it opens all, without them add.
  if (requested && *requested >= 0 && *requested <= 2) return FriendPane(*requested);
  return hasFriends ? FriendPane::all : FriendPane::add;
}

int64_t requestChoiceValue(int64_t old, RequestChoice choice, bool on) {
  const int64_t bit = int64_t(choice);
  if (on) return choice == RequestChoice::all ? kAllChoices : (old | bit);
  // Bit 1 goes too, since "all" no longer holds once one group is off: 7 with communityMembers off
  // is 7 & ~4 & ~1 = 2.
  return old & ~bit & ~int64_t(RequestChoice::all);
}

std::vector<std::string> filterBlocked(
    const std::vector<std::string>& blocked, const QString& keyword,
    const std::function<std::optional<models::UserStruct>(const std::string&)>& loaded) {
  // Trimming serves this blank test alone; the search below uses the keyword with its spaces, so
  // "hana " misses "Hana".
  if (keyword.trimmed().isEmpty()) return blocked;
  std::vector<std::string> out;
  for (const auto& id : blocked) {
    const auto user = loaded(id);
    if (!user) continue;
    for (const std::string* field : {&user->userId, &user->username, &user->nickname})
      if (QString::fromStdString(*field).contains(keyword, Qt::CaseInsensitive)) {
        out.push_back(id);
        break;
      }
  }
  return out;
}

std::optional<QString> findFriendRequestContactName(const bl::ContactSyncState* contacts,
                                                    const models::FriendRequestStruct& request) {
  if (!contacts || request.from != models::AddFriendFrom::contacts) return std::nullopt;
  std::map<std::string, QString> names;
  for (const auto& entry : contacts->localEntries) {
    const QString name = QString::fromStdString(entry.displayName);
    if (!name.trimmed().isEmpty()) names[entry.phoneHash] = name;
  }
  for (const auto& match : contacts->matchedResult) {
    if (!match.user || match.user->userId != request.user.userId) continue;
    const auto it = names.find(match.phoneHash);
    // A match whose hash has no name does not end the search; a later match of the same user may
    // have one.
    if (it != names.end()) return it->second;
  }
  return std::nullopt;
}

std::optional<QString> friendRequestSubtitle(const models::FriendRequestStruct& request,
                                             const bl::ContactSyncState* contacts) {
  if (request.from != models::AddFriendFrom::contacts) return std::nullopt;
  if (const auto name = findFriendRequestContactName(contacts, request)) return l10n::tr().friendFromContacts(*name);
  return l10n::tr().friendAddFromContacts();
}

QString defaultVerification(const std::optional<QString>& ownName, const std::optional<QString>& communityName) {
  if (!ownName) return {};
  const QString name = bl::ellipse(*ownName);
  if (communityName) return l10n::tr().friendIAmFrom(name, bl::ellipse(*communityName));
  return l10n::tr().friendIAm(name);
}

QString verificationError(const QString& text) {
  return text.size() > kVerificationLimit ? l10n::tr().friendMax200() : QString();
}
QString remarkError(const QString& text) { return text.size() > kRemarkLimit ? l10n::tr().friendMax28() : QString(); }

}  // namespace korvella::app::friends
