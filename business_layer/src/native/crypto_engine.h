// Conversation ciphers of the native library. Texts are ciphered on the
// calling thread; bytes and files on the library's threads.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <qcoro/qcorotask.h>

namespace korvella::native {

class CryptoEngine {
 public:
  static QCoro::Task<void> decryptFile(QString key, QString source, QString destination);
  static QString decryption(const QString& key, const QString& ciphertext);
  static QCoro::Task<QByteArray> encryptBytes(QString key, QByteArray bytes);
  static QCoro::Task<void> encryptFile(QString key, QString source, QString destination);
  static QString encryption(const QString& key, const QString& plaintext);
};

}  // namespace korvella::native
