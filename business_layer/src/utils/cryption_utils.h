// Keys of encrypted conversations: P-256 key pairs, their wire form and the
// agreed conversation secret, plus the cipher copies of whole files.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <qcoro/qcorotask.h>

namespace korvella::bl {

// A point of secp256r1, kept in its compressed encoding (33 bytes).
struct EcPublicKey {
  QByteArray point;
  bool operator==(const EcPublicKey&) const = default;
};

// The private scalar, 32 big-endian bytes. Lives only in the conversation key store.
struct EcPrivateKey {
  QByteArray scalar;
  bool operator==(const EcPrivateKey&) const = default;
};

struct EcKeyPair {
  EcPublicKey publicKey;
  EcPrivateKey privateKey;
};

class CryptionUtils {
 public:
  // A fresh pair from the system's random source, for each conversation.
  static EcKeyPair generateECDHKeyPair();
  // Base64 (standard, padded) of the compressed point: 44 characters.
  static QString exportPublicKey(const EcPublicKey& key);
  // Accepts the compressed or uncompressed encoding; throws std::invalid_argument
  // for text that is not Base64 or bytes that are not a point of the curve.
  static EcPublicKey importPublicKey(const QString& base64);
  // Throws std::invalid_argument unless 0 < scalar < the curve's order.
  static EcPrivateKey importPrivateKey(const QByteArray& scalar);
  // Base64 of the decimal digits of the x-coordinate of own * peer: the same
  // on both sides. Throws std::invalid_argument for a bad key.
  static QString computeSharedSecret(const EcPrivateKey& own, const EcPublicKey& peer);

  // An encrypted copy in the cache folder, for upload; the caller deletes it.
  static QCoro::Task<QString> encryptFile(QString key, QString source);
  // A decrypted copy in the private decrypted-files folder; the caller owns it.
  static QCoro::Task<QString> decryptFile(QString key, QString source);

  // Where the copies go: the application cache folder, and a 0700 folder under
  // the user's runtime directory (created on demand).
  static QString encryptedCopiesFolder();
  static QString decryptedCopiesFolder();
  // `folder` joined with a new UUID and `source`'s extension (with its dot, if any).
  static QString copyPath(const QString& folder, const QString& source);
};

}  // namespace korvella::bl
