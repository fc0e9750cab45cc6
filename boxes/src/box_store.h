// The key-value box store: one file per box plus a lock file, in one folder.
//
// A box file is a 16-byte header ("KVBX", version 1, flags: bit 0 encrypted,
// reserved zeros) followed by an append-only log of frames: u32 body length,
// u32 CRC-32 of the body, body. A body is one entry: op (1 put, 2 delete,
// 3 clear), the key as a tagged text and, for put, the tagged value. In an
// encrypted box each body is a 24-byte nonce and the XChaCha20-Poly1305
// ciphertext of the entry, bound to the box name.
//
// Opening reads the whole log into memory. A file that ends inside a frame
// lost an interrupted append: the partial frame is cut off and the earlier
// entries stay. A bad header, a checksum mismatch, a failed decryption or a
// value of the wrong type makes the box unreadable (BoxUnreadableError). When
// the log holds far more entries than live keys it is rewritten on open.
//
// Writes change memory at once and go to the file on the next turn of the
// event loop; the task of a write completes when its frame is written. close()
// writes what is pending and syncs the file, so writes nobody awaited survive.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QLockFile>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>

#include "boxes/src/box_value.h"

namespace korvella::boxes {

namespace box_detail {
struct FlushAwaiter;
}

// The file cannot be used as a box: corrupt, undecryptable or of another type.
class BoxUnreadableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file system refused (lock held elsewhere, no space, no permission).
class BoxIoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BoxClosedError : public std::logic_error {
 public:
  explicit BoxClosedError(const std::string& name) : std::logic_error("Box has already been closed: " + name) {}
};

using BoxKey = QByteArray;  // 32 bytes
using ValueCheck = std::function<void(const BoxValue&)>;  // throws for a value the box cannot hold

struct BoxOpenOptions {
  ValueCheck check;                // empty: any value
  std::optional<BoxKey> key;       // encrypt; a plaintext file found is rewritten encrypted
  bool requireEncrypted = false;   // with key: false reads an unencrypted file as found
  // Rewrite on open once dead entries exceed both this count and the live ones.
  size_t compactMinDead = 64;
  // Values stay in memory in their stored form and are decoded at each read: for a box whose records are read
  // once into a store that keeps them, so the process does not hold every record twice.
  bool keepEncoded = false;
};

class Box : public QObject {
  Q_OBJECT
 public:
  ~Box() override;

  const std::string& name() const { return name_; }
  const QString& path() const { return path_; }
  bool isOpen() const { return open_; }
  bool isEncrypted() const { return key_.has_value(); }
  bool isMemoryOnly() const { return path_.isEmpty(); }

  // Reads; BoxClosedError after close.
  std::optional<BoxValue> get(const std::string& key) const;
  BoxValue get(const std::string& key, const BoxValue& fallback) const;
  bool containsKey(const std::string& key) const;
  size_t length() const;
  bool isEmpty() const { return length() == 0; }
  std::vector<std::string> keys() const;
  // A box that keeps its values encoded decodes them all into a copy held until the next call.
  const std::map<std::string, BoxValue>& toMap() const;

  // Writes: visible at once; the task completes when the frame is written.
  // BoxClosedError (thrown at the call) after close; a value the box cannot
  // hold throws BoxTypeError at the call.
  QCoro::Task<> put(const std::string& key, BoxValue value);
  QCoro::Task<> putAll(std::map<std::string, BoxValue> entries);
  QCoro::Task<> remove(const std::string& key);
  QCoro::Task<> removeAll(const std::vector<std::string>& keys);
  QCoro::Task<> clear();

  // Writes what is pending, syncs, releases the lock. Safe to call twice.
  QCoro::Task<> close();
  // Closes and removes the box and lock files; BoxIoError when a file stays.
  QCoro::Task<> deleteFromDisk();

  // Log statistics, for compaction decisions and tests.
  size_t logEntries() const { return logEntries_; }

 signals:
  void changed(const QString& key, bool deleted);

 private:
  friend class BoxStore;
  friend struct box_detail::FlushAwaiter;
 public:
  struct FlushWait;

 private:
  Box(std::string name, QString path, BoxOpenOptions options);
  void load();
  void append(uint8_t op, const std::string& key, const BoxValue* value);
  std::string frame(uint8_t op, const std::string& key, const BoxValue* value) const;
  // `valueBytes`: the tagged value, empty for an entry without one.
  std::string frameOf(uint8_t op, const std::string& key, std::string_view valueBytes) const;
  void hold(const std::string& key, BoxValue value);
  bool drop(const std::string& key);
  void dropAll();
  size_t live() const { return options_.keepEncoded ? encoded_.size() : entries_.size(); }
  void rewrite();
  void scheduleFlush();
  void flushNow();
  void syncAndRelease();
  void requireOpen() const;
  QCoro::Task<> waitFlushed(uint64_t seq);

  std::string name_;
  QString path_;
  BoxOpenOptions options_;
  std::optional<BoxKey> key_;
  std::map<std::string, BoxValue> entries_;
  std::map<std::string, std::string> encoded_;  // instead of entries_ with keepEncoded
  mutable std::map<std::string, BoxValue> decodedCopy_;
  std::unique_ptr<QLockFile> lock_;
  int fd_ = -1;
  bool unsynced_ = false;  // fd_ has writes (or a cut) that no sync has reached yet
  bool open_ = false;
  bool flushScheduled_ = false;
  size_t logEntries_ = 0;
  std::string pending_;
  uint64_t appendedSeq_ = 0;
  uint64_t flushedSeq_ = 0;
  std::vector<FlushWait*> waiters_;
};

// The store of one folder. Not thread-safe: use it on the UI thread.
class BoxStore {
 public:
  explicit BoxStore(QString folder);
  ~BoxStore();

  const QString& folder() const { return folder_; }
  QString boxPath(const std::string& name) const;
  QString lockPath(const std::string& name) const;
  bool boxExists(const std::string& name) const;

  // Opens (creating when missing). BoxUnreadableError or BoxIoError.
  std::shared_ptr<Box> openBox(const std::string& name, BoxOpenOptions options = {});
  // A box kept in memory only, for a box whose file cannot be used at all.
  std::shared_ptr<Box> memoryBox(const std::string& name);
  std::shared_ptr<Box> box(const std::string& name) const;  // an open box or null
  // Removes the files of a box that is not open; BoxIoError when one stays.
  void deleteBoxFiles(const std::string& name);

  QCoro::Task<> closeAll();
  QCoro::Task<> deleteAllFromDisk();

 private:
  QString folder_;
  std::map<std::string, std::shared_ptr<Box>> boxes_;
};

// Typed view on a box; a codec turns values of T into box values and back.
template <class T>
struct BoxCodec {
  static BoxValue encode(const T& v) { return BoxValue::of(v); }
  static T decode(const BoxValue& v) { return v.as<T>(); }
};
template <>
struct BoxCodec<BoxValue> {
  static BoxValue encode(const BoxValue& v) { return v; }
  static BoxValue decode(const BoxValue& v) { return v; }
};
template <>
struct BoxCodec<bool> {
  static BoxValue encode(bool v) { return v; }
  static bool decode(const BoxValue& v) { return v.asBool(); }
};
template <>
struct BoxCodec<int64_t> {
  static BoxValue encode(int64_t v) { return v; }
  static int64_t decode(const BoxValue& v) { return v.asInt(); }
};
template <>
struct BoxCodec<std::string> {
  static BoxValue encode(const std::string& v) { return v; }
  static std::string decode(const BoxValue& v) { return v.asText(); }
};
template <>
struct BoxCodec<BigInt> {
  static BoxValue encode(BigInt v) { return v; }
  static BigInt decode(const BoxValue& v) { return v.asBigInt(); }
};
template <>
struct BoxCodec<std::vector<std::string>> {
  static BoxValue encode(const std::vector<std::string>& v) { return BoxValue::textList(v); }
  static std::vector<std::string> decode(const BoxValue& v) { return v.asTextList(); }
};

template <class T>
class TypedBox {
 public:
  TypedBox() = default;
  explicit TypedBox(std::shared_ptr<Box> box) : box_(std::move(box)) {}

  static ValueCheck check() {
    return [](const BoxValue& v) { (void)BoxCodec<T>::decode(v); };
  }

  Box& raw() const {
    if (!box_) throw BoxClosedError("(not opened)");
    return *box_;
  }
  std::shared_ptr<Box> shared() const { return box_; }
  explicit operator bool() const { return box_ != nullptr; }

  std::optional<T> get(const std::string& key) const {
    auto v = raw().get(key);
    if (!v) return std::nullopt;
    return BoxCodec<T>::decode(*v);
  }
  T get(const std::string& key, const T& fallback) const { return get(key).value_or(fallback); }
  QCoro::Task<> put(const std::string& key, const T& value) { return raw().put(key, BoxCodec<T>::encode(value)); }
  QCoro::Task<> putAll(const std::map<std::string, T>& entries) {
    std::map<std::string, BoxValue> values;
    for (const auto& [k, v] : entries) values.emplace(k, BoxCodec<T>::encode(v));
    return raw().putAll(std::move(values));
  }
  QCoro::Task<> remove(const std::string& key) { return raw().remove(key); }
  QCoro::Task<> removeAll(const std::vector<std::string>& keys) { return raw().removeAll(keys); }
  bool containsKey(const std::string& key) const { return raw().containsKey(key); }
  size_t length() const { return raw().length(); }
  bool isEmpty() const { return raw().isEmpty(); }
  std::vector<std::string> keys() const { return raw().keys(); }
  std::map<std::string, T> toMap() const {
    std::map<std::string, T> out;
    for (const auto& [k, v] : raw().toMap()) out.emplace(k, BoxCodec<T>::decode(v));
    return out;
  }
  QCoro::Task<> clear() { return raw().clear(); }

 private:
  std::shared_ptr<Box> box_;
};

}  // namespace korvella::boxes
