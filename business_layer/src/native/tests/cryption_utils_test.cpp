/*
 * Pins down the key formats, the shared secret and the file copies of CryptionUtils on the P-256
 * curve. Key tests compare its output with points that OpenSSL converts directly or with the
 * curve's published generator, so an error made alike in export and import would still show. The
 * last test needs the native library, since it encrypts and decrypts a real file.
 */
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <openssl/ec.h>
#include <openssl/obj_mac.h>

#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/utils/cryption_utils.h"
#include "tools/testing/await.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;

// The uncompressed (0x04, x, y) form of a compressed point, made by OpenSSL directly.
QByteArray uncompressed(const QByteArray& compressed) {
  // The compressed form holds x and one byte for the parity of y; OpenSSL works y out again from
  // the curve equation. The result is 1 + 32 + 32 = 65 bytes.
  EC_GROUP* g = EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1);
  EC_POINT* p = EC_POINT_new(g);
  EC_POINT_oct2point(g, p, reinterpret_cast<const unsigned char*>(compressed.constData()), compressed.size(), nullptr);
  QByteArray out(65, '\0');
  EC_POINT_point2oct(g, p, POINT_CONVERSION_UNCOMPRESSED, reinterpret_cast<unsigned char*>(out.data()), 65, nullptr);
  EC_POINT_free(p);
  EC_GROUP_free(g);
  return out;
}

TEST(CryptionUtils, ExportsHave44CharactersAndImportBackToTheSamePoint) {
  // Keys are random, so several passes make it likely that both parities of y, prefixes 02 and 03,
  // are met.
  for (int i = 0; i < 8; ++i) {
    const EcKeyPair pair = CryptionUtils::generateECDHKeyPair();
    const QString text = CryptionUtils::exportPublicKey(pair.publicKey);
    // A compressed point has 33 bytes, and 33 / 3 * 4 = 44 base64 characters without padding. The
    // 65-byte form would give 88.
    EXPECT_EQ(text.size(), 44) << text.toStdString();
    EXPECT_EQ(CryptionUtils::importPublicKey(text), pair.publicKey);
    const QByteArray longForm = uncompressed(pair.publicKey.point).toBase64();
    // Import takes the long form too and must bring it to the same stored point, or equal keys
    // would compare as different.
    EXPECT_EQ(CryptionUtils::importPublicKey(QString::fromLatin1(longForm)), pair.publicKey);
  }
}

TEST(CryptionUtils, ImportRefusesNonBase64AndPointsOffTheCurve) {
  QByteArray offCurve = uncompressed(CryptionUtils::generateECDHKeyPair().publicKey.point);
  // Byte 64 is the last byte of y. For a given x just y and p - y lie on the curve, so changing
  // the lowest bit leaves it.
  offCurve[64] = char(offCurve[64] ^ 1);  // y changed: no longer on the curve
  QByteArray badPrefix = CryptionUtils::generateECDHKeyPair().publicKey.point;
  // Encoded points start with 02 or 03 when compressed and 04 when not. The list below also tries
  // a lone zero byte, the standard encoding of the point at infinity, which is no usable public
  // key, and 32 bytes, one short of a compressed point.
  badPrefix[0] = 0x05;
  for (const QString& text :
       {QString("not base64!"), QString(""), QString::fromLatin1(offCurve.toBase64()),
        QString::fromLatin1(badPrefix.toBase64()), QString::fromLatin1(QByteArray(1, '\0').toBase64()),
        QString::fromLatin1(QByteArray(32, 'x').toBase64())}) {
    EXPECT_THROW(CryptionUtils::importPublicKey(text), std::invalid_argument) << text.toStdString();
  }
}

TEST(CryptionUtils, BothSidesAgreeOnTheSecretAndPairsAreFresh) {
  const EcKeyPair a = CryptionUtils::generateECDHKeyPair(), b = CryptionUtils::generateECDHKeyPair();
  EXPECT_NE(a.privateKey, b.privateKey);
  EXPECT_NE(a.publicKey, b.publicKey);
  // Each side multiplies the other's point by its own scalar: a(bG) = b(aG), so both reach the
  // same x-coordinate.
  const QString ab = CryptionUtils::computeSharedSecret(a.privateKey, b.publicKey);
  EXPECT_EQ(ab, CryptionUtils::computeSharedSecret(b.privateKey, a.publicKey));
  const QByteArray digits = QByteArray::fromBase64(ab.toLatin1());
  EXPECT_FALSE(digits.isEmpty());
  // The number is not padded: a smaller x gives fewer digits, so the secret's length varies, up to
  // 78 digits for 256 bits. Padding it would change the secret.
  EXPECT_NE(digits[0], '0');
  for (char c : digits) EXPECT_TRUE(c >= '0' && c <= '9');
}

TEST(CryptionUtils, SecretIsTheDecimalXCoordinateInBase64) {
  // Scalar 1 times the generator: the generator's x-coordinate.
  const EcPrivateKey one = CryptionUtils::importPrivateKey(QByteArray(1, '\1'));
  // The hex is a compressed point: 03 says y is odd, and the 32 bytes after it are x. The expected
  // text is that x as a 77-digit decimal number. The private key is one byte long, so short
  // scalars are accepted.
  const EcPublicKey generator = CryptionUtils::importPublicKey(QString::fromLatin1(
      QByteArray::fromHex("036B17D1F2E12C4247F8BCE6E563A440F277037D812DEB33A0F4A13945D898C296").toBase64()));
  EXPECT_EQ(
      CryptionUtils::computeSharedSecret(one, generator),
      QString::fromLatin1(
          QByteArray("48439561293906451759052585252797914202762949526041747995844080717082404635286").toBase64()));
}

// Scalars must lie below the order of the curve, so the order itself is the first value too large.
// The 33-byte key is longer than a scalar can be, and its value also exceeds the order.
TEST(CryptionUtils, PrivateKeysMustBeScalarsOfTheCurve) {
  const QByteArray order = QByteArray::fromHex("FFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632551");
  EXPECT_THROW(CryptionUtils::importPrivateKey(QByteArray(32, '\0')), std::invalid_argument);
  EXPECT_THROW(CryptionUtils::importPrivateKey(order), std::invalid_argument);
  EXPECT_THROW(CryptionUtils::importPrivateKey(QByteArray(33, '\1')), std::invalid_argument);
  const EcKeyPair pair = CryptionUtils::generateECDHKeyPair();
  EXPECT_EQ(CryptionUtils::importPrivateKey(pair.privateKey.scalar), pair.privateKey);
}

TEST(CryptionUtils, CopyNamesKeepTheExtension) {
  const QString withExt = CryptionUtils::copyPath("/c", "/x/photo.final.jpg");
  EXPECT_TRUE(withExt.startsWith("/c/"));
  EXPECT_TRUE(withExt.endsWith(".jpg"));
  // completeBaseName is what precedes the last dot, so 36 characters there prove that
  // "photo.final" is gone from the name and just .jpg is kept.
  EXPECT_EQ(QFileInfo(withExt).completeBaseName().size(), 36);
  const QString without = CryptionUtils::copyPath("/c", "/x/README");
  EXPECT_EQ(QFileInfo(without).fileName().size(), 36);
  EXPECT_FALSE(QFileInfo(without).fileName().contains('.'));
  // The same source gives a new name each time, so two copies do not overwrite each other.
  EXPECT_NE(CryptionUtils::copyPath("/c", "a.png"), CryptionUtils::copyPath("/c", "a.png"));
}

TEST(CryptionUtils, FileCopiesRoundTripAndDecryptedOnesStayPrivate) {
  native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
  QTemporaryDir dir;
  const QString source = dir.filePath("doc.pdf");
  QFile f(source);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("%PDF-1.4 plain");
  // Closing flushes the buffered text; the library opens the file by its path and would otherwise
  // miss it.
  f.close();
  const QString key = "c2VjcmV0";
  const QString encrypted = run([&] { return CryptionUtils::encryptFile(key, source); });
  EXPECT_TRUE(encrypted.startsWith(CryptionUtils::encryptedCopiesFolder()));
  EXPECT_TRUE(encrypted.endsWith(".pdf"));
  const QString decrypted = run([&] { return CryptionUtils::decryptFile(key, encrypted); });
  QFile d(decrypted);
  ASSERT_TRUE(d.open(QIODevice::ReadOnly));
  EXPECT_EQ(d.readAll(), "%PDF-1.4 plain");
  const QFileInfo folder(QFileInfo(decrypted).absolutePath());
  EXPECT_EQ(folder.absoluteFilePath(), QFileInfo(CryptionUtils::decryptedCopiesFolder()).absoluteFilePath());
  // Masking keeps the four named bits, and equality with the empty set means that none of them is
  // granted on the folder.
  EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther | QFile::WriteOther),
            QFile::Permissions());
}

}  // namespace
}  // namespace korvella::bl
