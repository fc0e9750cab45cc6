// Creating an encrypted conversation against the loopback service: the key sent, the key kept, the channel
// listed, and nothing kept when the service refuses.
#include "app/pages/home/windows/member_list/src/private_conversation.h"

#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>

#include <QtCore/QByteArray>

#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"

namespace korvella::dm_page {
namespace {

using korvella::testing::run;

// A point of P-256 in its compressed form.
bool isCompressedP256Point(const QByteArray& bytes) {
  EC_GROUP* group = EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1);
  EC_POINT* point = EC_POINT_new(group);
  // The decoding goes first, and the curve check runs only on a point that was filled in. Other
  // encodings than the compressed one would decode as well, so the caller checks length and first
  // byte itself.
  const bool ok = EC_POINT_oct2point(group, point, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                     size_t(bytes.size()), nullptr) == 1 &&
                  EC_POINT_is_on_curve(group, point, nullptr) == 1;
  // Reached for a rejected point too, since the result is stored before anything is freed.
  EC_POINT_free(point);
  EC_GROUP_free(group);
  return ok;
}

class PrivateConversationTest : public bl::testing::ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    // createPrivateConversation is given only the partner's id, so the fixture supplies its
    // container as the root.
    provider::Container::setRoot(&container());
    keep = container().listen(bl::dmsProvider, [](const auto*, const auto&) {});
  }
  void TearDown() override {
    keep = {};
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  // The bodies of the creation requests that reached the main host, refused ones included.
  std::vector<fake::Json> sent() {
    std::vector<fake::Json> out;
    for (const auto& r : fx.fakeOf(fake::Host::main).requests("POST", "/v1/security/create")) out.push_back(r.json());
    return out;
  }
  provider::Subscription keep;
};

TEST_F(PrivateConversationTest, EachCreationSendsAFreshPointAndKeepsItsOwnKey) {
  run([] { return home::createPrivateConversation("7"); });
  // The same partner on purpose: a second creation must give a second channel with its own key,
  // not reuse the first.
  run([] { return home::createPrivateConversation("7"); });
  const auto bodies = sent();
  ASSERT_EQ(bodies.size(), 2u);
  std::vector<std::string> channels;
  for (const auto& body : bodies) {
    EXPECT_EQ(body.value("to_user_id", ""), "7");
    const std::string key = body.value("public_key", "");
    // 33 bytes are 11 groups of three, and each group becomes four Base64 characters: 44, with no
    // padding.
    ASSERT_EQ(key.size(), 44u);
    const QByteArray point = QByteArray::fromBase64(QByteArray::fromStdString(key));
    ASSERT_EQ(point.size(), 33);
    // A compressed point is one prefix byte, 2 or 3 for the parity of Y, followed by the 32 bytes
    // of X.
    EXPECT_TRUE(point[0] == 0x02 || point[0] == 0x03);
    EXPECT_TRUE(isCompressedP256Point(point));
  }
  EXPECT_NE(bodies[0]["public_key"], bodies[1]["public_key"]);
  for (const auto& dm : container().read(bl::dmsProvider))
    if (dm.type == models::ChannelType::crypto) channels.push_back(dm.channelId);
  ASSERT_EQ(channels.size(), 2u);
  for (const auto& id : channels) {
    const auto record = container().read(bl::dmProvider(id));
    ASSERT_TRUE(record && record->security);
    EXPECT_EQ(record->security->status, models::SecurityStatus::create);
    EXPECT_EQ(record->recipient, "7");
    // The key is looked up by channel id, so both must be present side by side; the comparison
    // below shows that the second did not overwrite the first.
    EXPECT_TRUE(bl::getCryptoChatKey(id).has_value()) << id;
  }
  EXPECT_NE(bl::getCryptoChatKey(channels[0]), bl::getCryptoChatKey(channels[1]));
}

TEST_F(PrivateConversationTest, ARefusalKeepsNothing) {
  fx.answer("DmApi.securityCreate", fake::Answer::fail(1001, "not now"));
  EXPECT_ANY_THROW(run([] { return home::createPrivateConversation("7"); }));
  // Shows that the request did go out, so the exception came from the refusal and not from a
  // failure before sending.
  EXPECT_EQ(sent().size(), 1u);
  for (const auto& dm : container().read(bl::dmsProvider)) EXPECT_NE(dm.type, models::ChannelType::crypto);
}

}  // namespace
}  // namespace korvella::dm_page
