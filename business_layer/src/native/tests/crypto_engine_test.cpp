/*
 * Runs CryptoEngine against the real native library, for texts, byte arrays and files. Round trips
 * cover sizes around the 65536-byte chunk, and the failure tests require an exception for a wrong
 * key, damaged input or an empty key. The fixture loads the library and gives each test its own
 * temporary folder, so file names can repeat between tests.
 */
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include "business_layer/src/native/crypto_engine.h"
#include "business_layer/src/native/native_lib.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "tools/testing/await.h"

namespace korvella::native {
namespace {

using korvella::testing::failure;
using korvella::testing::run;

const QString kKey = "MTIzNDU2Nzg5MDEyMzQ1Njc4OTA=";
const QString kOtherKey = "OTg3NjU0MzIxMDk4NzY1NDMyMTA=";

QByteArray randomBytes(qsizetype n) {
  QByteArray b(n, '\0');
  for (qsizetype i = 0; i < n; ++i) b[i] = char(QRandomGenerator::global()->bounded(256));
  return b;
}

class Ciphers : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::initWith("KORVELLA_NATIVE_LIB_DIR");
    ASSERT_TRUE(dir_.isValid());
  }
  QString path(const QString& name) const { return dir_.filePath(name); }
  // ASSERT_TRUE needs a void function and leaves just this helper when it fails. The QFile
  // destructor closes the file, so the data is on disk before the library reads it.
  void write(const QString& name, const QByteArray& data) const {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
  }
  QByteArray read(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Gives the exception, or none when decryption went through, so callers can test it as a
  // condition or look at its message. Calls in one test share the destination "out", which must be
  // absent after each of them.
  std::optional<NativeLibException> decryptFails(const QString& source, const QString& key = kKey) const {
    const QString src = path(source), dst = path("out");
    auto e = failure<NativeLibException>([=] { return CryptoEngine::decryptFile(key, src, dst); });
    EXPECT_FALSE(QFile::exists(dst)) << "a failed decryption left a partial file";
    return e;
  }
  QTemporaryDir dir_;
};

TEST_F(Ciphers, TextRoundTrip) {
  // The last text mixes scripts and has an emoji outside the 16-bit range, a surrogate pair in
  // QString and four bytes in UTF-8, so a faulty conversion on either side would show.
  for (const QString& text : {QString(), QString("hello"), QString::fromUtf8("密文 → नमस्ते 👋")}) {
    const QString cipher = CryptoEngine::encryption(kKey, text);
    EXPECT_NE(cipher, text);
    EXPECT_EQ(CryptoEngine::decryption(kKey, cipher), text);
  }
  // A fresh nonce each time: equal texts do not give equal ciphertexts.
  EXPECT_NE(CryptoEngine::encryption(kKey, "same"), CryptoEngine::encryption(kKey, "same"));
}

TEST_F(Ciphers, TextDecryptionFailsUnderAnotherKeyOrOnGarbage) {
  const QString cipher = CryptoEngine::encryption(kKey, "secret");
  // A wrong key must raise an error instead of giving garbled text, because callers have no other
  // sign that the result is unusable.
  EXPECT_THROW(CryptoEngine::decryption(kOtherKey, cipher), NativeLibException);
  EXPECT_THROW(CryptoEngine::decryption(kKey, "plain text, not ours"), NativeLibException);
  // Unlike the text above, which has spaces and a comma, this is well-formed base64, but it
  // decodes to just three bytes.
  EXPECT_THROW(CryptoEngine::decryption(kKey, "AAAA"), NativeLibException);
}

TEST_F(Ciphers, EmptyKeyIsRefusedByEveryCipher) {
  write("plain", "data");
  const QString src = path("plain"), dst = path("dst");
  auto isEmptyKey = [](const std::optional<NativeLibException>& e) { return e && e->message == "empty key"; };
  // EXPECT_THROW cannot look at the message, hence the try block; ADD_FAILURE is reached when
  // nothing was thrown.
  try {
    CryptoEngine::encryption("", "x");
    ADD_FAILURE();
  } catch (const NativeLibException& e) {
    EXPECT_EQ(e.message, "empty key");
  }
  EXPECT_THROW(CryptoEngine::decryption("", "x"), NativeLibException);
  EXPECT_TRUE(isEmptyKey(failure<NativeLibException>([] { return CryptoEngine::encryptBytes("", "x"); })));
  EXPECT_TRUE(isEmptyKey(failure<NativeLibException>([=] { return CryptoEngine::encryptFile("", src, dst); })));
  EXPECT_TRUE(isEmptyKey(failure<NativeLibException>([=] { return CryptoEngine::decryptFile("", src, dst); })));
  // Both file operations were given this destination, so a refused key must not leave an output
  // file behind.
  EXPECT_FALSE(QFile::exists(dst));
}

// encryptBytes has no counterpart for decryption, so its output is written to disk and read back
// by decryptFile, which shows that both encryptions share one format. The size 2 * 65536 = 131072
// ends exactly on a chunk boundary; 200000 is three full chunks and 3392 bytes.
TEST_F(Ciphers, EncryptedBytesAndFilesBothDecryptAsFiles) {
  // Empty, one partial chunk, exactly two chunks, and more.
  for (qsizetype size : {qsizetype(0), qsizetype(1000), qsizetype(2 * 65536), qsizetype(200000)}) {
    SCOPED_TRACE(size);
    const QByteArray plain = randomBytes(size);
    const QByteArray viaBytes = run([&] { return CryptoEngine::encryptBytes(kKey, plain); });
    // The first 64 bytes of the input must not appear in the output. Size 0 is left out, because
    // contains() is true for an empty array.
    EXPECT_FALSE(viaBytes.contains(plain.left(64)) && size > 0);
    write("bytes.enc", viaBytes);
    run([&] { return CryptoEngine::decryptFile(kKey, path("bytes.enc"), path("bytes.dec")); });
    EXPECT_EQ(read("bytes.dec"), plain);

    write("plain.bin", plain);
    run([&] { return CryptoEngine::encryptFile(kKey, path("plain.bin"), path("file.enc")); });
    run([&] { return CryptoEngine::decryptFile(kKey, path("file.enc"), path("file.dec")); });
    EXPECT_EQ(read("file.dec"), plain);
  }
}

TEST_F(Ciphers, FileDecryptionFailsOnPlaintextTruncationAndAnotherKey) {
  const QByteArray plain = randomBytes(2 * 65536);
  write("plain.jpg", plain);
  // Random data was never encrypted, so decryption has to recognise that and must not copy it
  // through.
  EXPECT_TRUE(decryptFails("plain.jpg"));

  run([&] { return CryptoEngine::encryptFile(kKey, path("plain.jpg"), path("file.enc")); });
  const QByteArray cipher = read("file.enc");
  EXPECT_TRUE(decryptFails("file.enc", kOtherKey));

  // Losing 10 bytes damages the last chunk, whereas the next cut removes whole data and leaves
  // what remains intact.
  write("cut_tail", cipher.left(cipher.size() - 10));
  EXPECT_TRUE(decryptFails("cut_tail"));
  // Cut exactly after the first chunk: every remaining chunk authenticates, the end is missing.
  write("cut_chunk", cipher.left(8 + 24 + 65536 + 17));
  // The cut keeps 8 + 24 + 65536 + 17 = 65585 bytes. The message is compared as well, to show that
  // the missing end was noticed and not some other error.
  auto e = decryptFails("cut_chunk");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->message, "truncated data");
  // One byte after a complete ciphertext must also be refused, so appended data cannot go
  // unnoticed.
  write("extra", cipher + "x");
  EXPECT_TRUE(decryptFails("extra"));
}

}  // namespace
}  // namespace korvella::native
