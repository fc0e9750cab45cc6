// Decryption of received bodies over the real library and the real,
// encrypted key store.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/native/crypto_engine.h"
#include "business_layer/src/native/encryption_message.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/models/message.h"
#include "tools/testing/await.h"
#include "tools/testing/open_boxes.h"

namespace korvella::bl {
namespace {

using korvella::testing::await;

// The conversation that SetUp gives a stored secret. The tests use "81" for one that has none.
const std::string kChannel = "80";
const std::string kSecret = "NDg2Oja7YbWlBFF9GAX0XTH6KCizNQU2GORgBNJ7XTo5LTXmHAB5JeZ3GLp=";

// Opens the encrypted store, saves the secret for kChannel and then loads the real library, so
// decryptMsgContent finds both things it depends on: a key to look up and a library to decipher
// with.
class DecryptMessages : public korvella::testing::OpenBoxesTest {
 protected:
  void SetUp() override {
    OpenBoxesTest::SetUp();
    await(saveCryptoChatSecret(kChannel, kSecret));
    native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
  }
  void TearDown() override {
    storeLinks().reset();
    OpenBoxesTest::TearDown();
  }
  // Calls the engine directly with the same secret the store holds. That lets a test encrypt any
  // plaintext, including malformed ones that EncryptionMessage itself would not produce.
  static std::string cipher(const std::string& plaintext) {
    return native::CryptoEngine::encryption(QString::fromStdString(kSecret), QString::fromStdString(plaintext))
        .toStdString();
  }
  // Number of calls made into the library so far. Comparing it before and after a step shows
  // whether the library was involved at all.
  static uint64_t calls() { return native::NativeLib::instance().api().calls(); }
};

TEST_F(DecryptMessages, EnvelopeRoundTrip) {
  const EncryptionMessage sent{"héllo", 7};
  EXPECT_EQ(decryptMsgContent(kChannel, cipher(sent.toJson().dump())), sent);
  EXPECT_EQ(sent.toString(), "EncryptionMessage(content: héllo, messageType: 7)");
}

TEST_F(DecryptMessages, WithoutAStoredSecretNothingIsAskedOfTheLibrary) {
  // The body is encrypted before the counter is read, because encryption is itself a call into the
  // library and would otherwise spoil the comparison.
  const std::string body = cipher(R"({"content":"x","message_type":0})");
  const uint64_t before = calls();
  EXPECT_EQ(decryptMsgContent("81", body), std::nullopt);
  EXPECT_EQ(calls(), before);
}

// The secret for this channel exists, so only the empty body can be what stops the call.
TEST_F(DecryptMessages, AnEmptyBodyIsNotDeciphered) {
  const uint64_t before = calls();
  EXPECT_EQ(decryptMsgContent(kChannel, ""), std::nullopt);
  EXPECT_EQ(calls(), before);
}

TEST_F(DecryptMessages, BadPlaintextsGiveNothing) {
  // These decipher correctly and fail afterwards: not JSON, JSON that is no object, or a key
  // holding the wrong type. The last entry has a valid message_type, which does not rescue its
  // list content.
  for (const std::string plaintext : {"not json", "[1,2]", R"("text")", R"({"content":5})", R"({"message_type":"7"})",
                                      R"({"content":["a"],"message_type":1})"}) {
    EXPECT_EQ(decryptMsgContent(kChannel, cipher(plaintext)), std::nullopt) << plaintext;
  }
  // Here the deciphering itself fails, and the result is still nullopt rather than an exception.
  EXPECT_EQ(decryptMsgContent(kChannel, "plain text sent unencrypted"), std::nullopt);
}

TEST_F(DecryptMessages, ObjectWithoutKeysGivesTheDefaults) {
  EXPECT_EQ(decryptMsgContent(kChannel, cipher("{}")), (EncryptionMessage{"", 255}));
  // A null content counts as absent and gives the empty text, while the fractional 7.9 is cut to 7
  // instead of being rejected.
  EXPECT_EQ(decryptMsgContent(kChannel, cipher(R"({"content":null,"message_type":7.9})")), (EncryptionMessage{"", 7}));
}

TEST_F(DecryptMessages, SingleMessageIsReplacedOnlyWhenItDecrypts) {
  models::MessageStruct message;
  message.channelId = kChannel;
  message.content = cipher(R"({"content":"hi","message_type":7})");
  decryptSingleMsg(message);
  EXPECT_EQ(message.content, "hi");
  // The type comes from inside the envelope as well: message_type 7 becomes richText.
  EXPECT_EQ(message.type, models::MessageType::richText);

  models::MessageStruct broken;
  broken.channelId = kChannel;
  // Deciphers to a JSON list, which is not an envelope, so both the ciphertext and the default
  // type must survive.
  broken.content = cipher("[]");
  const std::string before = broken.content;
  decryptSingleMsg(broken);
  EXPECT_EQ(broken.content, before);
  EXPECT_EQ(broken.type, models::MessageType::text);
}

TEST_F(DecryptMessages, PrivateConversationIsAnEncryptedDirectMessage) {
  EXPECT_FALSE(isPrivateConversation(kChannel));  // nothing known yet
  // Stands in for the conversation list: "404" is unknown, "80" is of the crypto type and other
  // ids are plain direct messages.
  storeLinks().dmChannelOf = [](const std::string& id) -> std::optional<models::DmChannelStruct> {
    if (id == "404") return std::nullopt;
    models::DmChannelStruct c;
    c.channelId = id;
    c.type = id == "80" ? models::ChannelType::crypto : models::ChannelType::directMessage;
    return c;
  };
  EXPECT_TRUE(isPrivateConversation("80"));
  EXPECT_FALSE(isPrivateConversation("81"));
  EXPECT_FALSE(isPrivateConversation("404"));
}

}  // namespace
}  // namespace korvella::bl
