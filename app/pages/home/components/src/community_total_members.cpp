/*
 * Keeps a localized member count text in step with the stored count of the current community,
 * signalling only when the text really changes.
 */
#include "app/pages/home/components/src/community_total_members.h"

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community_member_count.h"

namespace korvella::home {

// The catalogue marks the number with "$" on each side; the banner shows it plain.
QString totalMembersText(std::int64_t count) { return l10n::tr().totalMembers(int(count)).remove(QLatin1Char('$')); }

void CommunityTotalMembers::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  // Ends the old community's subscription before anything is shown for the new id.
  watch_ = {};
  const auto show = [this](std::int64_t count) {
    // An empty id gives an empty text, not a count of zero; a set id without a container shows
    // zero.
    const QString next = communityId_.isEmpty() ? QString() : totalMembersText(count);
    if (next == text_) return;
    text_ = next;
    emit textChanged();
  };
  auto* root = provider::Container::root();
  if (!root || id.isEmpty()) return show(0);
  watch_ = root->listen(
      bl::communityMemberCountProvider(id.toStdString()),
      [show](const auto*, const std::int64_t& count) { show(count); }, true);
}

}  // namespace korvella::home
