/*
 * Keeps each box as a map in memory backed by an append-only log file, optionally encrypted.
 * Opening takes the box's lock, replays the log into the map and rewrites the file when too many
 * entries are dead. A write updates the map at once and adds a frame to pending_, which flushNow
 * later hands to the file, resuming the coroutines that wait for it. Sequence numbers link the
 * two: appendedSeq_ counts writes made, flushedSeq_ those already handed over. Closing flushes,
 * syncs and then frees the lock, in that order.
 */
#include "boxes/src/box_store.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>
#include <QtCore/QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>

#include <sodium.h>
#include <zlib.h>

#include "extensions/src/logger.h"
#include "extensions/src/private_files.h"

namespace korvella::boxes {

namespace {

constexpr char kMagic[4] = {'K', 'V', 'B', 'X'};
constexpr uint8_t kVersion = 1;
constexpr uint8_t kFlagEncrypted = 1;
constexpr size_t kHeaderSize = 16;
constexpr size_t kFrameHead = 8;
constexpr uint32_t kMaxFrame = 64u << 20;
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr size_t kFlushThreshold = 256u << 10;

enum Op : uint8_t { opPut = 1, opDelete = 2, opClear = 3 };

// Sixteen bytes: the magic at 0 to 3, the version at 4, the flags at 5, and zeros for the rest.
std::string boxHeader(bool encrypted) {
  std::string h(kHeaderSize, '\0');
  std::memcpy(h.data(), kMagic, 4);
  h[4] = static_cast<char>(kVersion);
  h[5] = static_cast<char>(encrypted ? kFlagEncrypted : 0);
  return h;
}

// Reads the lowest byte first: 10 01 00 00 in hex gives 0x110, or 272. The cast to uint8_t stops a
// byte from 0x80 up being sign-extended over the higher bits.
uint32_t le32(const char* p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p[i])) << (8 * i);
  return v;
}

void putLe32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

uint32_t crcOf(std::string_view bytes) {
  return static_cast<uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// A single write may take fewer bytes than given, so the loop carries on with the rest. An
// interrupted call is repeated; other errors become BoxIoError.
void writeAll(int fd, std::string_view bytes, const std::string& what) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw BoxIoError("Cannot write " + what + ": " + std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

std::string readWholeFile(const QString& path) {
  QFile f(path);
  // A missing file reads as empty text, which load takes for a new box.
  if (!f.exists()) return {};
  if (!f.open(QIODevice::ReadOnly)) throw BoxIoError("Cannot read " + path.toStdString() + ": " + f.errorString().toStdString());
  QByteArray all = f.readAll();
  return std::string(all.constData(), static_cast<size_t>(all.size()));
}

// A lock that names no live process is stale. Empty or unparsable (a start killed while creating it) or
// unreadable, it is stale once nobody holds its file lock and it is older than the moment a live start needs
// between creating the file and writing its process id into it. Naming a process on this host, it is stale
// when that process is gone. A lock written on another host is never judged here.
bool lockIsStale(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return false;
  constexpr qint64 kCreatingMs = 1000;
  const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
  // A modification time in the future gives a negative age, so such a lock counts as still being
  // created.
  const bool settled = age >= kCreatingMs;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return settled;
  const QList<QByteArray> lines = file.read(4096).split('\n');
  bool isNumber = false;
  const qint64 pid = lines.value(0).trimmed().toLongLong(&isNumber);
  // Zero and negative numbers must not reach kill, which would take them for process groups, and a
  // number too large for pid_t would name another process after the cast.
  if (isNumber && pid > 0 && pid <= std::numeric_limits<pid_t>::max()) {
    const QString host = QString::fromUtf8(lines.value(2).trimmed());
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return false;
    // Signal 0 sends nothing and just tests for the process. A failure with EPERM means it exists
    // under another user, so ESRCH alone counts as gone.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
  }
  // A live holder keeps a file lock on it for as long as it holds the lock.
  if (::flock(file.handle(), LOCK_EX | LOCK_NB) != 0) return false;
  ::flock(file.handle(), LOCK_UN);
  return settled;
}

// Removes a stale lock so that the next tryLock takes it. Two starts seeing the same stale lock agree through
// a second lock, so that neither removes the fresh lock the other has just made.
void takeOverStaleLock(const std::string& name, const QString& path) {
  if (!lockIsStale(path)) return;
  QLockFile removal(path + ".rmlock");
  // Failing here means another start is doing the removal; openBox then simply tries the lock for
  // its 200 ms.
  if (!removal.tryLock(0)) return;
  // Staleness is tested again under the second lock, since the file may have been replaced after
  // the first test.
  if (lockIsStale(path) && QFile::remove(path))
    log::warning("Box " + name + ": took over a lock that named no live process");
}

}  // namespace

// Lives inside the awaiter, in the suspended coroutine's frame; waiters_ holds a bare pointer to
// it, which must be taken out before the coroutine resumes.
struct Box::FlushWait {
  uint64_t seq = 0;
  std::coroutine_handle<> handle;
  std::string error;
};

namespace box_detail {

struct FlushAwaiter {
  FlushAwaiter(Box* b, uint64_t seq) : box(b) { wait.seq = seq; }
  Box* box;
  Box::FlushWait wait;
  // A write that has already been handed over does not suspend at all.
  bool await_ready() const noexcept { return box->flushedSeq_ >= wait.seq; }
  void await_suspend(std::coroutine_handle<> h) {
    wait.handle = h;
    box->waiters_.push_back(&wait);
  }
  void await_resume() const {
    if (!wait.error.empty()) throw BoxIoError(wait.error);
  }
};

}  // namespace box_detail

// key_ is a working copy: load may clear it for an unencrypted file, while options_ stays as the
// caller gave it.
Box::Box(std::string name, QString path, BoxOpenOptions options)
    : name_(std::move(name)), path_(std::move(path)), options_(std::move(options)), key_(options_.key) {}

// A destructor must not throw, so a failed close is logged here; callers who need to know about it
// call close first.
Box::~Box() {
  if (open_) {
    try {
      syncAndRelease();
    } catch (const std::exception& e) {
      log::error("Box " + name_ + " lost writes on close: " + e.what());
    }
  }
}

void Box::requireOpen() const {
  if (!open_) throw BoxClosedError(name_);
}

std::string Box::frame(uint8_t op, const std::string& key, const BoxValue* value) const {
  // Delete and clear entries carry no value bytes after the key.
  if (!value) return frameOf(op, key, {});
  BinaryWriter v;
  v.write(*value);
  return frameOf(op, key, v.bytes());
}

// The body is the operation byte, the key and the value bytes. With a box key it becomes nonce,
// ciphertext and tag, so a 10-byte body grows to 24 + 10 + 16 = 50 bytes and its frame to 58. The
// box name goes in as associated data, so a frame copied into a box of another name does not
// decrypt.
std::string Box::frameOf(uint8_t op, const std::string& key, std::string_view valueBytes) const {
  BinaryWriter w;
  w.writeByte(op);
  w.write(BoxValue(key));
  w.writeBytes(valueBytes);
  std::string body = w.take();
  if (key_) {
    std::string sealed(kNonce + body.size() + kTag, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A nonce must not repeat under one key; 24 random bytes per frame make that negligible
    // without storing a counter.
    randombytes_buf(nonce, kNonce);
    unsigned long long sealedLen = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + kNonce, &sealedLen, reinterpret_cast<const unsigned char*>(body.data()), body.size(),
        reinterpret_cast<const unsigned char*>(name_.data()), name_.size(), nullptr, nonce,
        reinterpret_cast<const unsigned char*>(key_->constData()));
    // Wipes the plain bytes before the assignment lets go of their buffer.
    sodium_memzero(body.data(), body.size());
    body = std::move(sealed);
  }
  std::string out;
  out.reserve(kFrameHead + body.size());
  putLe32(out, static_cast<uint32_t>(body.size()));
  // The checksum covers the body as stored, sealed or not, so load can detect damage before it
  // decrypts.
  putLe32(out, crcOf(body));
  out += body;
  return out;
}

// Replays the log from the front, so the last entry for a key wins. An incomplete tail is cut off,
// but a damaged complete frame stops the open. The maps are filled first, then the file is
// rewritten or trimmed if needed, and finally opened for appending.
void Box::load() {
  if (key_ && key_->size() != crypto_aead_xchacha20poly1305_ietf_KEYBYTES)
    throw BoxIoError("Box key of " + name_ + " has the wrong size");
  std::string data = readWholeFile(path_);
  bool needRewrite = false;
  size_t validEnd = data.size();
  if (data.empty()) {
    needRewrite = true;  // a new box: write its header
  } else {
    if (data.size() < kHeaderSize || std::memcmp(data.data(), kMagic, 4) != 0 ||
        static_cast<uint8_t>(data[4]) != kVersion)
      throw BoxUnreadableError("Box " + name_ + " has no valid header");
    bool fileEncrypted = (static_cast<uint8_t>(data[5]) & kFlagEncrypted) != 0;
    // readKey follows the file as found, key_ the form written from now on. With an unencrypted
    // file and requireEncrypted, frames are read plain and the rewrite seals them.
    std::optional<BoxKey> readKey;
    if (fileEncrypted) {
      if (!key_) throw BoxUnreadableError("Box " + name_ + " is encrypted and no key was given");
      readKey = key_;
    } else if (key_) {
      if (!options_.requireEncrypted) key_.reset();  // read and keep in the form found
      else needRewrite = true;                       // an unencrypted earlier form: rewrite encrypted
    }
    size_t offset = kHeaderSize;
    while (offset < data.size()) {
      // A process that dies while appending leaves a partial last frame; the entries before it are
      // whole and are kept.
      if (data.size() - offset < kFrameHead) {
        validEnd = offset;
        break;
      }
      uint32_t len = le32(data.data() + offset);
      uint32_t crc = le32(data.data() + offset + 4);
      // Has to come before the cut-off test: a damaged length would otherwise look like an
      // incomplete tail, and all later entries would be dropped.
      if (len > kMaxFrame) throw BoxUnreadableError("Box " + name_ + " has a frame of impossible length");
      if (data.size() - offset - kFrameHead < len) {
        validEnd = offset;
        break;
      }
      std::string_view body(data.data() + offset + kFrameHead, len);
      if (crcOf(body) != crc)
        throw BoxUnreadableError("Box " + name_ + " has a checksum mismatch at byte " + std::to_string(offset));
      std::string plain;
      if (readKey) {
        if (len < kNonce + kTag) throw BoxUnreadableError("Box " + name_ + " has a short encrypted frame");
        plain.resize(len - kNonce - kTag);
        unsigned long long plainLen = 0;
        const auto* nonce = reinterpret_cast<const unsigned char*>(body.data());
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(
                reinterpret_cast<unsigned char*>(plain.data()), &plainLen, nullptr, nonce + kNonce,
                len - kNonce, reinterpret_cast<const unsigned char*>(name_.data()), name_.size(), nonce,
                reinterpret_cast<const unsigned char*>(readKey->constData())) != 0)
          throw BoxUnreadableError("Box " + name_ + " cannot be decrypted");
        // body now points into plain, so plain has to outlive the parsing and is wiped after it.
        body = plain;
      }
      try {
        BinaryReader r(body);
        uint8_t op = r.readByte();
        BoxValue key = r.read();
        if (op == opPut) {
          BoxValue value = r.read();
          // Values are checked on replay as they are on put, and a type or range error from the
          // check makes the box unreadable.
          if (options_.check) options_.check(value);
          hold(key.asText(), std::move(value));
        } else if (op == opDelete) {
          drop(key.asText());
        } else if (op == opClear) {
          dropAll();
        } else {
          throw BoxTypeError("unknown entry kind " + std::to_string(op));
        }
      } catch (const BoxTypeError& e) {
        throw BoxUnreadableError("Box " + name_ + ": " + e.what());
      } catch (const BoxRangeError& e) {
        throw BoxUnreadableError("Box " + name_ + ": " + e.what());
      }
      if (!plain.empty()) sodium_memzero(plain.data(), plain.size());
      // Counts deletes and clears as well, since they take up room in the log too.
      ++logEntries_;
      offset += kFrameHead + len;
    }
  }
  if (validEnd < data.size())
    log::warning("Box " + name_ + " ends inside an entry; the incomplete entry was dropped");
  // Dead entries are those the map no longer needs: 300 entries for 100 live keys leave 200. Both
  // tests must hold, so a small log is left alone, and so is a large one that is mostly live.
  size_t dead = logEntries_ > live() ? logEntries_ - live() : 0;
  if (dead > options_.compactMinDead && dead > live()) needRewrite = true;
  if (needRewrite) {
    // The new file holds just the replayed entries, so an incomplete tail vanishes without a
    // separate cut.
    rewrite();
  } else if (validEnd < data.size()) {
    if (!QFile::resize(path_, static_cast<qint64>(validEnd)))
      throw BoxIoError("Cannot cut the incomplete entry off " + name_);
    // Cutting the file changes it, so closing must sync even if no write follows.
    unsynced_ = true;
  }
  files::narrowFile(path_);  // one an older build made world-readable
  // Opened after the rewrite, because the rename puts a new file under this path and an earlier
  // descriptor would go on writing to the old one.
  fd_ = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd_ < 0) throw BoxIoError("Cannot open " + path_.toStdString() + ": " + std::strerror(errno));
  open_ = true;
}

// Writes the live entries to a new file and puts it in place of the old one
// in one rename, so a crash leaves either the old or the new file.
void Box::rewrite() {
  // The temporary file lies beside the box, as a rename is atomic only within one file system.
  QString tmp = path_ + ".tmp";
  std::string out = boxHeader(key_.has_value());
  // hold fills one of the two maps, depending on keepEncoded, so one of these loops has nothing to
  // do. Encoded values are framed as they are, without decoding.
  for (const auto& [k, v] : entries_) out += frame(opPut, k, &v);
  for (const auto& [k, bytes] : encoded_) out += frameOf(opPut, k, bytes);
  QByteArray tmpName = QFile::encodeName(tmp);
  int fd = ::open(tmpName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw BoxIoError("Cannot create " + tmp.toStdString() + ": " + std::strerror(errno));
  try {
    writeAll(fd, out, name_);
    // The contents must reach the disk before the rename; otherwise a crash could leave the box's
    // name on a file without its data.
    if (::fsync(fd) != 0) throw BoxIoError("Cannot sync " + name_ + ": " + std::strerror(errno));
  } catch (...) {
    ::close(fd);
    ::unlink(tmpName.constData());
    throw;
  }
  ::close(fd);
  if (::rename(tmpName.constData(), QFile::encodeName(path_).constData()) != 0) {
    // Saved at once, since unlink may change errno before the message is built.
    int err = errno;
    ::unlink(tmpName.constData());
    throw BoxIoError("Cannot replace " + name_ + ": " + std::strerror(err));
  }
  // Each live key now has exactly one entry, so no entry is dead.
  logEntries_ = live();
}

// Serializes the value immediately, so the caller may move it away afterwards. A memory box builds
// no frame but still advances the sequence, so its waiters are resumed in the same way.
void Box::append(uint8_t op, const std::string& key, const BoxValue* value) {
  if (!isMemoryOnly()) {
    pending_ += frame(op, key, value);
    ++logEntries_;
  }
  ++appendedSeq_;
  scheduleFlush();
}

// Writes made in one turn of the event loop share a single flush, run by a zero timer. Once 256
// KiB are pending the flush happens inside the call, which bounds the memory held during a long
// loop of puts.
void Box::scheduleFlush() {
  if (pending_.size() >= kFlushThreshold) {
    flushNow();
    return;
  }
  if (flushScheduled_) return;
  flushScheduled_ = true;
  // With the box as context object, the timer's call is dropped if the box is destroyed first.
  QTimer::singleShot(0, this, [this] { flushNow(); });
}

void Box::flushNow() {
  flushScheduled_ = false;
  std::string error;
  if (!pending_.empty() && fd_ >= 0) {
    unsynced_ = true;
    try {
      writeAll(fd_, pending_, name_);
    } catch (const std::exception& e) {
      error = e.what();
      log::error(error);
    }
  }
  // The batch is let go after a failure too; its waiters learn of it through the error set below.
  pending_.clear();
  flushedSeq_ = appendedSeq_;
  // Waiters are taken out of the list before any is resumed, because a resumed coroutine may write
  // again and add to waiters_, which would upset a loop over it.
  std::vector<FlushWait*> ready;
  std::erase_if(waiters_, [&](FlushWait* w) {
    if (w->seq > flushedSeq_) return false;
    ready.push_back(w);
    return true;
  });
  for (FlushWait* w : ready) {
    w->error = error;
    w->handle.resume();
  }
}

QCoro::Task<> Box::waitFlushed(uint64_t seq) {
  box_detail::FlushAwaiter awaiter(this, seq);
  co_await awaiter;
}

// A plain function returning a task, so a closed box or refused value throws at the call, and the
// write is queued even if the task is not awaited. The order matters: append reads the value
// before hold moves it, and changed is emitted once the map has the new value.
QCoro::Task<> Box::put(const std::string& key, BoxValue value) {
  requireOpen();
  if (options_.check) options_.check(value);
  append(opPut, key, &value);
  hold(key, std::move(value));
  emit changed(QString::fromStdString(key), false);
  return waitFlushed(appendedSeq_);
}

QCoro::Task<> Box::putAll(std::map<std::string, BoxValue> values) {
  requireOpen();
  // All values are checked before the first is appended, so one refused value leaves the box
  // unchanged.
  if (options_.check)
    for (const auto& [k, v] : values) options_.check(v);
  for (auto& [k, v] : values) {
    append(opPut, k, &v);
    hold(k, std::move(v));
    emit changed(QString::fromStdString(k), false);
  }
  return waitFlushed(appendedSeq_);
}

QCoro::Task<> Box::remove(const std::string& key) { return removeAll({key}); }

QCoro::Task<> Box::removeAll(const std::vector<std::string>& keys) {
  requireOpen();
  for (const auto& k : keys) {
    // An absent key, or the second mention of one, adds no entry and emits nothing. The task still
    // waits for earlier writes.
    if (!drop(k)) continue;
    append(opDelete, k, nullptr);
    emit changed(QString::fromStdString(k), true);
  }
  return waitFlushed(appendedSeq_);
}

QCoro::Task<> Box::clear() {
  requireOpen();
  // The keys are copied first because the signals need them after the maps are empty. One clear
  // entry stands for all deletes: 500 keys give one frame and 500 signals.
  const std::vector<std::string> old = keys();
  dropAll();
  append(opClear, std::string(), nullptr);
  for (const auto& k : old) emit changed(QString::fromStdString(k), true);
  return waitFlushed(appendedSeq_);
}

std::optional<BoxValue> Box::get(const std::string& key) const {
  requireOpen();
  if (options_.keepEncoded) {
    auto it = encoded_.find(key);
    if (it == encoded_.end()) return std::nullopt;
    // Decodes anew on every call, trading time per read for not keeping decoded values in memory.
    return BinaryReader(it->second).read();
  }
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

BoxValue Box::get(const std::string& key, const BoxValue& fallback) const { return get(key).value_or(fallback); }

bool Box::containsKey(const std::string& key) const {
  requireOpen();
  return options_.keepEncoded ? encoded_.count(key) != 0 : entries_.count(key) != 0;
}

size_t Box::length() const {
  requireOpen();
  return live();
}

std::vector<std::string> Box::keys() const {
  requireOpen();
  std::vector<std::string> out;
  out.reserve(live());
  for (const auto& [k, v] : entries_) out.push_back(k);
  for (const auto& [k, v] : encoded_) out.push_back(k);
  return out;
}

// The reference is to the live map, or with keepEncoded to a copy rebuilt on every call. A later
// write or call may therefore change what a caller is still iterating over.
const std::map<std::string, BoxValue>& Box::toMap() const {
  requireOpen();
  if (!options_.keepEncoded) return entries_;
  decodedCopy_.clear();
  for (const auto& [k, bytes] : encoded_) decodedCopy_.emplace(k, BinaryReader(bytes).read());
  return decodedCopy_;
}

void Box::hold(const std::string& key, BoxValue value) {
  if (!options_.keepEncoded) {
    entries_.insert_or_assign(key, std::move(value));
    return;
  }
  BinaryWriter w;
  w.write(value);
  std::string bytes = w.take();
  // The bytes stay for as long as the entry does, so the spare capacity left by the writer is
  // given back.
  bytes.shrink_to_fit();
  encoded_.insert_or_assign(key, std::move(bytes));
}

// The sum makes both erases run; either map having held the key gives true.
bool Box::drop(const std::string& key) { return entries_.erase(key) + encoded_.erase(key) != 0; }

void Box::dropAll() {
  entries_.clear();
  encoded_.clear();
  decodedCopy_.clear();
}

void Box::syncAndRelease() {
  // Set before the flush, so a coroutine resumed by it that tries to write gets BoxClosedError
  // instead of adding to a file about to be closed.
  open_ = false;
  std::string error;
  try {
    flushNow();
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (fd_ >= 0) {
    // A box only read since it was opened has nothing to sync: its file was synced when last written.
    if (unsynced_ && ::fdatasync(fd_) != 0 && error.empty())
      error = std::string("Cannot sync ") + name_ + ": " + std::strerror(errno);
    unsynced_ = false;
    ::close(fd_);
    fd_ = -1;
  }
  // Released after the descriptor is closed, so the next process to take the lock finds no writer
  // left. A memory box has no lock.
  if (lock_) lock_->unlock();
  lock_.reset();
  if (!error.empty()) throw BoxIoError(error);
}

QCoro::Task<> Box::close() {
  // Does nothing on a box already closed, so repeated calls are harmless.
  if (open_) syncAndRelease();
  co_return;
}

QCoro::Task<> Box::deleteFromDisk() {
  if (open_) {
    try {
      syncAndRelease();
    } catch (const std::exception&) {
      // the file goes anyway
    }
  }
  dropAll();
  if (isMemoryOnly()) co_return;
  // Swaps the four characters of ".box" for ".lock": s.box gives s.lock, the name lockPath builds.
  for (const QString& p : {path_, path_.left(path_.size() - 4) + ".lock"}) {
    if (QFile::exists(p) && !QFile::remove(p))
      throw BoxIoError("Cannot delete " + QFileInfo(p).fileName().toStdString());
    if (QFile::exists(p)) throw BoxIoError(QFileInfo(p).fileName().toStdString() + " is still on disk");
  }
}

BoxStore::BoxStore(QString folder) : folder_(std::move(folder)) {}

BoxStore::~BoxStore() = default;

QString BoxStore::boxPath(const std::string& name) const {
  return QDir(folder_).filePath(QString::fromStdString(name) + ".box");
}

QString BoxStore::lockPath(const std::string& name) const {
  return QDir(folder_).filePath(QString::fromStdString(name) + ".lock");
}

bool BoxStore::boxExists(const std::string& name) const { return QFile::exists(boxPath(name)); }

std::shared_ptr<Box> BoxStore::openBox(const std::string& name, BoxOpenOptions options) {
  // A box already open under this name is shared as it is, and the options passed now are ignored.
  // A closed one is opened afresh as a new object.
  if (auto it = boxes_.find(name); it != boxes_.end() && it->second->isOpen()) return it->second;
  // The name becomes a file name, so separators and a leading dot are refused to keep the file
  // inside the folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.')
    throw BoxIoError("Invalid box name");
  if (!files::makePrivateFolder(folder_)) throw BoxIoError("Cannot create the box folder");
  std::shared_ptr<Box> box(new Box(name, boxPath(name), std::move(options)));
  box->lock_ = std::make_unique<QLockFile>(lockPath(name));
  box->lock_->setStaleLockTime(0);  // staleness is by holder, never by age
  takeOverStaleLock(name, lockPath(name));
  if (!box->lock_->tryLock(200)) throw BoxIoError("Box " + name + " is locked by another process");
  // Loaded under the lock, and entered in boxes_ only after that succeeds. If load throws, the new
  // box is destroyed, which frees its lock.
  box->load();
  boxes_[name] = box;
  return box;
}

// Has no path, file or lock, and takes the place of a box already listed under this name.
std::shared_ptr<Box> BoxStore::memoryBox(const std::string& name) {
  std::shared_ptr<Box> box(new Box(name, QString(), {}));
  box->open_ = true;
  boxes_[name] = box;
  return box;
}

// Null for a name not opened through this store; a closed box is still returned.
std::shared_ptr<Box> BoxStore::box(const std::string& name) const {
  auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

// Works from the name alone and closes nothing, so it also serves a box that cannot be opened.
void BoxStore::deleteBoxFiles(const std::string& name) {
  for (const QString& p : {boxPath(name), lockPath(name)}) {
    if (QFile::exists(p)) QFile::remove(p);
    if (QFile::exists(p)) throw BoxIoError("Cannot delete " + QFileInfo(p).fileName().toStdString());
  }
}

QCoro::Task<> BoxStore::closeAll() {
  std::string firstError;
  for (auto& [name, box] : boxes_) {
    try {
      co_await box->close();
    } catch (const std::exception& e) {
      // Remembers the first failure and goes on, so one failing box does not keep the others open;
      // the error is thrown at the end.
      if (firstError.empty()) firstError = e.what();
    }
  }
  if (!firstError.empty()) throw BoxIoError(firstError);
}

QCoro::Task<> BoxStore::deleteAllFromDisk() {
  std::string firstError;
  for (auto& [name, box] : boxes_) {
    try {
      // Also closes boxes still open. They stay listed in boxes_, emptied and closed, until
      // openBox replaces them.
      co_await box->deleteFromDisk();
    } catch (const std::exception& e) {
      if (firstError.empty()) firstError = e.what();
    }
  }
  if (!firstError.empty()) throw BoxIoError(firstError);
}

}  // namespace korvella::boxes
