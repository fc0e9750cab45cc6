#include "business_layer/src/native/crypto_engine.h"

#include "business_layer/src/native/native_lib.h"

namespace korvella::native {

QCoro::Task<void> CryptoEngine::decryptFile(QString key, QString source, QString destination) {
  auto& api = NativeLib::instance().api();
  co_await api.decryptFile(std::move(key), std::move(source), std::move(destination));
}

QString CryptoEngine::decryption(const QString& key, const QString& ciphertext) {
  return NativeLib::instance().api().decryption(key, ciphertext);
}

QCoro::Task<QByteArray> CryptoEngine::encryptBytes(QString key, QByteArray bytes) {
  auto& api = NativeLib::instance().api();
  co_return co_await api.encryptBytes(std::move(key), std::move(bytes));
}

QCoro::Task<void> CryptoEngine::encryptFile(QString key, QString source, QString destination) {
  auto& api = NativeLib::instance().api();
  co_await api.encryptFile(std::move(key), std::move(source), std::move(destination));
}

QString CryptoEngine::encryption(const QString& key, const QString& plaintext) {
  return NativeLib::instance().api().encryption(key, plaintext);
}

}  // namespace korvella::native
