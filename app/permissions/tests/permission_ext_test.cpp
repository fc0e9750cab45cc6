/*
 * Checks the permission words against the real translations: exact English texts for channels and
 * for easily confused titles, then completeness in three languages. The chosen language stays in
 * force between tests, so each test sets the one it needs before it reads a text.
 */
#include "app/permissions/permission_ext.h"

#include <gtest/gtest.h>

#include <set>

#include "business_layer/src/l10n/app_localizations.h"

namespace {

using korvella::app::PermissionExt;
using korvella::bl::Permission;
using korvella::models::ChannelType;
namespace l10n = korvella::l10n;

// The expected texts are UTF-8 literals, converted to QString only for the comparison.
struct ChannelWordingCase {
  Permission permission;
  ChannelType type;
  const char* title;
  const char* description;
};

// Rows pair a forum with another channel type to cover both the override and the fallback:
// manageMessages is "Manage Questions" in a forum and "Manage Messages" in a text channel.
TEST(PermissionExt, ChannelWordingFollowsTheChannelType) {
  const ChannelWordingCase cases[] = {
      {Permission::manageRoles, ChannelType::text, "Manage Permissions", "Allow members to change channel permissions"},
      {Permission::manageRoles, ChannelType::voice, "Manage Permissions",
       "Allow members to change channel permissions"},
      {Permission::sendContent, ChannelType::forum, "Allow Posting Questions",
       "Allow members to send messages in the channel"},
      {Permission::sendContent, ChannelType::voice, "Send Message", "Allow members to send messages in the channel"},
      {Permission::sendContent, ChannelType::text, "Send Message", "Allow members to send messages in the channel"},
      {Permission::manageMessages, ChannelType::forum, "Manage Questions",
       "Allows members to delete, pin, mark as featured, and adjust the visibility of questions in this channel"},
      {Permission::manageMessages, ChannelType::text, "Manage Messages",
       "Allow members to edit, delete, and mark messages"},
      {Permission::postComment, ChannelType::forum, "Allow Commenting/Replying to Questions",
       "Allows members to post answers, replies, and comments under questions in this channel"},
      {Permission::viewChannels, ChannelType::forum, "View Channel",
       "Allow members to view this channel. Setting the channel to private will disable this permission"},
  };
  l10n::setLanguage(l10n::Language::en);
  for (const auto& c : cases) {
    const auto desc = PermissionExt::getDescForChannel(c.permission, c.type);
    // A failed expectation does not stop the loop. The number printed is the permission's value,
    // not the row, so the three sendContent rows print the same one.
    EXPECT_EQ(desc.title, QString::fromUtf8(c.title)) << int(c.permission);
    EXPECT_EQ(desc.description, QString::fromUtf8(c.description)) << int(c.permission);
  }
}

// These literals pin the English translation, so a deliberate change of wording there has to be
// made here too.
TEST(PermissionExt, TitlesThatLookAlikeStayApart) {
  l10n::setLanguage(l10n::Language::en);
  EXPECT_EQ(PermissionExt::getDesc(Permission::manageRoles).title, "Manage Roles");
  EXPECT_EQ(PermissionExt::getDesc(Permission::viewChannels).title, "View Channel");
  EXPECT_EQ(PermissionExt::getDesc(Permission::viewCircleChannel).title, "View circle");
  EXPECT_EQ(PermissionExt::getDesc(Permission::moderateMembers).title, "User muted");
  EXPECT_EQ(PermissionExt::getDesc(Permission::moderateMembers).description, "Ban a user");
  EXPECT_EQ(PermissionExt::getDesc(Permission::administrator).description, "Manage community");
  EXPECT_EQ(PermissionExt::getDesc(Permission::manageCommunity).title, "Manage Community");
}

TEST(PermissionExt, EveryValueHasATitleInEveryLanguage) {
  for (auto language : {l10n::Language::en, l10n::Language::zh, l10n::Language::hi}) {
    l10n::setLanguage(language);
    std::set<QString> titles;
    // Relies on the enumerators running from 0 to kPermissionCount - 1 without gaps; a number with
    // no case would give empty texts and fail below.
    for (int n = 0; n < korvella::bl::kPermissionCount; ++n) {
      const auto desc = PermissionExt::getDesc(Permission(n));
      EXPECT_FALSE(desc.title.isEmpty()) << n;
      EXPECT_FALSE(desc.description.isEmpty()) << n;
      // The set drops duplicates: one title shared by two permissions leaves kPermissionCount - 1
      // entries, which passes, while a second coincidence fails.
      titles.insert(desc.title);
    }
    // Only the two "Manage Community" look-alikes may share a title in a language.
    EXPECT_GE(titles.size(), size_t(korvella::bl::kPermissionCount - 1)) << int(language);
  }
  // The loop ends on hi, so English is put back for whatever runs later in the same process.
  l10n::setLanguage(l10n::Language::en);
}

}  // namespace
