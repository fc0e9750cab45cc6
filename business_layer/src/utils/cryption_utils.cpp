/*
 * Makes P-256 key pairs, derives a shared secret from them through OpenSSL, and picks destination
 * paths for the native cipher engine. Keys travel as plain bytes: methods that receive them go
 * through decodePoint or scalarOf, which reject bad values, and results leave through encodePoint
 * or scalarBytes, so the output has one fixed form. An exchange runs from generateECDHKeyPair and
 * exportPublicKey on one side to importPublicKey and computeSharedSecret on the other. The file
 * methods use none of this: they take a key string, choose a folder and a new name, and return the
 * path once the engine is done.
 */
#include "business_layer/src/utils/cryption_utils.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUuid>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>

#include <memory>
#include <stdexcept>

#include "business_layer/src/native/crypto_engine.h"

namespace korvella::bl {

namespace {

// One deleter overloaded by type lets Owned hold any of these four, so the throws below leak
// nothing. BIGNUMs are wiped as they are freed because they may hold a private scalar or the
// agreed coordinate.
struct Free {
  void operator()(EC_GROUP* g) const { EC_GROUP_free(g); }
  void operator()(EC_POINT* p) const { EC_POINT_free(p); }
  void operator()(BIGNUM* b) const { BN_clear_free(b); }
  void operator()(BN_CTX* c) const { BN_CTX_free(c); }
};
template <typename T>
using Owned = std::unique_ptr<T, Free>;

// The group is built on first use and stays owned by the static, so callers must not free the
// pointer. If creation failed, the null group stays and later calls throw too.
const EC_GROUP* curve() {
  static Owned<EC_GROUP> group(EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1));
  if (!group) throw std::runtime_error("P-256 is not available");
  return group.get();
}

// Turns untrusted bytes into a curve point or throws. The length test comes before the parsing,
// and short-circuiting means the later checks run only on a point that was decoded.
Owned<EC_POINT> decodePoint(const QByteArray& bytes, BN_CTX* ctx) {
  Owned<EC_POINT> p(EC_POINT_new(curve()));
  // Only the compressed (33) and uncompressed (65) encodings: never the point at infinity.
  if (!p || (bytes.size() != 33 && bytes.size() != 65) ||
      EC_POINT_oct2point(curve(), p.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                         ctx) != 1 ||
      EC_POINT_is_at_infinity(curve(), p.get()) || EC_POINT_is_on_curve(curve(), p.get(), ctx) != 1)
    throw std::invalid_argument("the public key is not a point of secp256r1");
  return p;
}

QByteArray encodePoint(const EC_POINT* p, BN_CTX* ctx) {
  QByteArray out(33, '\0');
  if (EC_POINT_point2oct(curve(), p, POINT_CONVERSION_COMPRESSED, reinterpret_cast<unsigned char*>(out.data()), 33,
                         ctx) != 33)
    throw std::runtime_error("cannot encode the public key");
  return out;
}

// Reads big-endian bytes as a number k and requires 0 < k < n, the curve's order. Empty input
// reads as zero and is refused; more than 32 bytes are refused even when the extra ones are
// leading zeros.
Owned<BIGNUM> scalarOf(const QByteArray& bytes) {
  Owned<BIGNUM> k(BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), nullptr));
  if (!k || bytes.size() > 32 || BN_is_zero(k.get()) || BN_cmp(k.get(), EC_GROUP_get0_order(curve())) >= 0)
    throw std::invalid_argument("the private key is not a scalar of secp256r1");
  return k;
}

QByteArray scalarBytes(const BIGNUM* k) {
  QByteArray out(32, '\0');
  // Padding on the left keeps the length at 32: a scalar of 5 becomes 31 zero bytes and then 05.
  // Scalars below the order always fit.
  BN_bn2binpad(k, reinterpret_cast<unsigned char*>(out.data()), 32);
  return out;
}

}  // namespace

EcKeyPair CryptionUtils::generateECDHKeyPair() {
  Owned<BN_CTX> ctx(BN_CTX_new());
  Owned<BIGNUM> k(BN_new());
  // Uniform in [1, n-1], from OpenSSL's generator seeded by the operating system.
  do {
    // The range call can return 0, which is no valid private key, so the loop draws again. The
    // null checks sit here so that they precede the first use of k.
    if (!ctx || !k || BN_priv_rand_range(k.get(), EC_GROUP_get0_order(curve())) != 1)
      throw std::runtime_error("the random source failed");
  } while (BN_is_zero(k.get()));
  Owned<EC_POINT> pub(EC_POINT_new(curve()));
  // With the scalar in the third argument and no other point, this multiplies the curve's
  // generator: public = k * G.
  if (!pub || EC_POINT_mul(curve(), pub.get(), k.get(), nullptr, nullptr, ctx.get()) != 1)
    throw std::runtime_error("cannot derive the public key");
  return {EcPublicKey{encodePoint(pub.get(), ctx.get())}, EcPrivateKey{scalarBytes(k.get())}};
}

QString CryptionUtils::exportPublicKey(const EcPublicKey& key) {
  Owned<BN_CTX> ctx(BN_CTX_new());
  // Decoding before encoding checks a key whose bytes were set directly in the struct, and
  // compresses it if it was held in the 65-byte form.
  Owned<EC_POINT> p = decodePoint(key.point, ctx.get());
  return QString::fromLatin1(encodePoint(p.get(), ctx.get()).toBase64());
}

EcPublicKey CryptionUtils::importPublicKey(const QString& base64) {
  auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // Empty text decodes without an error, so it needs its own test to be reported as not Base64.
  if (!decoded || base64.isEmpty()) throw std::invalid_argument("the public key is not Base64");
  Owned<BN_CTX> ctx(BN_CTX_new());
  Owned<EC_POINT> p = decodePoint(*decoded, ctx.get());
  return EcPublicKey{encodePoint(p.get(), ctx.get())};
}

EcPrivateKey CryptionUtils::importPrivateKey(const QByteArray& scalar) {
  // Input shorter than 32 bytes is accepted and comes back padded to the full length.
  return EcPrivateKey{scalarBytes(scalarOf(scalar).get())};
}

QString CryptionUtils::computeSharedSecret(const EcPrivateKey& own, const EcPublicKey& peer) {
  Owned<BN_CTX> ctx(BN_CTX_new());
  Owned<BIGNUM> k = scalarOf(own.scalar);
  Owned<EC_POINT> p = decodePoint(peer.point, ctx.get());
  Owned<EC_POINT> shared(EC_POINT_new(curve()));
  Owned<BIGNUM> x(BN_new());
  // Here the generator's scalar is null, so the product is k * peer. Both sides reach the same
  // point because a * (b * G) equals b * (a * G); only its x-coordinate is kept.
  if (!shared || !x || EC_POINT_mul(curve(), shared.get(), nullptr, p.get(), k.get(), ctx.get()) != 1 ||
      EC_POINT_is_at_infinity(curve(), shared.get()) ||
      EC_POINT_get_affine_coordinates(curve(), shared.get(), x.get(), nullptr, ctx.get()) != 1)
    throw std::invalid_argument("the key agreement failed");
  // The decimal text has no leading zeros, so its length varies. An x of 10 would give the
  // characters "10" and then "MTA="; both sides must use this same form to agree.
  char* digits = BN_bn2dec(x.get());
  if (!digits) throw std::runtime_error("cannot write the shared secret");
  const QByteArray decimal(digits);
  // The length includes the terminating NUL, and the digits are wiped because they are the secret
  // itself. This must follow the copy into decimal.
  OPENSSL_clear_free(digits, decimal.size() + 1);
  return QString::fromLatin1(decimal.toBase64());
}

QString CryptionUtils::copyPath(const QString& folder, const QString& source) {
  // Only the last extension is carried over, so "a.tar.gz" gives ".gz"; the rest of the source's
  // name does not appear in the copy's.
  const QString suffix = QFileInfo(source).suffix();
  return QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                               (suffix.isEmpty() ? QString() : "." + suffix));
}

QString CryptionUtils::encryptedCopiesFolder() {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  QDir().mkpath(dir);
  return dir;
}

QString CryptionUtils::decryptedCopiesFolder() {
  // Never a shared temporary folder: another user could have made it first.
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) throw std::runtime_error("no runtime directory for decrypted files");
  const QString dir = QDir(runtime).filePath("korvella-decrypted");
  QDir().mkpath(dir);
  // Permissions are set on each call, so a folder left from an earlier run is narrowed again. The
  // call also fails when the folder could not be created, which stops decryption before a path is
  // handed out.
  if (!QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
    throw std::runtime_error("cannot make the decrypted-files folder private");
  return dir;
}

QCoro::Task<QString> CryptionUtils::encryptFile(QString key, QString source) {
  // The destination must be worked out before source is moved into the engine call.
  const QString destination = copyPath(encryptedCopiesFolder(), source);
  co_await native::CryptoEngine::encryptFile(std::move(key), std::move(source), destination);
  co_return destination;
}

QCoro::Task<QString> CryptionUtils::decryptFile(QString key, QString source) {
  const QString destination = copyPath(decryptedCopiesFolder(), source);
  co_await native::CryptoEngine::decryptFile(std::move(key), std::move(source), destination);
  co_return destination;
}

}  // namespace korvella::bl
