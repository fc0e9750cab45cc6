// Sealing of the wallet file's secret columns (mnemonic, key map) under a
// random per-user key that lives in the platform's secure store, so that the
// file's own key, a setting every build shares, never suffices to read them.
//
// A sealed text is "kvlseal1:" followed by base64 of the 24-byte nonce and
// the XChaCha20-Poly1305 ciphertext; the wallet id and the column name are
// bound to it as associated data, so a sealed value moved to another row or
// column does not open. A text without the prefix is a plain value written
// by an earlier build.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/sql/sql_types.h"

namespace korvella::secure_store {
class SecureStore;
}

namespace korvella::web3 {

// A stored secret that does not open under this user's key.
class SealError : public db::SqlError {
 public:
  using db::SqlError::SqlError;
};

class SecretSeal {
 public:
  static constexpr std::string_view prefix = "kvlseal1:";
  static constexpr size_t keySize = 32;
  using Key = std::array<unsigned char, keySize>;

  explicit SecretSeal(const Key& key);
  ~SecretSeal();  // wipes the key
  SecretSeal(const SecretSeal&) = delete;
  SecretSeal& operator=(const SecretSeal&) = delete;

  // The user's key from `store` under `entry`, made and stored at the first
  // use. Loads of one entry in flight at once share the first one's outcome,
  // so two opens never make two keys. SecureStoreError when the store fails.
  static QCoro::Task<std::shared_ptr<const SecretSeal>> forEntry(std::shared_ptr<secure_store::SecureStore> store,
                                                                 QString entry);

  static bool isSealed(std::string_view stored) { return stored.substr(0, prefix.size()) == prefix; }
  // `binding` is what the value belongs to ("<wallet id>/<column>").
  std::string seal(std::string_view plain, std::string_view binding) const;
  // A sealed text opened; a plain one as it is. SealError when it does not open.
  std::string open(std::string_view stored, std::string_view binding) const;

 private:
  Key key_;
};

}  // namespace korvella::web3
