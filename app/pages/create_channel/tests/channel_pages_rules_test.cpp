/*
 * Pins the rules of the channel pages as tables and small cases: save bodies, settings sections,
 * manager rows, labels and permission overwrites. The cases need no router, container or network,
 * since the functions take plain models and return values. Many expectations compare whole lists
 * or dumped JSON, so a change of order fails as much as a change of content.
 */
#include <gtest/gtest.h>

#include "app/pages/create_channel/channel_pages_rules.h"

namespace korvella::app::create_channel {
namespace {

using models::ChannelType;

// Without a third argument the channel has no media properties, which is the case where a save
// must fall back to defaults.
models::ChannelPtr channel(const char* id, ChannelType type, std::optional<models::MediaProperties> media = {}) {
  auto c = std::make_shared<models::ChannelStruct>();
  c->channelId = id;
  c->type = type;
  c->mediaProperties = media;
  return c;
}

// Each case feeds one patch to settingsSave() and checks both results: the channel request and the
// user's own translate preference.
TEST(ChannelPagesRules, SaveBodies) {
  const auto text = channel("5", ChannelType::text);
  const auto voice = channel("6", ChannelType::voice);
  const auto tunedVoice = channel("7", ChannelType::voice, models::MediaProperties{96, 30});
  const auto link = channel("8", ChannelType::link);
  const struct {
    models::ChannelPtr channel;
    Json patch;
    Json body;  // null: no channel request
    std::optional<bool> translate;
  } cases[] = {
      // The notice switch travels as "is_announcement", never as "flags".
      {text, {{"name", "news"}, {"flags", true}}, {{"channel_id", "5"}, {"name", "news"}, {"is_announcement", true}}, {}},
      // Only the translation: a preference of the user's own, no channel request.
      {text, {{"translate", {{"auto", true}, {"lang", "en"}}}}, nullptr, true},
      // A voice channel without properties: the unchanged bit rate is its shown 64, never null.
      {voice, {{"user_limit", 20}},
       {{"channel_id", "6"}, {"user_limit", 20}, {"media_properties", {{"bitrate", 64}, {"user_limit", 20}}}}, {}},
      {tunedVoice, {{"name", "lobby"}},
       {{"channel_id", "7"}, {"name", "lobby"}, {"media_properties", {{"bitrate", 96}, {"user_limit", 30}}}}, {}},
      // Other types keep "flags" and "translate" as they are.
      {link, {{"flags", true}}, {{"channel_id", "8"}, {"flags", true}}, {}},
      {text, Json::object(), nullptr, {}},
      {voice, Json::object(), nullptr, {}},
  };
  for (const auto& k : cases) {
    // The patch holds only changed fields, so anything else in the body was added from the
    // channel.
    const SettingsSave got = settingsSave(*k.channel, k.patch);
    // A null expected body means that no request is due. Otherwise the dumps are compared, and
    // since Json keeps insertion order, the keys must also come out in the order written in the
    // table.
    if (k.body.is_null()) EXPECT_TRUE(got.body.empty()) << k.patch.dump() << " sent " << got.body.dump();
    else EXPECT_EQ(got.body.dump(), k.body.dump()) << k.patch.dump();
    // An empty optional means there is no preference to save, which differs from a preference of
    // false.
    EXPECT_EQ(got.translate, k.translate) << k.patch.dump();
  }
}

// The lists are compared whole, so they fix the screen order as well as which sections appear.
// Voice has audioQuality and userLimit where text has commands, translation, notice, slowMode and
// subscriptions.
TEST(ChannelPagesRules, SectionsFollowTypeAndRight) {
  const auto text = channel("5", ChannelType::text);
  const auto voice = channel("6", ChannelType::voice);
  const auto link = channel("8", ChannelType::link);
  EXPECT_EQ(settingsSections(*text, true, false),
            (QStringList{"name", "description", "category", "permissions", "invitations", "commands", "translation",
                         "notice", "slowMode", "subscriptions", "delete"}));
  EXPECT_EQ(settingsSections(*voice, true, false),
            (QStringList{"name", "description", "category", "permissions", "invitations", "audioQuality", "userLimit",
                         "delete"}));
  EXPECT_TRUE(settingsSections(*link, true, false).contains("link"));
  // Without manageChannels: the permission row, and for text the translation and notice switches.
  EXPECT_EQ(settingsSections(*text, false, false), (QStringList{"permissions", "translation", "notice"}));
  EXPECT_EQ(settingsSections(*voice, false, false), (QStringList{"permissions"}));
}

// The list holds two channels above any header, one channel between headers, and a last header
// with nothing under it.
TEST(ChannelPagesRules, ManagerRowsGroupChannelsBetweenHeaders) {
  const std::vector<models::ChannelPtr> list{channel("1", ChannelType::text), channel("2", ChannelType::voice),
                                             channel("c", ChannelType::category), channel("3", ChannelType::text),
                                             channel("d", ChannelType::category)};
  // With editing off no row is draggable. Channels 1 and 2 form the first group, so 1 is its top
  // and 2 its bottom; channel 3 is alone and is both; headers are neither.
  const auto normal = managerRows(list, false, ChannelType::text);
  std::vector<std::tuple<bool, bool, bool, bool>> shape;
  for (const auto& r : normal) shape.emplace_back(r.header, r.groupTop, r.groupBottom, r.draggable);
  EXPECT_EQ(shape, (std::vector<std::tuple<bool, bool, bool, bool>>{{false, true, false, false},
                                                                   {false, false, true, false},
                                                                   {true, false, false, false},
                                                                   {false, true, true, false},
                                                                   {true, false, false, false}}));
  // In category mode exactly the headers drag. The next line checks the reverse, with voice
  // standing for the other modes.
  for (const auto& r : managerRows(list, true, ChannelType::category)) EXPECT_EQ(r.draggable, r.header);
  for (const auto& r : managerRows(list, true, ChannelType::voice)) EXPECT_EQ(r.draggable, !r.header);
}

TEST(ChannelPagesRules, ChannelInfoLabels) {
  const auto category = channel("c", ChannelType::category);
  EXPECT_EQ(getChannelInfo(int(ChannelType::category)), (ChannelInfo{true, QString()}));
  // The code says text but the channel itself is a category, and the channel wins. Only this form,
  // with a channel given, yields a label for a category.
  EXPECT_EQ(getChannelInfo(int(ChannelType::text), category.get()), (ChannelInfo{true, "Category Name"}));
  EXPECT_EQ(getChannelInfo(int(ChannelType::forum)), (ChannelInfo{false, "Q&A"}));
  EXPECT_EQ(getChannelInfo(int(ChannelType::link)), (ChannelInfo{false, QString()}));
}

}  // namespace
}  // namespace korvella::app::create_channel

namespace korvella::app::create_channel {
namespace {

// Each row gives the everyone role's allow and deny sets, whether that reads as private, and both
// sets after closing and after opening the channel.
TEST(ChannelPagesRules, ViewAccessOfTheEveryoneRole) {
  // Plain numbers on purpose of the table: if the rules used another bit than 1024 for the view,
  // these cases would fail.
  const uint64_t view = 1024, send = 2048;
  const struct {
    uint64_t allow, deny;
    bool isPrivate;
    uint64_t privateAllow, privateDeny, publicAllow, publicDeny;
  } cases[] = {
      {0, 0, false, 0, view, view, 0},                             // no overwrite yet
      {0, view | send, true, 0, view | send, view, send},          // other bits stay where they are
      {view, view, false, 0, view, view, 0},                       // allowed and denied: it may view
      {view | send, 0, false, send, view, view | send, 0},
  };
  for (const auto& k : cases) {
    // The overwrite belongs to community "c", whose id is also that of the everyone role, on
    // channel "5".
    const models::ChannelOverwrite everyone{k.allow, k.deny, false, "c", "5"};
    EXPECT_EQ(channelIsPrivate(everyone), k.isPrivate) << k.allow << "/" << k.deny;
    // In the second row deny is 1024 + 2048 = 3072. Closing leaves it at 3072, while opening moves
    // 1024 to allow and leaves 2048 denied.
    const auto closed = withViewAccess(everyone, true);
    const auto open = withViewAccess(everyone, false);
    EXPECT_EQ(std::pair(closed.allow, closed.deny), std::pair(k.privateAllow, k.privateDeny));
    EXPECT_EQ(std::pair(open.allow, open.deny), std::pair(k.publicAllow, k.publicDeny));
    // Changing the view must not turn the role's overwrite into a member's.
    EXPECT_FALSE(closed.isUser);
  }
  models::ChannelOverwrites none;
  const auto standIn = everyoneOverwrite(none, "c", "5");
  EXPECT_EQ(standIn, (models::ChannelOverwrite{0, 0, false, "c", "5"}));
}

}  // namespace
}  // namespace korvella::app::create_channel

namespace korvella::app::create_channel {
namespace {

TEST(ChannelPagesRules, OverwriteStatesKeepABitInOneSet) {
  using P = bl::Permission;
  const uint64_t bit = bl::PermissionX::value(P::sendContent);
  // Starts with the bit in both sets, the one input where the order of the checks shows: deny must
  // win.
  const models::ChannelOverwrite both{bit, bit, false, "r", "5"};
  EXPECT_EQ(overwriteState(both, P::sendContent), OverwriteState::deny);
  EXPECT_EQ(overwriteState(models::ChannelOverwrite{}, P::sendContent), OverwriteState::neutral);
  // Choosing allow has to clear the deny bit too, or the state would still read as denied.
  const auto allowed = withState(both, P::sendContent, OverwriteState::allow);
  EXPECT_EQ(std::pair(allowed.allow, allowed.deny), std::pair(bit, uint64_t{0}));
  // Neutral clears the bit from both sets.
  const auto neutral = withState(both, P::sendContent, OverwriteState::neutral);
  EXPECT_EQ(std::pair(neutral.allow, neutral.deny), std::pair(uint64_t{0}, uint64_t{0}));
  // viewCircleChannel and viewChannels are one bit.
  const auto circle = withState({}, P::viewCircleChannel, OverwriteState::deny);
  // Denying through one name must show through the other, so an editor offering both would see
  // them change together.
  EXPECT_EQ(overwriteState(circle, P::viewChannels), OverwriteState::deny);
  // An id that is neither a listed role nor the community counts as a member; the next two lines
  // cover those exceptions.
  EXPECT_TRUE(overwriteIsUser("u1", "c", {"r1"}));
  EXPECT_FALSE(overwriteIsUser("r1", "c", {"r1"}));
  EXPECT_FALSE(overwriteIsUser("c", "c", {}));
  EXPECT_EQ(overwriteGroups(models::ChannelType::circle).size(), 1u);
  // The index ties this check to the group order: the forum's own group must stay third.
  EXPECT_EQ(overwriteGroups(models::ChannelType::forum)[2].title, "Q&A Channel Permissions");
}

}  // namespace
}  // namespace korvella::app::create_channel
