// Secret bytes (seeds, private keys) in a guarded sodium_malloc'd buffer that
// is wiped when it goes. Moves, never copies by accident.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace korvella::web3 {

class SecureBytes {
 public:
  SecureBytes() = default;
  explicit SecureBytes(size_t size);
  explicit SecureBytes(std::span<const uint8_t> bytes);
  ~SecureBytes();
  SecureBytes(SecureBytes&& other) noexcept;
  SecureBytes& operator=(SecureBytes&& other) noexcept;
  SecureBytes(const SecureBytes&) = delete;
  SecureBytes& operator=(const SecureBytes&) = delete;

  SecureBytes clone() const { return SecureBytes(span()); }
  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::span<uint8_t> span() { return {data_, size_}; }
  std::span<const uint8_t> span() const { return {data_, size_}; }
  uint8_t& operator[](size_t i) { return data_[i]; }
  uint8_t operator[](size_t i) const { return data_[i]; }
  bool operator==(const SecureBytes& other) const;

 private:
  void release();
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// Zeroes a text that held a secret before it is dropped.
void wipe(std::string& text);

}  // namespace korvella::web3
