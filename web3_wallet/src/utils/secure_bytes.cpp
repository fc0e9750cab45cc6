/*
 * Keeps secret bytes in memory that libsodium allocates and wipes on free. An empty object has a
 * null data_ and a zero size_; moves leave their source in that state, so each buffer is freed
 * once.
 */
#include "web3_wallet/src/utils/secure_bytes.h"

#include <sodium.h>

#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace korvella::web3 {

SecureBytes::SecureBytes(size_t size) : size_(size) {
  if (size == 0) return;
  if (sodium_init() < 0) throw std::bad_alloc();
  data_ = static_cast<uint8_t*>(sodium_malloc(size));
  if (!data_) throw std::bad_alloc();
  // sodium_malloc fills new memory with a non-zero pattern, so zeros have to be written here.
  std::memset(data_, 0, size);
}

SecureBytes::SecureBytes(std::span<const uint8_t> bytes) : SecureBytes(bytes.size()) {
  if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
}

SecureBytes::~SecureBytes() { release(); }

SecureBytes::SecureBytes(SecureBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

SecureBytes& SecureBytes::operator=(SecureBytes&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

bool SecureBytes::operator==(const SecureBytes& other) const {
  // The sizes are compared first because sodium_memcmp reads size_ bytes from both buffers.
  return size_ == other.size_ && (size_ == 0 || sodium_memcmp(data_, other.data_, size_) == 0);
}

void SecureBytes::release() {
  // sodium_free wipes the buffer before it unmaps it.
  if (data_) sodium_free(data_);
  data_ = nullptr;
  size_ = 0;
}

void wipe(std::string& text) {
  // clear() alone would leave the characters in the string's buffer.
  if (!text.empty()) sodium_memzero(text.data(), text.size());
  text.clear();
}

}  // namespace korvella::web3
