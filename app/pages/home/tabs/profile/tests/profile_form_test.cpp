/*
 * Checks the profile form from its start values to the request that is sent. The patch cases edit
 * a copy of the start fields and compare the JSON body made from the difference, where a missing
 * key and an empty value mean different things. The save cases run such a patch through uploads to
 * a fake storage and a PATCH to a fake service, then look at what each received and at the
 * returned record. The entries of the settings menu are checked as well.
 */
#include <gtest/gtest.h>

#include "app/pages/home/tabs/profile/src/my_settings.h"
#include "app/pages/home/tabs/profile/src/profile_form.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::home::profile {
namespace {

using korvella::testing::await;

// Has a banner colour but no banner image, so the start holds a null bannerImage and a picked or
// emptied one counts as a change.
models::UserStruct ann() {
  models::UserStruct u;
  u.userId = "1";
  u.nickname = "Ann";
  u.username = "ann";
  u.avatar = "https://cdn.test/a.png";
  u.bannerColor = Color::fromRgb(1, 2, 3);
  u.introduction = "hi";
  return u;
}

// Passes no image addresses, so it serves only edits that leave both images alone.
Json bodyOf(const ProfileFields& initial, const ProfileFields& current) {
  return profileBody(patchValues(initial, current), std::nullopt, std::nullopt).toJson();
}

TEST(ProfilePatch, OnlyChangedKeysTrimmed) {
  const ProfileFields start = buildProfileInitialValues(ann(), true);
  ASSERT_TRUE(start.avatar);
  EXPECT_EQ(start.avatar->kind, FormResource::network);
  EXPECT_FALSE(start.bannerImage);  // no banner image: no key

  struct Case {
    const char* what;
    std::function<void(ProfileFields&)> edit;
    Json expected;
  } cases[] = {
      {"nothing", [](ProfileFields&) {}, Json::object()},
      {"typed back", [](ProfileFields& f) { f.nickname = "Ann"; }, Json::object()},
      {"nickname trimmed", [](ProfileFields& f) { f.nickname = "  Ann B "; }, Json{{"nickname", "Ann B"}}},
      {"blank nickname", [](ProfileFields& f) { f.nickname = "   "; }, Json{{"nickname", ""}}},
      {"introduction", [](ProfileFields& f) { f.introduction = " hello\n"; }, Json{{"introduction", "hello"}}},
  };
  for (const auto& c : cases) {
    // The copy shares the image pointers of start, so the images stay unchanged by identity and
    // only the edited text can enter the patch.
    ProfileFields f = start;
    c.edit(f);
    EXPECT_EQ(bodyOf(start, f), c.expected) << c.what;
    // An empty patch and an empty body must agree, because the form decides from the patch alone
    // whether there is anything to save.
    EXPECT_EQ(patchValues(start, f).empty(), c.expected.empty()) << c.what;
  }
}

TEST(ProfilePatch, BannerImageAndColourExclusive) {
  const ProfileFields start = buildProfileInitialValues(ann(), true);

  // A colour and the same colour at half opacity send one integer, and an empty image.
  for (uint32_t argb : {0xFF336699u, 0x80336699u}) {
    ProfileFields f = start;
    // The two values differ only in their top byte, the alpha; without it both come to 0x336699.
    f.bannerColor = Color{argb};
    syncBannerFields(ProfileField::bannerColor, f);
    ASSERT_TRUE(f.bannerImage);
    EXPECT_EQ(f.bannerImage->kind, FormResource::none);
    const auto patch = patchValues(start, f);
    // QString() is a present but empty address, so the key goes out with empty text and clears the
    // image; the avatar's nullopt adds no key.
    EXPECT_EQ(profileBody(patch, QString(), std::nullopt).toJson(),
              (Json{{"banner_image", ""}, {"banner_color", 0x336699}}));
  }

  // A picked banner clears the colour: no "banner_color" sent, the local copy keeps the old one.
  ProfileFields f = start;
  f.bannerImage = localResource("/tmp/b.png");
  syncBannerFields(ProfileField::bannerImage, f);
  EXPECT_FALSE(f.bannerColor);
  const auto patch = patchValues(start, f);
  const auto body = profileBody(patch, QString("https://cdn.test/b.png"), std::nullopt);
  EXPECT_EQ(body.toJson(), (Json{{"banner_image", "https://cdn.test/b.png"}}));
  // The body carries no colour, and a missing key leaves the user's old value in the local copy.
  EXPECT_EQ(buildUpdatedProfileUser(ann(), body, true).bannerColor, Color::fromRgb(1, 2, 3));

  // An avatar cleared to none sends the empty text.
  ProfileFields g = start;
  g.avatar = noneResource();
  EXPECT_EQ(profileBody(patchValues(start, g), std::nullopt, QString()).toJson(), (Json{{"avatar", ""}}));
}

TEST(MySettings, EntriesByCondition) {
  using E = SettingsEntry;
  const std::vector<E> plain{E::myDynamics, E::account, E::settings, E::feedback,
                             E::helpCenter, E::aboutUs, E::shareApp, E::signOut};
  EXPECT_EQ(mySettingsEntries({}), plain);
  auto full = plain;
  full.insert(full.begin(), {E::helpBanner, E::myAssets});
  EXPECT_EQ(mySettingsEntries({false, true, true}), full);
  // The first flag outranks the other two: with all three set the list shrinks to account and sign
  // out.
  EXPECT_EQ(mySettingsEntries({true, true, true}), (std::vector<E>{E::account, E::signOut}));
}

// Real uploads to the fake object storage and a real PATCH to the fake service.
class ProfileSave : public bl::testing::StorageWorld {
 protected:
  void SetUp() override {
    StorageWorld::SetUp();
    ASSERT_TRUE(fx.started());
    me = fx.state.addUser("ann", "ann@x.test", "pw");
    dal::setAuthorization(QString::fromStdString(fx.state.signIn(me)));
    signIn(me);
  }
  // Filters the service's log by method and path, so other requests do not upset the counts.
  std::vector<fake::LoggedRequest> patches() const {
    std::vector<fake::LoggedRequest> out;
    for (const auto& r : fx.log())
      if (r.request.method == "PATCH" && r.request.path == "/v1/users") out.push_back(r);
    return out;
  }
  api::testing::ApiFixture fx;
  std::string me;
};

TEST_F(ProfileSave, BannerUploadedBeforeAvatarThenOnePatch) {
  const ProfileFields start = buildProfileInitialValues(ann(), true);
  ProfileFields f = start;
  f.avatar = localResource(write("face.png", imageBytes("PNG")));
  f.bannerImage = localResource(write("wide.png", imageBytes("PNG", 80, 40)));
  syncBannerFields(ProfileField::bannerImage, f);
  // Compared untrimmed, this differs from the start's "Ann" and enters the patch. It is trimmed
  // only in the body, which therefore sends "Ann" again.
  f.nickname = "  Ann  ";
  const auto updated =
      await(saveProfilePatch(patchValues(start, f), ann(), true, defaultUploader(), api::AccountApi(dal::dio())));
  const QStringList order = fake.putOrder();
  ASSERT_EQ(order.size(), 2);
  EXPECT_TRUE(order[0].contains("/images/banners/"));
  EXPECT_TRUE(order[1].contains("/images/avatar/"));
  const auto sent = patches();
  ASSERT_EQ(sent.size(), 1u);
  const Json body = sent[0].request.json();
  EXPECT_EQ(body["nickname"], "Ann");
  EXPECT_FALSE(body.contains("banner_color"));
  EXPECT_FALSE(body.contains("introduction"));
  EXPECT_TRUE(body["banner_image"].get<std::string>().find("images/banners/") != std::string::npos);
  // The public address is the CDN base plus the part of the stored path after "/public/".
  EXPECT_EQ(QString::fromStdString(updated.avatar), bl::FileUploader::kCDNUrl() + order[1].section("/public/", 1));
  EXPECT_EQ(updated.bannerColor, Color::fromRgb(1, 2, 3));
}

TEST_F(ProfileSave, UnchangedAvatarNeitherUploadedNorSent) {
  const ProfileFields start = buildProfileInitialValues(ann(), true);
  ProfileFields f = start;
  // Only the text changes; the avatar pointer is still the one from start, so it causes no upload
  // and no key.
  f.introduction = "new";
  await(saveProfilePatch(patchValues(start, f), ann(), true, defaultUploader(), api::AccountApi(dal::dio())));
  EXPECT_EQ(fake.putCount(), 0);
  ASSERT_EQ(patches().size(), 1u);
  EXPECT_EQ(patches()[0].request.json(), (Json{{"introduction", "new"}}));
}

TEST_F(ProfileSave, FailedUploadSendsNothing) {
  fake.setFailingKeys("images/banners");
  const ProfileFields start = buildProfileInitialValues(ann(), true);
  ProfileFields f = start;
  f.avatar = localResource(write("face.png", imageBytes("PNG")));
  f.bannerImage = localResource(write("wide.png", imageBytes("PNG")));
  // Kept to show that a failed save leaves the caller's fields, down to the same image pointer,
  // ready for another try.
  const ProfileFields kept = f;
  EXPECT_ANY_THROW(
      await(saveProfilePatch(patchValues(start, f), ann(), true, defaultUploader(), api::AccountApi(dal::dio()))));
  EXPECT_TRUE(patches().empty());
  EXPECT_EQ(fake.putOrder().filter("images/avatar").size(), 0);  // the avatar waits for the banner
  EXPECT_FALSE(patchValues(start, f).empty());
  EXPECT_EQ(f.bannerImage, kept.bannerImage);
}

}  // namespace
}  // namespace korvella::home::profile
