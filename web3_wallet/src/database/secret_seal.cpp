/*
 * Seals strings with XChaCha20-Poly1305 under a key kept in the secure store. forEntry() reads the
 * key of an entry, or makes and stores one, and hands back a SecretSeal whose seal() and open()
 * are each other's reverse for the same binding. Loads of one entry go one at a time through the
 * shared pendingLoads() map. That map has no lock, so forEntry() must be called and resumed on a
 * single thread.
 */
#include "web3_wallet/src/database/secret_seal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include <coroutine>
#include <map>
#include <stdexcept>
#include <vector>

#include <sodium.h>

#include "boxes/src/secure_store.h"

namespace korvella::web3 {

// Named, not anonymous: the coroutine frame below holds these types.
namespace seal_detail {

void requireSodium() {
  // sodium_init() returns 1 when the library is already running, so only a negative result is a
  // failure. The static keeps the result, and a failed start is not tried again.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw SealError("The cipher library could not start");
}

// One load of a key entry in flight; later loads of the entry wait for it.
struct PendingLoad {
  bool done = false;
  std::vector<std::coroutine_handle<>> waiters;
};

std::map<QString, std::shared_ptr<PendingLoad>>& pendingLoads() {
  static std::map<QString, std::shared_ptr<PendingLoad>> loads;
  return loads;
}

struct AwaitLoad {
  std::shared_ptr<PendingLoad> load;
  bool await_ready() const noexcept { return load->done; }
  // Only the handle is stored; the waiting coroutine stays suspended until FinishLoad queues it.
  void await_suspend(std::coroutine_handle<> handle) { load->waiters.push_back(handle); }
  void await_resume() const noexcept {}
};

// Ends a load however it went: the waiters resume on a later turn of the loop and read the store again.
struct FinishLoad {
  QString entry;
  std::shared_ptr<PendingLoad> load;
  // Done is set and the map entry erased before any waiter is queued, so a resumed waiter finds no
  // finished load to wait on. Queued calls also keep other coroutines from running in the middle
  // of this destructor.
  ~FinishLoad() {
    load->done = true;
    pendingLoads().erase(entry);
    for (auto handle : load->waiters)
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
  }
};

}  // namespace seal_detail

using namespace seal_detail;

SecretSeal::SecretSeal(const Key& key) : key_(key) {}

SecretSeal::~SecretSeal() { sodium_memzero(key_.data(), key_.size()); }

QCoro::Task<std::shared_ptr<const SecretSeal>> SecretSeal::forEntry(std::shared_ptr<secure_store::SecureStore> store,
                                                                    QString entry) {
  requireSodium();
  // A waiter must look again after it wakes, as another may have begun a load. If B and C waited
  // for A, B resumes first and starts its own read; C then finds that load and waits once more.
  for (;;) {
    if (auto it = pendingLoads().find(entry); it != pendingLoads().end()) {
      AwaitLoad wait{it->second};
      co_await std::move(wait);
      continue;
    }
    // There is no suspension between the look-up above and this entry, so two callers can't both
    // decide to make a key. Without that, each could store its own, and secrets sealed with the
    // overwritten key would be lost.
    auto load = std::make_shared<PendingLoad>();
    pendingLoads().emplace(entry, load);
    const FinishLoad finish{entry, load};
    Key key;
    std::optional<QByteArray> stored = co_await store->read(entry);
    if (stored) {
      // A key of the wrong size is an error and is not replaced, since a new key could not open
      // what was sealed before.
      if (size_t(stored->size()) != keySize) {
        sodium_memzero(stored->data(), size_t(stored->size()));
        throw SealError("The stored wallet secret key has the wrong size");
      }
      std::copy(stored->begin(), stored->end(), key.begin());
      sodium_memzero(stored->data(), size_t(stored->size()));
    } else {
      randombytes_buf(key.data(), key.size());
      QByteArray fresh(reinterpret_cast<const char*>(key.data()), qsizetype(key.size()));
      // The write is awaited before the seal is handed out, so nothing gets sealed with a key that
      // failed to be stored.
      co_await store->write(entry, fresh);
      sodium_memzero(fresh.data(), size_t(fresh.size()));
    }
    auto seal = std::make_shared<const SecretSeal>(key);
    // The seal holds its own copy, which its destructor wipes; this clears the local one.
    sodium_memzero(key.data(), key.size());
    co_return seal;
  }
}

// The result is the prefix and then base64 of nonce, ciphertext and tag: 5 plain bytes give 24 + 5
// + 16 = 45 raw bytes, or 60 characters. The nonce is random, so sealing the same text twice gives
// different results. The binding is authenticated but not stored, so open() must be given the same
// one.
std::string SecretSeal::seal(std::string_view plain, std::string_view binding) const {
  constexpr size_t nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  std::string raw(nonceSize + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
  auto* out = reinterpret_cast<unsigned char*>(raw.data());
  randombytes_buf(out, nonceSize);
  unsigned long long written = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(
      out + nonceSize, &written, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
      reinterpret_cast<const unsigned char*>(binding.data()), binding.size(), nullptr, out, key_.data());
  // Qt's codec, not the cipher library's constant-time one: what it turns is ciphertext, no secret.
  std::string text(prefix);
  text += QByteArray::fromRawData(raw.data(), qsizetype(raw.size())).toBase64().toStdString();
  return text;
}

std::string SecretSeal::open(std::string_view stored, std::string_view binding) const {
  // Text that is not sealed comes back unchanged, so callers can pass plain values through here
  // too.
  if (!isSealed(stored)) return std::string(stored);
  const std::string_view encoded = stored.substr(prefix.size());
  const auto decoded = QByteArray::fromBase64Encoding(
      QByteArray::fromRawData(encoded.data(), qsizetype(encoded.size())), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) throw SealError("A sealed wallet secret is not valid base64");
  const QByteArray& raw = *decoded;
  const size_t length = size_t(raw.size());
  constexpr size_t nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  // The least is 24 + 16 = 40 bytes, which is a sealed empty string. Anything shorter would make
  // the unsigned subtraction below wrap to a huge size.
  if (length < nonceSize + crypto_aead_xchacha20poly1305_ietf_ABYTES)
    throw SealError("A sealed wallet secret is too short");
  const auto* in = reinterpret_cast<const unsigned char*>(raw.data());
  std::string plain(length - nonceSize - crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
  unsigned long long opened = 0;
  // The tag is checked over ciphertext and binding, so a wrong key, another binding and altered
  // data all end in this one error, and no plain text is returned.
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          reinterpret_cast<unsigned char*>(plain.data()), &opened, nullptr, in + nonceSize, length - nonceSize,
          reinterpret_cast<const unsigned char*>(binding.data()), binding.size(), in, key_.data()) != 0)
    throw SealError("A sealed wallet secret does not open with this user's key");
  return plain;
}

}  // namespace korvella::web3
