// The native library: conversation ciphers on libsodium and image compression
// on QImage. Entry points and encodings are in app_core_ops.h.
#include "platform/app_core_lib/app_core_ops.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QThreadPool>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/app_core_lib/app_core_hash.h"

// C linkage keeps the exported names unmangled, and default visibility exports them even when the
// build hides symbols.
#define APP_CORE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// A failure reported to the caller as outcome 1 with this message.
struct OpFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- result buffers ----

std::atomic<int64_t> outstandingResults{0};

// Lays out a result as one outcome byte, an optional 4-byte length in native byte order, then the
// payload. Three bytes with a length take 1 + 4 + 3 = 8 bytes. The caller owns the buffer and
// gives it back through app_core_free_result.
AppCoreResult makeResult(uint8_t outcome, const char* payload, size_t size, bool withLength) {
  const size_t total = 1 + (withLength ? 4 : 0) + size;
  auto* data = static_cast<uint8_t*>(std::malloc(total));
  // A null result is not counted as outstanding, which matches app_core_free_result ignoring null.
  if (!data) return {nullptr, 0};
  data[0] = outcome;
  size_t at = 1;
  if (withLength) {
    const auto n = static_cast<int32_t>(size);
    // Copied with memcpy because offset 1 is not aligned for an int32_t.
    std::memcpy(data + at, &n, 4);
    at += 4;
  }
  if (size) std::memcpy(data + at, payload, size);
  ++outstandingResults;
  return {data, static_cast<int32_t>(total)};
}

AppCoreResult okEmpty() { return makeResult(APP_CORE_OK, nullptr, 0, false); }
AppCoreResult okBytes(const QByteArray& b) { return makeResult(APP_CORE_OK, b.constData(), b.size(), true); }
// The message follows the same length-prefixed layout as okBytes, so both are read the same way.
AppCoreResult withMessage(uint8_t outcome, const std::string& m) {
  return makeResult(outcome, m.data(), m.size(), true);
}

// ---- argument reader ----

class Args {
 public:
  // Borrows the buffer, which must outlive the reader. A negative length counts as empty.
  Args(const uint8_t* data, int32_t length) : data_(data), size_(length > 0 ? size_t(length) : 0) {}

  QByteArray bytes() {
    const int32_t n = i32();
    // Compares with what is left instead of adding n to at_, so a huge length cannot overflow. at_
    // never exceeds size_, which keeps the subtraction from wrapping.
    if (n < 0 || size_t(n) > size_ - at_) throw OpFailure("malformed arguments");
    // Makes a copy, so the value stays valid after execute() frees the argument buffer.
    QByteArray out(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return out;
  }
  // Reads a presence byte, 0 or 1, and the value only after a 1: an absent value takes one byte
  // and a present one five.
  std::optional<uint32_t> optionalU32() {
    const uint8_t present = byte();
    if (present == 0) return std::nullopt;
    if (present != 1) throw OpFailure("malformed arguments");
    uint32_t v;
    take(&v, 4);
    return v;
  }
  // Called once the arguments are read and before any work starts, so leftover bytes from a
  // mismatched layout fail the operation early.
  void end() const {
    if (at_ != size_) throw OpFailure("malformed arguments");
  }

 private:
  int32_t i32() {
    int32_t v;
    take(&v, 4);
    return v;
  }
  uint8_t byte() {
    uint8_t v;
    take(&v, 1);
    return v;
  }
  // The bounds check behind the fixed-size reads; at_ moves only after it passes.
  void take(void* out, size_t n) {
    if (n > size_ - at_) throw OpFailure("malformed arguments");
    std::memcpy(out, data_ + at_, n);
    at_ += n;
  }
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// ---- keys and ciphers ----

constexpr char kKeyContext[] = "korvella.conversation.key.v1";
// Spelled out as characters so that its size is exactly 8, the count encryptStream writes and
// decryptStream reads.
constexpr char kStreamMagic[8] = {'K', 'V', 'L', 'E', 'N', 'C', '1', '\0'};
// Part of the stored format: decryptStream reads in steps of this size plus the tag bytes, so
// changing it makes existing multi-chunk data unreadable.
constexpr qint64 kChunk = 64 * 1024;

// Wiped on destruction, also when an exception unwinds. Pass it by reference, so no further copies
// of the key are made.
struct Key {
  unsigned char bytes[32];
  ~Key() { sodium_memzero(bytes, sizeof bytes); }
};

// An empty key stands for a conversation without a secret: nothing is ciphered under it.
void deriveKey(const QByteArray& keyText, Key& key) {
  if (keyText.isEmpty()) throw OpFailure("empty key");
  // sizeof counts the terminating NUL, hence the - 1 here and in the call below.
  static_assert(sizeof kKeyContext - 1 >= crypto_generichash_KEYBYTES_MIN);
  // Hashes the key text, keyed with the fixed context, down to the 32 bytes both ciphers take. The
  // same text always gives the same key; changing the context would make earlier ciphertext
  // undecryptable.
  crypto_generichash(key.bytes, sizeof key.bytes, reinterpret_cast<const unsigned char*>(keyText.constData()),
                     keyText.size(), reinterpret_cast<const unsigned char*>(kKeyContext), sizeof kKeyContext - 1);
}

// Returns Base64 of nonce, ciphertext and tag in that order. Five bytes of text become 24 + 5 + 16
// = 45 bytes, or 60 Base64 characters.
QByteArray encryptText(const Key& key, const QByteArray& plain) {
  const size_t npub = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  std::string box(npub + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
  auto* out = reinterpret_cast<unsigned char*>(box.data());
  // A fresh random nonce for each call, stored in front of the ciphertext because decryptText
  // needs it. It also makes equal texts encrypt differently.
  randombytes_buf(out, npub);
  unsigned long long cipherLen = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(out + npub, &cipherLen,
                                             reinterpret_cast<const unsigned char*>(plain.constData()), plain.size(),
                                             nullptr, 0, nullptr, out, key.bytes);
  std::string b64(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(b64.data(), b64.size(), out, box.size(), sodium_base64_VARIANT_ORIGINAL);
  // The Base64 buffer includes a terminating NUL; building from c_str() leaves it out.
  return QByteArray(b64.c_str());
}

QByteArray decryptText(const Key& key, const QByteArray& text) {
  // Base64 never decodes to more bytes than it has characters, so the text's own size is enough
  // room.
  std::string box(text.size(), '\0');
  size_t boxLen = 0;
  // With no ignore list and no end pointer, a stray character anywhere in the text makes the
  // decoding fail.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(box.data()), box.size(), text.constData(), text.size(),
                        nullptr, &boxLen, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    throw OpFailure("ciphertext is not Base64");
  const size_t npub = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  // Guards the unsigned subtraction below, which would wrap for short input. Exactly 40 bytes is
  // valid and decrypts to an empty text.
  if (boxLen < npub + crypto_aead_xchacha20poly1305_ietf_ABYTES) throw OpFailure("ciphertext too short");
  const auto* in = reinterpret_cast<const unsigned char*>(box.data());
  QByteArray plain(int(boxLen - npub - crypto_aead_xchacha20poly1305_ietf_ABYTES), '\0');
  unsigned long long plainLen = 0;
  // The tag is checked as part of decryption, so a wrong key and altered data both end in this one
  // failure.
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &plainLen, nullptr,
                                                 in + npub, boxLen - npub, nullptr, 0, in, key.bytes) != 0)
    throw OpFailure("decryption failed");
  return plain;
}

// Bytes and files share one format: magic, secretstream header, then chunks of
// at most 64 KiB plaintext, the last one tagged final.
void encryptStream(const Key& key, QIODevice& in, QIODevice& out) {
  crypto_secretstream_xchacha20poly1305_state st;
  unsigned char header[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
  crypto_secretstream_xchacha20poly1305_init_push(&st, header, key.bytes);
  if (out.write(kStreamMagic, sizeof kStreamMagic) != sizeof kStreamMagic ||
      out.write(reinterpret_cast<const char*>(header), sizeof header) != sizeof header)
    throw OpFailure("cannot write the destination");
  // Reused for each chunk; the extra bytes hold what secretstream adds to a chunk.
  QByteArray cipher(kChunk + crypto_secretstream_xchacha20poly1305_ABYTES, '\0');
  // Runs at least once, so an empty source still produces one empty chunk tagged final.
  for (bool last = false; !last;) {
    const QByteArray chunk = in.read(kChunk);
    // An empty read is an error only before the end; at the end it is the empty source.
    if (chunk.isEmpty() && !in.atEnd()) throw OpFailure("cannot read the source");
    // Asked after the read, so a source of exactly 64 KiB becomes one final chunk instead of a
    // full one followed by an empty one.
    last = in.atEnd();
    unsigned long long n = 0;
    crypto_secretstream_xchacha20poly1305_push(&st, reinterpret_cast<unsigned char*>(cipher.data()), &n,
                                               reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size(),
                                               nullptr, 0, last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
    if (out.write(cipher.constData(), qint64(n)) != qint64(n)) throw OpFailure("cannot write the destination");
  }
}

void decryptStream(const Key& key, QIODevice& in, QIODevice& out) {
  char magic[sizeof kStreamMagic];
  if (in.read(magic, sizeof magic) != sizeof magic || std::memcmp(magic, kStreamMagic, sizeof magic) != 0)
    throw OpFailure("not encrypted data");
  unsigned char header[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
  if (in.read(reinterpret_cast<char*>(header), sizeof header) != sizeof header) throw OpFailure("truncated data");
  crypto_secretstream_xchacha20poly1305_state st;
  if (crypto_secretstream_xchacha20poly1305_init_pull(&st, header, key.bytes) != 0) throw OpFailure("bad header");
  QByteArray plain(kChunk, '\0');
  for (;;) {
    // Every chunk but the last is full, so reading this many bytes stays aligned with the chunks
    // as they were written.
    const QByteArray chunk = in.read(kChunk + crypto_secretstream_xchacha20poly1305_ABYTES);
    // Also catches a stream cut between two chunks: no final tag was seen, and the next read comes
    // back empty.
    if (chunk.size() < qsizetype(crypto_secretstream_xchacha20poly1305_ABYTES)) throw OpFailure("truncated data");
    unsigned long long n = 0;
    unsigned char tag = 0;
    // The state advances with each chunk, so removed, repeated or reordered chunks fail here too.
    if (crypto_secretstream_xchacha20poly1305_pull(&st, reinterpret_cast<unsigned char*>(plain.data()), &n, &tag,
                                                   reinterpret_cast<const unsigned char*>(chunk.constData()),
                                                   chunk.size(), nullptr, 0) != 0)
      throw OpFailure("decryption failed");
    // Plaintext is written before the final tag has been seen, so a caller must discard the output
    // if this function throws, as transformFile does.
    if (out.write(plain.constData(), qint64(n)) != qint64(n)) throw OpFailure("cannot write the destination");
    if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
      // The final tag must be in the last chunk; appended bytes are refused rather than ignored.
      if (!in.atEnd()) throw OpFailure("data after the final chunk");
      return;
    }
  }
}

QByteArray encryptBytes(const Key& key, const QByteArray& plain) {
  // QBuffer needs a non-const array to point at, hence the local copy of the input.
  QByteArray source = plain, result;
  QBuffer in(&source), out(&result);
  in.open(QIODevice::ReadOnly);
  out.open(QIODevice::WriteOnly);
  encryptStream(key, in, out);
  return result;
}

// The destination appears only whole: a failure leaves no partial file.
void transformFile(const Key& key, const QByteArray& source, const QByteArray& destination, bool encrypt) {
  QFile in(QString::fromUtf8(source));
  if (!in.open(QIODevice::ReadOnly)) throw OpFailure("cannot open the source: " + in.errorString().toStdString());
  // QSaveFile writes to a temporary file and replaces the destination only in commit().
  QSaveFile out(QString::fromUtf8(destination));
  if (!out.open(QIODevice::WriteOnly))
    throw OpFailure("cannot open the destination: " + out.errorString().toStdString());
  try {
    encrypt ? encryptStream(key, in, out) : decryptStream(key, in, out);
  } catch (...) {
    // Discards the temporary file, then lets the original failure travel on to execute().
    out.cancelWriting();
    throw;
  }
  // Write errors that surface late, while flushing or renaming, are reported here.
  if (!out.commit()) throw OpFailure("cannot write the destination: " + out.errorString().toStdString());
}

// ---- images ----

constexpr uint32_t kDefaultMinimum = 1080;
constexpr int kJpegQuality = 80;

// Scales down so that neither side falls below its minimum, never up; keeps
// PNG as PNG and writes everything else as JPEG.
QByteArray compressImage(QImageReader& reader, std::optional<uint32_t> minWidth, std::optional<uint32_t> minHeight) {
  // Taken before decoding, because it later decides between PNG and JPEG output.
  const QByteArray format = reader.format();
  if (format.isEmpty() || !reader.canRead()) throw OpFailure("not an image");
  // Makes read() apply the orientation stored in the image, so the pixels come out upright.
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  double minW = minWidth.value_or(kDefaultMinimum), minH = minHeight.value_or(kDefaultMinimum);
  // size() describes the stored image before rotation. For a quarter turn the stored width becomes
  // the shown height, so the two minimums trade places. The bit tested is also set for the
  // 270-degree and mirrored quarter turns.
  if (reader.transformation() & QImageIOHandler::TransformationRotate90) std::swap(minW, minH);
  // Some formats cannot tell their size before decoding; those images keep their full size.
  if (size.isValid()) {
    // The larger ratio wins, so the tighter side lands on its minimum and the other stays above
    // it. With the defaults, 4000 x 3000 gives max(0.27, 0.36) = 0.36, about 1440 x 1080. An 800 x
    // 600 image gives 1.8 and is left alone.
    const double scale = std::max(minW / size.width(), minH / size.height());
    if (scale < 1.0)
      reader.setScaledSize(
          QSize(std::max(1, int(std::ceil(size.width() * scale))), std::max(1, int(std::ceil(size.height() * scale)))));
  }
  QImage image = reader.read();
  if (image.isNull()) throw OpFailure("cannot decode the image: " + reader.errorString().toStdString());
  const bool png = format == "png";
  // JPEG has no alpha channel, so transparent areas are painted onto white first.
  if (!png && image.hasAlphaChannel()) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The temporary painter is gone at the end of this statement, before `flat` is moved from.
    QPainter(&flat).drawImage(0, 0, image);
    image = std::move(flat);
  }
  QByteArray encoded;
  QBuffer out(&encoded);
  out.open(QIODevice::WriteOnly);
  if (!image.save(&out, png ? "PNG" : "JPEG", png ? -1 : kJpegQuality)) throw OpFailure("cannot encode the image");
  return encoded;
}

// ---- operations ----

[[maybe_unused]] AppCoreResult run(int32_t op, Args& a) {
  // The initialise operation comes first, but no operation relies on it for safety.
  static const bool sodiumReady = sodium_init() >= 0;
  // The static is set once, by whichever thread comes first, and a failed start is remembered for
  // later calls.
  if (!sodiumReady) throw OpFailure("the cipher library could not start");
  // Each known operation reads its arguments and calls end() before it acts, so malformed input
  // has no side effects.
  switch (op) {
    case APP_CORE_OP_INITIALISE:
      a.end();
      // Returns 1 when the library is already initialised, so only a negative value is a failure.
      if (sodium_init() < 0) throw OpFailure("the cipher library could not start");
      return okEmpty();
    case APP_CORE_OP_DECRYPT_TEXT:
    case APP_CORE_OP_ENCRYPT_TEXT: {
      // The two are read left to right, which fixes the argument order: key first, then text.
      const QByteArray keyText = a.bytes(), text = a.bytes();
      a.end();
      Key key;
      deriveKey(keyText, key);
      return okBytes(op == APP_CORE_OP_ENCRYPT_TEXT ? encryptText(key, text) : decryptText(key, text));
    }
    case APP_CORE_OP_ENCRYPT_BYTES: {
      const QByteArray keyText = a.bytes(), plain = a.bytes();
      a.end();
      Key key;
      deriveKey(keyText, key);
      return okBytes(encryptBytes(key, plain));
    }
    case APP_CORE_OP_DECRYPT_FILE:
    case APP_CORE_OP_ENCRYPT_FILE: {
      const QByteArray keyText = a.bytes(), source = a.bytes(), destination = a.bytes();
      a.end();
      Key key;
      deriveKey(keyText, key);
      transformFile(key, source, destination, op == APP_CORE_OP_ENCRYPT_FILE);
      return okEmpty();
    }
    case APP_CORE_OP_COMPRESS_FILE: {
      const QByteArray path = a.bytes();
      const auto minW = a.optionalU32(), minH = a.optionalU32();
      a.end();
      QImageReader reader(QString::fromUtf8(path));
      // Gives a missing file its own message; otherwise it would be reported as not an image.
      if (!QFile::exists(QString::fromUtf8(path))) throw OpFailure("no such file");
      return okBytes(compressImage(reader, minW, minH));
    }
    case APP_CORE_OP_COMPRESS_BYTES: {
      QByteArray bytes = a.bytes();
      const auto minW = a.optionalU32(), minH = a.optionalU32();
      a.end();
      // The reader pulls from the buffer and the buffer from `bytes`, so both are declared before
      // it and outlive it.
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::ReadOnly);
      QImageReader reader(&buffer);
      return okBytes(compressImage(reader, minW, minH));
    }
    default:
      throw OpFailure("unknown operation " + std::to_string(op));
  }
}

// Only the text ciphers run on the caller's thread. Other numbers, unknown ones included, count as
// asynchronous.
[[maybe_unused]] bool isSync(int32_t op) { return op == APP_CORE_OP_DECRYPT_TEXT || op == APP_CORE_OP_ENCRYPT_TEXT; }

// Runs an operation over an argument buffer the library now owns.
AppCoreResult execute(int32_t op, uint8_t* args, int32_t length, bool sync) {
  AppCoreResult result;
#ifdef APP_CORE_ECHO
  (void)sync;
  // Initialise is the one operation not echoed: it answers with an empty success.
  if (op == APP_CORE_OP_INITIALISE) {
    result = okEmpty();
  } else {
    // The argument buffer comes back verbatim as the result.
    result = makeResult(length > 0 ? args[0] : 0, length > 1 ? reinterpret_cast<const char*>(args) + 1 : nullptr,
                        length > 1 ? size_t(length - 1) : 0, false);
  }
#else
  // Nothing may be thrown across the C boundary, so each exception becomes a result: expected
  // failures as APP_CORE_FAILED, the rest as APP_CORE_PANIC.
  try {
    // Refuses a mismatch in both directions, so slow work cannot block a synchronous caller.
    if (isSync(op) != sync)
      throw OpFailure("operation " + std::to_string(op) + (sync ? " is not synchronous" : " is synchronous"));
    Args a(args, length);
    result = run(op, a);
  } catch (const OpFailure& e) {
    result = withMessage(APP_CORE_FAILED, e.what());
  } catch (const std::exception& e) {
    result = withMessage(APP_CORE_PANIC, e.what());
  } catch (...) {
    result = withMessage(APP_CORE_PANIC, "unknown failure");
  }
#endif
  // Reached after success and failure alike. The result holds copies only, so nothing still points
  // into the arguments.
  std::free(args);
  return result;
}

// State shared by the exported functions; the mutex guards the other fields.
struct Poster {
  std::mutex mutex;
  AppCorePostFn post = nullptr;
  void* context = nullptr;
  QThreadPool* pool = nullptr;
  bool shutDown = false;
};

Poster& poster() {
  static Poster p;
  return p;
}

// Copies the callback under the lock but calls it unlocked, so the callback may itself call
// functions that take the lock. The buffer is freed right after the callback returns, so the
// receiver must copy what it keeps. With no callback set, the result is dropped and still freed.
void deliver(int64_t port, AppCoreResult result) {
  AppCorePostFn post;
  void* context;
  {
    std::lock_guard lock(poster().mutex);
    post = poster().post;
    context = poster().context;
  }
  if (post) post(port, result.data, result.length, context);
  app_core_free_result(result.data, result.length);
}

}  // namespace

// A length of zero or less still allocates one byte, so null means out of memory. Uses malloc
// because execute() releases the buffer with free().
APP_CORE_EXPORT uint8_t* app_core_alloc(int32_t length) {
  return static_cast<uint8_t*>(std::malloc(length > 0 ? size_t(length) : 1));
}

// Takes ownership of `args`; the returned buffer belongs to the caller.
APP_CORE_EXPORT AppCoreResult app_core_dispatch_sync(int32_t op, uint8_t* args, int32_t length) {
  return execute(op, args, length, true);
}

APP_CORE_EXPORT void app_core_dispatch_async(int64_t port, int32_t op, uint8_t* args, int32_t length) {
  auto& p = poster();
  std::unique_lock lock(p.mutex);
  if (p.shutDown) {
    // Unlocks first because deliver() locks the same mutex, which is not recursive.
    lock.unlock();
    std::free(args);
    deliver(port, withMessage(APP_CORE_FAILED, "the library has shut down"));
    return;
  }
  // Created on first use. At least two threads, so one long operation does not hold up the next.
  if (!p.pool) {
    p.pool = new QThreadPool;
    p.pool->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
  }
  // Queued while the lock is held: shutdown either finds a pool that already has this task, or
  // this call sees shutDown. The lambda copies the pointer and execute() frees the buffer.
  p.pool->start([=] { deliver(port, execute(op, args, length, false)); });
}

// Null is ignored and not counted; the length is not needed to free the buffer.
APP_CORE_EXPORT void app_core_free_result(uint8_t* data, int32_t /*length*/) {
  if (!data) return;
  std::free(data);
  --outstandingResults;
}

APP_CORE_EXPORT uint32_t app_core_content_hash(void) {
#ifdef APP_CORE_OTHER_HASH
  // XOR with a nonzero constant can never give the original value, so this build always reports a
  // different hash.
  return APP_CORE_CONTENT_HASH ^ 0x5a5a5a5au;
#else
  return APP_CORE_CONTENT_HASH;
#endif
}

// Function and context change together under the lock, so deliver() never pairs one with the
// other's old value. A null function stops delivery.
APP_CORE_EXPORT void app_core_set_post(AppCorePostFn post, void* context) {
  std::lock_guard lock(poster().mutex);
  poster().post = post;
  poster().context = context;
}

APP_CORE_EXPORT void app_core_shutdown(void) {
  QThreadPool* pool;
  {
    std::lock_guard lock(poster().mutex);
    poster().shutDown = true;
    // Taking the pool under the lock makes a second call find null and return without waiting.
    pool = std::exchange(poster().pool, nullptr);
  }
  if (pool) {
    // Waits without the lock, since tasks need it in deliver() and would otherwise deadlock.
    // Queued tasks still run and post their results. Calling this from a callback on a pool thread
    // would wait for itself.
    pool->waitForDone();
    delete pool;
  }
}

#ifdef APP_CORE_ECHO
// Result buffers handed out and not yet released, so tests can see leaks.
APP_CORE_EXPORT int64_t app_core_outstanding_results(void) { return outstandingResults.load(); }
#endif
