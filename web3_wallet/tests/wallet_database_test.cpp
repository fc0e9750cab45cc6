/*
 * Drives the encrypted per-user wallet database through opening, writing, closing and reopening,
 * and checks both what its methods return and what ends up in the file. The fixture class gives
 * each test a temporary folder and a key store, and a raw connection or a separate page decryption
 * looks at the same file from outside the database class. Two layers are told apart: the
 * encryption of the whole file, and the sealing of mnemonics and private keys with a per-user key
 * kept in the store. The last test works on the process-wide settings and current database and
 * resets both, while the others pass their settings to open.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <string>
#include <vector>

#include <qcoro/qcorotimer.h>

#include "boxes/src/secure_store.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/sql/connection.h"
#include "tools/testing/await.h"
#include "tools/testing/log_capture.h"
#include "web3_wallet/src/database/wallet_database.h"

namespace korvella::web3 {
namespace {

using korvella::testing::await;

// Each word is searched for by itself in the deciphered pages and the log, so none may occur there
// for another reason, such as in a table or column name.
const std::vector<std::string> kWords = {"zoo",     "wrist",  "velvet", "tornado",  "sunny",  "rhythm",
                                         "pudding", "oyster", "nephew", "mosquito", "lizard", "kangaroo"};
const std::string kEvmKey = "0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";
const std::string kSolKey = "4Z7cXSyeFR8wNGMVXUE1TwtKn5D5Vu7FzEv69dokLv7KrQk7h6pu4LF8ZRR9yQBhc7uSM6RTTZtU1fmaxiNrxXrs";

std::string mnemonic() {
  std::string out;
  for (const auto& w : kWords) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Both maps use the same address-chain keys, which ties each private key to its address. The
// password stays unset, and tests that need one add it through copyWith.
WalletInfo wallet(const std::string& id, const std::string& name = "Main") {
  WalletInfo w;
  w.walletId = id;
  w.mnemonic = mnemonic();
  w.walletName = name;
  w.addressMap.insert("0xA1-ethereum", {"Ethereum", "0xA1", "ethereum"});
  w.addressMap.insert("So1-solana", {"Solana", "So1", "solana"});
  w.privateKeyMap.insert("0xA1-ethereum", {"Ethereum", kEvmKey, "ethereum"});
  w.privateKeyMap.insert("So1-solana", {"Solana", kSolKey, "solana"});
  return w;
}

// Pads with zeros to 32 characters, so 7 becomes 31 zeros and a 7. The text order of the ids then
// equals their numeric order. A negative number would put its sign after the zeros.
std::string walletId(int n) {
  std::string id = std::to_string(n);
  return std::string(32 - id.size(), '0') + id;
}

std::string readFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  // An unreadable file looks like an empty one, so the caller checks the size before it uses the
  // content.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

// Decrypts every page with the SQLCipher 4 parameters, independently of the
// SQLite build: 16-byte salt, PBKDF2-HMAC-SHA512 over 256000 rounds, AES-256-CBC
// with a per-page IV, HMAC-SHA512 over ciphertext, IV and page number.
// Empty when any page fails its HMAC check.
std::vector<std::string> decryptSqlcipher4(const std::string& file, const std::string& password) {
  // The 80 reserved bytes at the end of each page are the 16-byte IV followed by the 64-byte HMAC.
  constexpr size_t pageSize = 4096, reserve = 80, ivSize = 16, hmacSize = 64;
  if (file.size() < pageSize || file.size() % pageSize != 0) return {};
  const auto* salt = reinterpret_cast<const unsigned char*>(file.data());
  unsigned char key[32], hmacKey[32], hmacSalt[16];
  PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt, 16, 256000, EVP_sha512(), 32, key);
  // SQLCipher derives the HMAC key from the encryption key, not from the password, with two rounds
  // and the file salt XORed byte by byte with 0x3a.
  for (int i = 0; i < 16; ++i) hmacSalt[i] = salt[i] ^ 0x3a;
  PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(key), 32, hmacSalt, 16, 2, EVP_sha512(), 32, hmacKey);
  std::vector<std::string> pages;
  for (size_t n = 1; n * pageSize <= file.size(); ++n) {
    const auto* page = reinterpret_cast<const unsigned char*>(file.data()) + (n - 1) * pageSize;
    // Page 1 begins with the salt, which is neither enciphered nor covered by the HMAC. It leaves
    // 4096 - 80 - 16 = 4000 bytes of cipher there and 4016 on later pages, both whole AES blocks.
    const size_t start = n == 1 ? 16 : 0;
    const size_t cipherSize = pageSize - reserve - start;
    const unsigned char* iv = page + pageSize - reserve;
    std::vector<unsigned char> signedPart(page + start, page + start + cipherSize + ivSize);
    // The page number counts from 1 and goes in as four little-endian bytes: page 258 gives 02 01
    // 00 00. It ties a page to its place in the file.
    for (int b = 0; b < 4; ++b) signedPart.push_back(static_cast<unsigned char>((n >> (8 * b)) & 0xff));
    unsigned char mac[hmacSize];
    unsigned int macSize = 0;
    HMAC(EVP_sha512(), hmacKey, 32, signedPart.data(), signedPart.size(), mac, &macSize);
    // The HMAC is compared before anything is deciphered, so a wrong password already ends here on
    // page 1.
    if (std::memcmp(mac, iv + ivSize, hmacSize) != 0) return {};
    std::string plain(cipherSize, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
    // The pages carry no padding. With padding left on, OpenSSL would hold back the last block of
    // each page, and its 16 bytes would stay zero in the result.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int written = 0;
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &written, page + start, int(cipherSize));
    EVP_CIPHER_CTX_free(ctx);
    pages.push_back(plain);
  }
  return pages;
}

// The file store answering a little later, as the Secret Service does: two
// opens then overlap between the read of the key and its write.
class SlowStore : public secure_store::FileSecureStore {
 public:
  using FileSecureStore::FileSecureStore;
  QCoro::Task<std::optional<QByteArray>> read(QString entry) override {
    // The value is fetched first and handed over 20 ms later, so the caller acts on an answer that
    // may be out of date. Sleeping before the read would let it see a key written in the meantime,
    // and the overlap would be lost.
    auto stored = co_await FileSecureStore::read(entry);
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    co_return stored;
  }
};

class WalletDatabaseTest : public ::testing::Test {
 protected:
  WalletDatabaseSettings settings(std::string key = {}) const {
    WalletDatabaseSettings s;
    // An empty argument keeps the default key of the settings, which is the one withRawConnection
    // can open.
    if (!key.empty()) s.key = std::move(key);
    s.folder = dir.path();
    s.secureStore = store;
    return s;
  }
  std::shared_ptr<WalletDatabase> open(std::string key = {}) {
    // The user id has to stay "42", because path() builds the name of that user's file.
    return await(WalletDatabase::open("42", settings(std::move(key))));
  }
  std::string path() const { return QDir(dir.path()).filePath("42-wallet-2.sqlite").toStdString(); }
  // A connection of its own, as an earlier build or another tool would have.
  void withRawConnection(const std::function<void(db::Connection&)>& body) const {
    db::Connection c;
    c.open(path());
    // The connection has to be given its key before the body runs its first statement, as the file
    // can't be read without it.
    db::AppDatabase::setUpConnection(c, "Tq8WmbN4rLsv2Yk");
    body(c);
  }

  // Declared before the store, whose initializer uses this folder. Both last for the whole test,
  // so a database that is opened again finds the same file and the same stored key.
  QTemporaryDir dir;
  std::shared_ptr<secure_store::SecureStore> store =
      std::make_shared<secure_store::FileSecureStore>(QDir(dir.path()).filePath("store"));
};

TEST_F(WalletDatabaseTest, FileIsSqlcipher4AndHoldsNoSecretInTheClear) {
  korvella::testing::LogCapture log;
  {
    auto db = open();
    EXPECT_TRUE(await(db->getWallets()).empty());
    EXPECT_TRUE(await(db->getTokens(walletId(1))).empty());
    await(db->insertWallet(wallet(walletId(1))));
    EXPECT_EQ(await(db->getWallets()), std::vector{wallet(walletId(1))});
    // The bytes are read past SQLite below, so the database is closed first and no write is left
    // waiting in a connection.
    await(db->close());
  }
  const std::string file = readFile(path());
  ASSERT_GE(file.size(), 4096u);
  // An unencrypted SQLite file starts with this text, where SQLCipher keeps its salt. The length
  // is given because the 16th byte is a NUL, which the plain string constructor would drop.
  EXPECT_NE(file.substr(0, 16), std::string("SQLite format 3\0", 16));

  const auto pages = decryptSqlcipher4(file, "Tq8WmbN4rLsv2Yk");
  ASSERT_EQ(pages.size(), file.size() / 4096) << "a page failed its HMAC check";
  // Header bytes 16..: page size 4096 big-endian, format versions, 80 reserved bytes.
  EXPECT_EQ(static_cast<unsigned char>(pages[0][0]), 0x10);
  EXPECT_EQ(pages[0][1], 0);
  // The first page comes back without its 16 salt bytes, so index 4 is byte 20 of the SQLite
  // header.
  EXPECT_EQ(pages[0][4], 80);
  std::string plain;
  for (const auto& p : pages) plain += p;
  EXPECT_NE(plain.find("CREATE TABLE \"token_info_entity\""), std::string::npos);
  EXPECT_NE(plain.find("wallet_info_entity"), std::string::npos);
  EXPECT_NE(plain.find("0xA1-ethereum"), std::string::npos) << "the address map is plain, the row is there";
  // Only the last character differs, and still no page passes. This shows that the helper really
  // depends on the password and that the matches above mean something.
  EXPECT_TRUE(decryptSqlcipher4(file, "Tq8WmbN4rLsv2Yj").empty());

  // A word of three letters turns up in a few kilobytes of cipher by chance, so the enciphered file is searched for
  // the whole phrase and the keys; the deciphered pages and the log for every word.
  for (const auto& s : {mnemonic(), kEvmKey.substr(2), kSolKey}) EXPECT_EQ(file.find(s), std::string::npos) << s;
  std::vector<std::string> secrets = kWords;
  // The 0x prefix is dropped so that a copy of the key stored without it would be found as well.
  secrets.push_back(kEvmKey.substr(2));
  secrets.push_back(kSolKey);
  for (const auto& s : secrets) {
    // The page encryption is already removed here, so this holds only if the values were sealed
    // before they reached the database.
    EXPECT_EQ(plain.find(s), std::string::npos) << s;
    EXPECT_FALSE(log.contains(s)) << s;
  }
}

TEST_F(WalletDatabaseTest, AnotherKeyOrSchemaVersionRefusesToOpen) {
  {
    auto db = open();
    await(db->insertWallet(wallet(walletId(1))));
    await(db->close());
  }
  {
    // Opening with a wrong key does not fail by itself. The error comes with the first query,
    // which is why only getWallets stands inside the try block.
    auto db = open("AnotherKey12345");
    try {
      await(db->getWallets());
      FAIL() << "opened with another key";
    } catch (const db::SqlError& e) {
      // SqlError also covers other failures, such as the schema version below, so the text is
      // checked to be sure of the cause.
      EXPECT_NE(std::string(e.what()).find("cannot be decrypted"), std::string::npos) << e.what();
    }
  }
  // The version is stored in the file itself, so the next open meets it although the key is right.
  withRawConnection([](db::Connection& c) { c.exec("PRAGMA user_version = 3"); });
  auto db = open();
  try {
    await(db->getWallets());
    FAIL() << "opened version 3";
  } catch (const db::SqlError& e) {
    EXPECT_NE(std::string(e.what()).find("schema version 3"), std::string::npos) << e.what();
  }
}

TEST_F(WalletDatabaseTest, UpsertKeepsThePasswordAndReplacesTheRest) {
  auto db = open();
  await(db->insertWallet(wallet(walletId(1))));
  await(db->setWalletPassword(walletId(1), "verifier"));
  auto changed = wallet(walletId(1), "Renamed");
  changed.mnemonic = "other words";
  // The new maps hold one entry where the old ones held two, so a merge instead of a replacement
  // would show up in the comparison.
  changed.privateKeyMap = WalletItemMap({{"0xB2-ethereum", {"Ethereum", "0xkey", "ethereum"}}});
  changed.addressMap = WalletItemMap({{"0xB2-ethereum", {"Ethereum", "0xB2", "ethereum"}}});
  await(db->insertWallet(changed));
  // The changed wallet carried no password, yet the stored one survives: insertWallet leaves that
  // column alone when the row exists.
  EXPECT_EQ(await(db->getWallets()), std::vector{changed.copyWith("verifier")});

  // The batch carries the password, absent included.
  await(db->insertWallets({wallet(walletId(1)), wallet(walletId(2)).copyWith("p2")}));
  EXPECT_EQ(await(db->getWallets()), (std::vector{wallet(walletId(1)), wallet(walletId(2)).copyWith("p2")}));

  await(db->updateWalletName(walletId(2), "Second"));
  // Renaming an unknown id neither throws nor creates a row, as the list below shows.
  await(db->updateWalletName(walletId(9), "Nobody"));
  await(db->deleteWallet(walletId(1)));
  EXPECT_EQ(await(db->getWallets()), std::vector{wallet(walletId(2), "Second").copyWith("p2")});
  await(db->deleteWallets());
  EXPECT_TRUE(await(db->getWallets()).empty());
}

TEST_F(WalletDatabaseTest, PlainRowOfAnEarlierBuildReadsAndIsSealedAtItsNextWrite) {
  {
    auto db = open();
    await(db->getWallets());  // creates the file
    await(db->close());
  }
  const auto w = wallet(walletId(1));
  withRawConnection([&](db::Connection& c) {
    // Writes the mnemonic and the key map as plain text, which the reader has to accept next to
    // sealed values.
    c.execute(
        "INSERT INTO wallet_info_entity (wallet_id, mnemonic, password, private_key_map, address_map, wallet_name) "
        "VALUES (?, ?, NULL, ?, ?, ?)",
        {w.walletId, w.mnemonic, w.privateKeyMap.toJson().dump(), w.addressMap.toJson().dump(), w.walletName});
  });
  auto db = open();
  EXPECT_EQ(await(db->getWallets()), std::vector{w});
  // The rename alone is enough to seal the mnemonic and the key map, since the whole row is
  // written again. The address map remains plain JSON, the same text as before.
  await(db->insertWallet(w.copyWith({}, "Renamed")));
  await(db->close());
  withRawConnection([&](db::Connection& c) {
    const auto row = c.query("SELECT mnemonic, private_key_map, address_map FROM wallet_info_entity").at(0);
    EXPECT_TRUE(SecretSeal::isSealed(std::get<std::string>(row["mnemonic"])));
    EXPECT_TRUE(SecretSeal::isSealed(std::get<std::string>(row["private_key_map"])));
    EXPECT_EQ(std::get<std::string>(row["address_map"]), w.addressMap.toJson().dump());
  });
  EXPECT_EQ(await(open()->getWallets()), std::vector{w.copyWith({}, "Renamed")});

  // A map text that is not an object of wallet items fails the read.
  for (const char* bad : {"[1]", R"({"0xA1-ethereum": {"name": "Ethereum"}})", "not json"}) {
    // The table holds a single row, so no WHERE is needed. The array, the item with missing fields
    // and the text that is no JSON are all reported as SqlError, not as an error of the JSON
    // reader.
    withRawConnection([&](db::Connection& c) { c.execute("UPDATE wallet_info_entity SET address_map = ?", {bad}); });
    EXPECT_THROW(await(open()->getWallets()), db::SqlError) << bad;
  }
}

TEST_F(WalletDatabaseTest, SealedValuesNeedTheUsersKeyAndTheirOwnRow) {
  // Two first opens at once make one key: what one writes, the other reads.
  store = std::make_shared<SlowStore>(QDir(dir.path()).filePath("store"));
  // Both opens are started before either is awaited, so the second asks for the key while the
  // first still waits for its own answer.
  auto firstOpen = WalletDatabase::open("42", settings());
  auto secondOpen = WalletDatabase::open("42", settings());
  auto first = await(std::move(firstOpen));
  auto second = await(std::move(secondOpen));
  await(first->insertWallets({wallet(walletId(1)), wallet(walletId(2))}));
  await(first->close());
  // The first database sealed these rows. Had the two opens kept different keys, this read would
  // throw SealError instead of returning two wallets.
  EXPECT_EQ(await(second->getWallets()).size(), 2u);
  await(second->close());

  // A mnemonic moved to another row does not open there.
  withRawConnection([](db::Connection& c) {
    // Both wallets have the same mnemonic and the same user key, so the refusal below can only
    // come from the sealed value being bound to its row.
    c.exec("UPDATE wallet_info_entity SET mnemonic = (SELECT mnemonic FROM wallet_info_entity WHERE wallet_id = '" +
           walletId(1) + "') WHERE wallet_id = '" + walletId(2) + "'");
  });
  EXPECT_THROW(await(open()->getWallets()), SealError);

  // Without the stored key a fresh one is made, and the old values do not open.
  await(store->remove(WalletDatabase::sealEntryFor("42")));
  EXPECT_THROW(await(open()->getWallets()), SealError);
}

TEST_F(WalletDatabaseTest, HundredAndFirstWalletIsRefusedAndNothingWritten) {
  auto db = open();
  std::vector<WalletInfo> hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back(wallet(walletId(i)));
  // A batch of exactly 100 is still accepted, so the limit is inclusive.
  await(db->insertWallets(hundred));
  EXPECT_THROW(await(db->insertWallet(wallet(walletId(100)))), WalletLimitError);
  // The batch mixes a change to an existing wallet with a new one. It is refused as a whole, which
  // is why the first wallet is still called "Main" below.
  EXPECT_THROW(await(db->insertWallets({wallet(walletId(0), "Changed"), wallet(walletId(101))})), WalletLimitError);
  // Replacing a stored wallet adds no row, so it passes even when the table is full.
  await(db->insertWallet(wallet(walletId(5), "Still fits")));
  const auto stored = await(db->getWallets());
  ASSERT_EQ(stored.size(), 100u);
  EXPECT_EQ(stored[0].walletName, "Main");
  EXPECT_EQ(stored[5].walletName, "Still fits");
  EXPECT_EQ(stored[99].walletId, walletId(99));
}

TEST_F(WalletDatabaseTest, TokensOfOneWalletComeNewestFirstWithinTheirLimit) {
  auto db = open();
  auto token = [](std::string address, std::optional<int64_t> decimals) {
    return models::TokenInfo{.address = address,
                             .blockchain = "ethereum",
                             .thumbnail = "https://icons/t.png",
                             .name = "Token " + address,
                             .symbol = "TK",
                             .decimals = decimals};
  };
  auto row = TokenInfoEntityCompanion::forToken(token("0xold", 6), walletId(1));
  row.updatedAt = QDateTime::fromSecsSinceEpoch(1'700'000'000);
  await(db->insertToken(row));
  row = TokenInfoEntityCompanion::forToken(token("0xnew", std::nullopt), walletId(1));
  row.updatedAt = QDateTime::fromSecsSinceEpoch(1'700'000'100);
  await(db->insertToken(row));
  await(db->insertToken(TokenInfoEntityCompanion::forToken(token("0xother", 18), walletId(2))));

  const auto tokens = await(db->getTokens(walletId(1)));
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].contractAddress, "0xnew");
  // Decimals are kept as text, and a missing number becomes the word "null", not an empty string.
  // Code that reads this column has to expect both forms.
  EXPECT_EQ(tokens[0].decimals, "null");
  EXPECT_EQ(tokens[0].updatedAt, QDateTime::fromSecsSinceEpoch(1'700'000'100));
  EXPECT_EQ(tokens[1].contractAddress, "0xold");
  EXPECT_EQ(tokens[1].decimals, "6");
  EXPECT_EQ(TokenInfoEntityData::fromJson(tokens[1].toJson()), tokens[1]);
  // JSON carries the time in milliseconds, a thousand times the seconds set above, and fromJson
  // has to read the same unit for the round trip to hold.
  EXPECT_EQ(tokens[1].toJson()["updatedAt"], 1'700'000'000'000);
  // The table's default stamps the current second.
  const auto other = await(db->getTokens(walletId(2)));
  ASSERT_EQ(other.size(), 1u);
  // The row is stamped at the insert and compared a moment later, so a few seconds of difference
  // are allowed.
  EXPECT_LE(std::abs(other[0].updatedAt.secsTo(QDateTime::currentDateTime())), 5);

  auto noName = TokenInfoEntityCompanion::forToken(token("0xnn", 1), walletId(1));
  // An empty value means the column was never set. The insert is refused with the name of the
  // missing field, and no row is left behind.
  noName.name = {};
  try {
    await(db->insertToken(noName));
    FAIL() << "stored a token without a name";
  } catch (const db::MissingFieldError& e) {
    EXPECT_EQ(e.field(), "name");
  }

  // Two tokens are stored already, so the 98 added here make exactly 100. The loop gets through
  // only because the token of wallet 2 doesn't count toward the limit of wallet 1.
  for (int i = 2; i < 100; ++i)
    await(db->insertToken(TokenInfoEntityCompanion::forToken(token("0x" + std::to_string(i), 1), walletId(1))));
  EXPECT_THROW(await(db->insertToken(TokenInfoEntityCompanion::forToken(token("0xfull", 1), walletId(1)))),
               WalletLimitError);
  EXPECT_EQ(await(db->getTokens(walletId(1))).size(), 100u);
  // Despite the singular name this removes every token of the one wallet, while
  // deleteCustomerTokens below takes no id and clears the rest.
  await(db->deleteCustomerToken(walletId(1)));
  EXPECT_TRUE(await(db->getTokens(walletId(1))).empty());
  EXPECT_EQ(await(db->getTokens(walletId(2))).size(), 1u);
  await(db->deleteCustomerTokens());
  EXPECT_TRUE(await(db->getTokens(walletId(2))).empty());
}

TEST_F(WalletDatabaseTest, CurrentDatabaseAndUserIdChecks) {
  // The user id becomes part of a file name, so an id that could lead out of the folder is
  // refused, and so is an empty one.
  EXPECT_THROW(WalletDatabase::fileNameFor("../42"), db::SqlError);
  EXPECT_THROW(WalletDatabase::fileNameFor(""), db::SqlError);
  EXPECT_EQ(WalletDatabase::fileNameFor("42"), "42-wallet-2.sqlite");
  EXPECT_THROW(WalletDatabase::current(), NoCurrentWalletDatabaseError);

  // openCurrent takes only the user id, so the process-wide settings have to be in place before it
  // is called.
  walletDatabaseSettings() = settings();
  auto first = await(WalletDatabase::openCurrent("42"));
  await(first->insertWallet(wallet(walletId(1))));
  // Opening for another user replaces the current database. User 43 has a separate file, so the
  // wallet stored for 42 does not appear in it.
  auto second = await(WalletDatabase::openCurrent("43"));
  EXPECT_EQ(&WalletDatabase::current(), second.get());
  EXPECT_TRUE(await(WalletDatabase::current().getWallets()).empty());
  await(WalletDatabase::closeCurrent());
  EXPECT_THROW(WalletDatabase::current(), NoCurrentWalletDatabaseError);
  // The settings point into this test's temporary folder, which is deleted with the fixture, so
  // they are reset for whatever runs next in the process.
  walletDatabaseSettings() = {};
}

}  // namespace
}  // namespace korvella::web3
