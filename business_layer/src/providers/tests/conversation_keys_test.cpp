// The conversation key store on the real, encrypted preferences box, and the
// service client keeping a new conversation's key through it.
#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/testing/await.h"
#include "tools/testing/open_boxes.h"

namespace korvella::bl {
namespace {

using korvella::testing::await;

// Works on the boxes that the base fixture opens; tests close and reopen them to tell what is
// stored from what is only in memory.
class ConversationKeysTest : public korvella::testing::OpenBoxesTest {
 protected:
  // Whether any file under the documents folder holds `bytes` as written.
  bool onDiskInTheClear(const QByteArray& bytes) {
    // Searches subfolders too and stops at the first match. A file that cannot be opened counts as
    // no match, so false speaks only for the files that could be read.
    QDirIterator it(docs.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      if (f.open(QIODevice::ReadOnly) && f.readAll().contains(bytes)) return true;
    }
    return false;
  }
};

TEST_F(ConversationKeysTest, SecretAndKeyRoundTripUnderTheirEntriesAndAreDeletedTogether) {
  EXPECT_EQ(getCryptoChatSecret("80"), std::nullopt);
  EXPECT_EQ(getCryptoChatKey("80"), std::nullopt);

  // The length is passed because the second byte is zero: without it QByteArray would stop there
  // and keep one byte instead of seven.
  const QByteArray key("\x01\x00\xfe-key", 7);  // arbitrary bytes survive
  await(saveCryptoChatSecret("80", "c2UponD3YBAuGQ4kDYjaLFT="));
  await(saveCryptoChatKey("80", key));
  EXPECT_EQ(getCryptoChatSecret("80"), "c2UponD3YBAuGQ4kDYjaLFT=");
  EXPECT_EQ(getCryptoChatKey("80"), key);
  // An entry's name is the channel id followed by a fixed suffix, so renaming a suffix would lose
  // the keys already stored.
  EXPECT_TRUE(boxes::Boxes::userPrefs.containsKey("80sharedSecret"));
  EXPECT_TRUE(boxes::Boxes::userPrefs.containsKey("80privateKey"));
  EXPECT_EQ(getCryptoChatSecret("81"), std::nullopt);

  await(_deleteCryptoChatData("80"));
  EXPECT_EQ(getCryptoChatSecret("80"), std::nullopt);
  EXPECT_EQ(getCryptoChatKey("80"), std::nullopt);
}

TEST_F(ConversationKeysTest, TheBoxOnDiskHoldsNoSecretInTheClear) {
  await(saveCryptoChatSecret("80", "PLAIN-SECRET-TEXT-0123456789"));
  // Closed before the scan, then reopened: reading the secret back shows that it was stored, since
  // a save that wrote nothing would also pass the scan.
  await(boxes::Boxes::close());
  EXPECT_FALSE(onDiskInTheClear("PLAIN-SECRET-TEXT-0123456789"));
  await(boxes::openDatabase("123"));
  EXPECT_EQ(getCryptoChatSecret("80"), "PLAIN-SECRET-TEXT-0123456789");
}

TEST_F(ConversationKeysTest, OnlyDecimalChannelIdsNameEntries) {
  // An unrelated preference whose name starts with one of the refused ids, to show that the id
  // check protects other entries.
  await(boxes::Boxes::userPrefs.put("dmListTime", boxes::BoxValue(int64_t(5))));
  for (const char* id : {"", "-1", "dmList", "8 0", "../80"}) {
    // Bad ids differ by operation: a read answers none, a save throws, and the delete below
    // returns quietly.
    EXPECT_EQ(getCryptoChatSecret(id), std::nullopt) << id;
    EXPECT_THROW(await(saveCryptoChatSecret(id, "s")), std::invalid_argument) << id;
    EXPECT_THROW(await(saveCryptoChatKey(id, "k")), std::invalid_argument) << id;
  }
  // An empty key is refused even under a valid id.
  EXPECT_THROW(await(saveCryptoChatKey("80", {})), std::invalid_argument);
  await(_deleteCryptoChatData("dmList"));  // no effect on other preferences
  EXPECT_TRUE(boxes::Boxes::userPrefs.containsKey("dmListTime"));
}

// None therefore does not prove that a channel has no key; the boxes may just be closed.
TEST_F(ConversationKeysTest, ReadsFindNothingWhileTheBoxesAreClosed) {
  await(saveCryptoChatSecret("80", "s"));
  await(boxes::Boxes::close());
  EXPECT_EQ(getCryptoChatSecret("80"), std::nullopt);
  EXPECT_EQ(getCryptoChatKey("80"), std::nullopt);
}

// An integer entry comes back as its decimal digits in text, here nine characters, not as the
// number's raw bytes.
TEST_F(ConversationKeysTest, AnOlderIntegerKeyIsStillRead) {
  await(boxes::Boxes::userPrefs.put("80privateKey", boxes::BoxValue(boxes::BigInt{123456789})));
  EXPECT_EQ(getCryptoChatKey("80"), QByteArray("123456789"));
}

class KeepingKeyTest : public ConversationKeysTest {
 protected:
  api::testing::ApiFixture fx;
};

TEST_F(KeepingKeyTest, ANewEncryptedConversationKeepsItsKeyInTheKeyStore) {
  ASSERT_TRUE(fx.started());
  api::DmApi dmApi(fx.main());
  fx.answer("DmApi.securityCreate", api::testing::okWith(api::Json{{"channel_id", "90"}}));
  const QByteArray key = "PRIVATE-90";
  // The id is known only from the service's answer, so the save function is handed in and the key
  // ends up under the returned "90".
  EXPECT_EQ(await(dmApi.securityCreateKeepingKey({"PUB", "7"}, key, &saveCryptoChatKey)), "90");
  EXPECT_EQ(getCryptoChatKey("90"), key);
}

}  // namespace
}  // namespace korvella::bl
