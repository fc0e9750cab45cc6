// The settings page's form and requests against the loopback service and the fake object storage, as user 42
// with the real stores: what a save sends, a failed upload sending nothing, the invite mode and refusals.
#include "app/pages/chat/group_admin/src/group_settings.h"

#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::chat {
namespace {

using bl::testing::ImTest;
using bl::testing::settle;
using Json = fake::Json;
using Ids = std::vector<std::string>;

// Drives a GroupChatSettings page and compares three places after a step: the PATCH bodies that
// went out, the group's record in the container and the page's own state. group() writes the group
// to the service and the container and then builds the page, so each test calls it first. onSave()
// uploads a picked picture before it sends the patch, which is why the storage fake runs beside
// the service. patches() reads the request log, and stored() reads the container afresh at each
// call.
class GroupSettingsTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    provider::Container::setRoot(&container());
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    watches.push_back(container().listen(bl::dmsProvider, [](const auto*, const auto&) {}));
    // A fatal failure in SetUp keeps gtest from running the test body, so no test runs without a
    // folder and a storage to upload to.
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(storageFake.start());
    storage = bl::testing::useFakeObjectStorage(storageFake.url());
  }
  void TearDown() override {
    page.reset();
    // The storage and the CDN address are set through static calls and would outlast this fixture,
    // leaving the next test pointed at a storage that has gone.
    bl::setObjectStorage(nullptr);
    bl::FileUploader::setCdnUrl({});
    bl::toastFunc() = nullptr;
    watches.clear();
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  // The defaults make a group of two with no admins. The old picture's address is put only in the
  // container's record, and invite_mode 0 only in the service's.
  void group(const std::string& owner, Ids admins = {}, Ids avatarMembers = {"42", "45"}) {
    fx.state.dms["900"] = Json{{"channel_id", "900"}, {"type", 4}, {"name", "Crew"}, {"owner_id", owner},
                               {"admin_ids", admins}, {"member_ids", avatarMembers}, {"invite_mode", 0}};
    models::DmChannelStruct g;
    g.channelId = "900";
    g.type = models::ChannelType::groupChat;
    g.name = "Crew";
    g.icon = "https://cdn/old.png";
    g.ownerId = owner;
    g.adminIds = admins;
    g.avatarMembers = avatarMembers;
    container().notifier(bl::dmsProvider).add(g);
    page = std::make_unique<GroupChatSettings>();
    page->setChannelId("900");
  }
  std::optional<models::DmChannelStruct> stored() { return container().read(bl::dmProvider("900")); }
  std::vector<Json> patches() const {
    std::vector<Json> out;
    for (const auto& l : fx.log())
      if (l.request.method == QLatin1String("PATCH") && l.request.path == QLatin1String("/v2/group/channels/900"))
        out.push_back(l.request.json());
    return out;
  }
  QString picture() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath("pick.png");
    EXPECT_TRUE(image.save(path, "png"));
    return path;
  }

  std::vector<provider::Subscription> watches;
  std::unique_ptr<GroupChatSettings> page;
  std::vector<QString> toasts;
  QTemporaryDir dir;
  fake::FakeStorage storageFake;
  std::shared_ptr<bl::S3ObjectStorage> storage;
};

TEST_F(GroupSettingsTest, TheNameIsCheckedAndOnlyAChangedValidFormSaves) {
  group("42");
  EXPECT_TRUE(page->editable());
  EXPECT_FALSE(page->canSave());  // unchanged
  page->setName("");
  EXPECT_EQ(page->nameError(), "Please enter the group chat name");
  EXPECT_FALSE(page->canSave());
  // The limit is inclusive: 1025 characters are refused here and 1024 pass below.
  page->setName(QString(1025, 'x'));
  EXPECT_EQ(page->nameError(), "The maximum length cannot be greater than 1024 characters");
  EXPECT_FALSE(page->canSave());
  page->setName(QString(1024, 'x'));
  EXPECT_EQ(page->nameError(), "");
  EXPECT_TRUE(page->canSave());
  page->setName("Hikers");
  EXPECT_TRUE(korvella::testing::run([&] { return page->onSave(); }));
  ASSERT_EQ(patches().size(), 1u);
  // Only what changed travels: no picture was picked, so the body has no icon.
  EXPECT_EQ(patches()[0], (Json{{"channel_id", "900"}, {"name", "Hikers"}}));
  EXPECT_EQ(stored()->name, std::optional<std::string>("Hikers"));
  EXPECT_EQ(fx.state.dms["900"]["name"], "Hikers");
  EXPECT_FALSE(page->canSave());  // what was saved is the new start
}

TEST_F(GroupSettingsTest, APictureAloneGoesUpFirstAndItsAddressIsSent) {
  group("42");
  page->setPickedFile(picture());
  ASSERT_TRUE(page->canSave());
  EXPECT_TRUE(korvella::testing::run([&] { return page->onSave(); }));
  ASSERT_EQ(patches().size(), 1u);
  const Json body = patches()[0];
  EXPECT_EQ(body.size(), 2u);  // channel_id and icon, no name
  const std::string icon = body.value("icon", "");
  ASSERT_FALSE(icon.empty());
  // The object's key is the address's path without its leading slash: a path of /a/b.png is looked
  // up as a/b.png. A non-empty object proves that the address sent is where the upload landed.
  EXPECT_FALSE(storageFake.object(QUrl(QString::fromStdString(icon)).path().mid(1)).isEmpty()) << icon;
  EXPECT_EQ(stored()->icon, std::optional<std::string>(icon));
}

TEST_F(GroupSettingsTest, AFailedUploadSendsNothingAndKeepsTheEdits) {
  group("42");
  // Matches the extension of the file that picture() writes, so this upload is the one that fails.
  storageFake.setFailingKeys(".png");
  page->setPickedFile(picture());
  page->setName("Hikers");
  EXPECT_FALSE(korvella::testing::run([&] { return page->onSave(); }));
  // The new name is valid and could go alone, yet the save is all or nothing: a lost picture holds
  // the name back too.
  EXPECT_TRUE(patches().empty());
  EXPECT_EQ(stored()->name, std::optional<std::string>("Crew"));
  EXPECT_TRUE(page->canSave());
  EXPECT_EQ(page->name(), "Hikers");
}

TEST_F(GroupSettingsTest, ARefusedSaveIsToastedAndChangesNothingHere) {
  group("42");
  fx.answer("DmApi.updateGroup", fake::Answer::fail(1001, "not allowed"));
  page->setName("Hikers");
  EXPECT_FALSE(korvella::testing::run([&] { return page->onSave(); }));
  EXPECT_EQ(toasts, (std::vector<QString>{"not allowed"}));
  EXPECT_EQ(stored()->name, std::optional<std::string>("Crew"));
  // The edit still differs from the stored name, so the user can try again without typing it anew.
  EXPECT_TRUE(page->canSave());
}

TEST_F(GroupSettingsTest, TheInviteModeIsSentEvenWhenUnchangedAndARefusalKeepsTheRecord) {
  group("42");
  EXPECT_TRUE(korvella::testing::run([&] { return page->setInviteMode(models::InviteMode::ownerConfirm); }));
  EXPECT_EQ(stored()->inviteMode, models::InviteMode::ownerConfirm);
  EXPECT_EQ(page->inviteModeText(), "Pending group admin confirmation");
  // The same mode a second time: unlike the form, this setter does not compare with the record
  // first, hence two equal patches below.
  EXPECT_TRUE(korvella::testing::run([&] { return page->setInviteMode(models::InviteMode::ownerConfirm); }));
  ASSERT_EQ(patches().size(), 2u);
  EXPECT_EQ(patches()[0], (Json{{"invite_mode", 2}}));
  EXPECT_EQ(patches()[1], (Json{{"invite_mode", 2}}));
  // Installed only now, so that the two calls above succeed and leave ownerConfirm as the value
  // the refusal must not disturb.
  fx.answer("DmApi.updateGroup", fake::Answer::fail(1001, "not allowed"));
  EXPECT_FALSE(korvella::testing::run([&] { return page->setInviteMode(models::InviteMode::onlyOwner); }));
  EXPECT_EQ(stored()->inviteMode, models::InviteMode::ownerConfirm);
  EXPECT_EQ(toasts, (std::vector<QString>{"not allowed"}));
}

TEST_F(GroupSettingsTest, RolesDecideWhatIsShown) {
  group("45", {"42"}, {"42"});
  EXPECT_TRUE(page->editable());
  EXPECT_FALSE(page->showDisband());
  EXPECT_TRUE(page->showExit());  // an admin may always leave
  // The page is dropped before its record is removed, and the record before group() adds the same
  // id with other roles.
  page.reset();
  container().notifier(bl::dmsProvider)._remove("900");
  group("45");
  EXPECT_FALSE(page->editable());
  EXPECT_FALSE(page->manage());
  // A changed, valid name would let an owner save; here the role alone keeps canSave() false.
  page->setName("x");
  EXPECT_FALSE(page->canSave());
  page.reset();
  container().notifier(bl::dmsProvider)._remove("900");
  // The owner of a group that lists nobody else can disband it but not leave, while the admin
  // above, with the same one-entry list, can leave.
  group("42", {}, {"42"});
  EXPECT_TRUE(page->showDisband());
  EXPECT_FALSE(page->showExit());
}

}  // namespace
}  // namespace korvella::chat
