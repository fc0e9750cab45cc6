/*
 * Carries a call across the C boundary: ArgWriter packs the arguments into one buffer, a dispatch
 * function of NativeLibWire takes it, and decodeResult turns the returned buffer into a value or
 * an exception. Synchronous calls decode the library's memory in place and then release it.
 * Asynchronous ones get a port number; the library posts the result under that number, and PortHub
 * resumes the waiting coroutine on the application's thread. NativeLib::init must come first: it
 * opens the library, compares content hashes and registers the post callback before the first
 * asynchronous operation runs.
 */
#include "business_layer/src/native/native_lib.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QStringDecoder>
#include <QtCore/QThread>

#include <execinfo.h>

#include <coroutine>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "extensions/src/logger.h"
#include "platform/app_core_lib/app_core_hash.h"
#include "platform/app_core_lib/app_core_ops.h"

namespace korvella::native {

// ---- encoding ----

namespace {

void appendI32(QByteArray& out, int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

// Lengths travel as int32_t, so a larger qsizetype is refused here; a plain cast would wrap and
// announce a wrong length.
int32_t checkedLength(qsizetype n) {
  if (n > std::numeric_limits<int32_t>::max()) throw std::length_error("argument too large for the native library");
  return int32_t(n);
}

}  // namespace

// The layout is a 4-byte length in host byte order, then the bytes: "hi" adds 02 00 00 00 68 69 on
// a little-endian machine. The total is checked as well, because size() narrows it to int32_t for
// the allocation and the dispatch.
ArgWriter& ArgWriter::bytes(const QByteArray& b) {
  appendI32(data_, checkedLength(b.size()));
  data_.append(b);
  checkedLength(data_.size());
  return *this;
}

// An absent value takes one byte, 0. A present one takes five, a 1 and then the number: 300
// becomes 01 2C 01 00 00 on a little-endian machine.
ArgWriter& ArgWriter::optionalU32(std::optional<uint32_t> v) {
  data_.append(char(v ? 1 : 0));
  if (v) data_.append(reinterpret_cast<const char*>(&*v), 4);
  return *this;
}

ArgWriter& ArgWriter::boolean(bool b) {
  data_.append(char(b ? 1 : 0));
  return *this;
}

ArgWriter& ArgWriter::raw(const QByteArray& b) {
  data_.append(b);
  return *this;
}

// Reads a length and that many bytes, then moves at_ past both. n starts at -1, so fewer than 4
// remaining bytes fail the same test as a negative length. With 10 bytes, at_ at 1 and a length of
// 5, the limit is 10 - 1 - 4 = 5: accepted, and at_ ends at 10. A failure leaves at_ where it was.
QByteArray ResultReader::bytes() {
  int32_t n = -1;
  if (data_.size() - at_ >= 4) std::memcpy(&n, data_.constData() + at_, 4);
  if (n < 0 || n > data_.size() - at_ - 4) throw std::runtime_error("malformed native result");
  QByteArray out(data_.constData() + at_ + 4, n);  // a copy: the buffer may be released next
  at_ += 4 + n;
  return out;
}

QString ResultReader::string() {
  const QByteArray raw = bytes();
  // Stateless makes a sequence cut off at the end count as an error. Otherwise the decoder would
  // hold it back for more input and hasError would stay false.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(raw);
  if (utf8.hasError()) throw std::runtime_error("malformed UTF-8 in a native result");
  return text;
}

// ---- the opened library ----

struct NativeLibWire {
  // Destroying a QLibrary does not unload the library, so the entry points below stay callable
  // after the wire is gone; the shutdown call at exit relies on that.
  QLibrary library;
  uint8_t* (*alloc)(int32_t) = nullptr;
  AppCoreResult (*dispatchSync)(int32_t, uint8_t*, int32_t) = nullptr;
  void (*dispatchAsync)(int64_t, int32_t, uint8_t*, int32_t) = nullptr;
  void (*freeResult)(uint8_t*, int32_t) = nullptr;
  uint32_t (*contentHash)() = nullptr;
  void (*setPost)(AppCorePostFn, void*) = nullptr;
  void (*shutdown)() = nullptr;
  int64_t (*outstanding)() = nullptr;  // echo test build only

  // Copies the arguments into a library buffer, which the dispatch then owns.
  uint8_t* buffer(const ArgWriter& w) const {
    // alloc is called even for size 0, as for the initialise operation, and a null pointer counts
    // as out of memory then too.
    uint8_t* p = alloc(w.size());
    if (!p) throw std::bad_alloc();
    if (w.size()) std::memcpy(p, w.data().constData(), w.size());
    return p;
  }
};

namespace {

// The cast cannot check a signature, so the field types in NativeLibWire must match the library's
// own declarations.
template <typename F>
void resolve(QLibrary& lib, F& fn, const char* name) {
  fn = reinterpret_cast<F>(lib.resolve(name));
  if (!fn)
    throw std::runtime_error("the native library lacks " + std::string(name) + ": " + lib.errorString().toStdString());
}

std::shared_ptr<NativeLibWire> openWire(const QString& path) {
  auto wire = std::make_shared<NativeLibWire>();
  wire->library.setFileName(path);
  if (!wire->library.load())
    throw std::runtime_error("cannot load the native library: " + wire->library.errorString().toStdString());
  resolve(wire->library, wire->alloc, "app_core_alloc");
  resolve(wire->library, wire->dispatchSync, "app_core_dispatch_sync");
  resolve(wire->library, wire->dispatchAsync, "app_core_dispatch_async");
  resolve(wire->library, wire->freeResult, "app_core_free_result");
  resolve(wire->library, wire->contentHash, "app_core_content_hash");
  resolve(wire->library, wire->setPost, "app_core_set_post");
  resolve(wire->library, wire->shutdown, "app_core_shutdown");
  // Looked up without resolve() because its absence is normal: the pointer stays null and
  // outstandingResults reports -1.
  wire->outstanding = reinterpret_cast<int64_t (*)()>(wire->library.resolve("app_core_outstanding_results"));
  return wire;
}

}  // namespace

// ---- ports: results posted from library threads, delivered on the UI loop ----
// (a named namespace: coroutine frames hold these types)
namespace port {

// Meeting point of one asynchronous call, shared by the hub and the awaiting coroutine. Whichever
// of result and waiter comes first is kept here for the other side.
struct PortSlot {
  std::optional<QByteArray> result;
  std::coroutine_handle<> waiter;
};

// No lock guards slots_, so open, close and deliver must run on the hub's thread. post may run on
// any thread: it touches no member and just queues a deliver.
class PortHub : public QObject {
 public:
  static PortHub& instance() {
    // Never destroyed: library threads may post until the library shuts down.
    static PortHub* hub = [] {
      auto* h = new PortHub;
      // Queued calls run on the thread the hub belongs to, so it is moved to the application's
      // thread wherever it was first used. Without an application object it stays on the creating
      // thread.
      if (auto* app = QCoreApplication::instance()) h->moveToThread(app->thread());
      return h;
    }();
    return *hub;
  }

  // Ports count up from 1 and are not reused, so a late result for a closed port cannot reach a
  // newer call.
  int64_t open(std::shared_ptr<PortSlot> slot) {
    const int64_t port = ++last_;
    slots_.emplace(port, std::move(slot));
    return port;
  }
  void close(int64_t port) { slots_.erase(port); }

  static void post(int64_t port, const uint8_t* data, int32_t length, void* context) {
    auto* hub = static_cast<PortHub*>(context);
    // The lambda runs after post has returned, so it needs bytes of its own instead of the
    // library's pointer.
    QByteArray copy(reinterpret_cast<const char*>(data), length);
    QMetaObject::invokeMethod(
        hub, [hub, port, copy = std::move(copy)] { hub->deliver(port, copy); }, Qt::QueuedConnection);
  }

 private:
  void deliver(int64_t port, QByteArray result) {
    auto it = slots_.find(port);
    if (it == slots_.end()) return;
    // The slot leaves the map before the coroutine is resumed: that coroutine may start another
    // call, whose open() changes slots_ and could invalidate the iterator. The local pointer keeps
    // the slot alive meanwhile.
    auto slot = std::move(it->second);
    slots_.erase(it);
    slot->result = std::move(result);
    if (auto waiter = std::exchange(slot->waiter, nullptr)) waiter.resume();
  }

  int64_t last_ = 0;
  std::unordered_map<int64_t, std::shared_ptr<PortSlot>> slots_;
};

// Suspends until deliver fills the slot, or not at all when the result is already there.
// await_resume moves the result out, so a slot can be awaited once. If the coroutine is destroyed
// while suspended, deliver finds no waiter and the result is dropped.
struct PortAwaiter {
  std::shared_ptr<PortSlot> slot;
  ~PortAwaiter() {
    if (slot) slot->waiter = nullptr;  // the awaiting coroutine is gone
  }
  bool await_ready() const { return slot->result.has_value(); }
  void await_suspend(std::coroutine_handle<> h) { slot->waiter = h; }
  QByteArray await_resume() { return std::move(*slot->result); }
};

}  // namespace port

namespace {

std::string stackTrace() {
  void* frames[32];
  const int n = backtrace(frames, 32);
  std::string out;
  if (char** names = backtrace_symbols(frames, n)) {
    for (int i = 0; i < n; ++i) out.append(names[i]).append("\n");
    // backtrace_symbols puts the array and its strings into one malloc block, so a single free
    // releases both.
    std::free(names);
  }
  return out;
}

// The first byte is the outcome and the payload starts at offset 1. After a success the task's
// decoder reads the payload; after a failure or a panic it is a length-prefixed message. A
// malformed message gives a plain std::runtime_error instead of the exception for that outcome.
template <typename T>
T decodeResult(const QByteArray& result, const NativeTask<T>& task) {
  if (result.isEmpty()) throw NativeLibPanicException("empty native result");
  const auto outcome = uint8_t(result[0]);
  ResultReader reader(result, 1);
  switch (outcome) {
    case APP_CORE_OK:
      if constexpr (std::is_void_v<T>) {
        // A void task may come without a decoder; its payload is then ignored.
        if (task.decodeSuccess) task.decodeSuccess(reader);
        return;
      } else {
        return task.decodeSuccess(reader);
      }
    case APP_CORE_FAILED:
      // Without an error decoder the payload's format is unknown, so its bytes are passed on
      // unread.
      if (!task.hasErrorDecoder) throw NativeLibRawFailure(result.mid(1));
      throw NativeLibException(reader.string().toStdString());
    case APP_CORE_STREAM_CLOSED:
      throw NativeLibStreamClosedException();
    case APP_CORE_PANIC:
      throw NativeLibPanicException(reader.string().toStdString());
    default:
      throw std::runtime_error("Unsupported message (action=" + std::to_string(outcome) + ")");
  }
}

QString readString(ResultReader& r) { return r.string(); }
QByteArray readBytes(ResultReader& r) { return r.bytes(); }

}  // namespace

// ---- the API ----

NativeLibApi::NativeLibApi(std::shared_ptr<NativeLibWire> wire) : wire_(std::move(wire)) {}

// Writing, allocating and dispatching happen inside the try, decoding outside it. A native failure
// therefore keeps its own exception type, while a C++ exception on the way in, such as
// std::length_error from the writer, becomes a panic.
template <typename T>
T NativeLibApi::runSync(const NativeTask<T>& task) {
  AppCoreResult result{};
  try {
    ArgWriter w;
    task.write(w);
    uint8_t* args = wire_->buffer(w);
    ++calls_;
    result = wire_->dispatchSync(task.op, args, w.size());
  } catch (const std::exception& e) {
    throw NativeLibPanicException(std::string("EXECUTE_SYNC_ABORT ") + e.what() + " " + stackTrace());
  }
  // Released after decoding, whether decoding succeeds or not.
  struct Release {
    NativeLibWire& wire;
    AppCoreResult r;
    ~Release() { wire.freeResult(r.data, r.length); }
  } release{*wire_, result};
  // fromRawData does not copy: the array points into the library's buffer, which release frees
  // once the return value is built. A decoder must therefore return copies, as ResultReader::bytes
  // does.
  return decodeResult(QByteArray::fromRawData(reinterpret_cast<const char*>(result.data), result.length), task);
}

QByteArray NativeLibApi::executeSync(const NativeTask<QByteArray>& task) { return runSync(task); }
QString NativeLibApi::executeSync(const NativeTask<QString>& task) { return runSync(task); }

// Sends the call and gives back the undecoded result buffer. An exception from writing or
// allocating keeps its type here, unlike in runSync.
QCoro::Task<QByteArray> NativeLibApi::postAsync(int32_t op, const std::function<void(ArgWriter&)>& write) {
  auto slot = std::make_shared<port::PortSlot>();
  auto& hub = port::PortHub::instance();
  // The port must be open before the dispatch, since the library needs its number and may post
  // from another thread at once.
  const int64_t port = hub.open(slot);
  try {
    ArgWriter w;
    if (write) write(w);
    uint8_t* args = wire_->buffer(w);
    ++calls_;
    wire_->dispatchAsync(port, op, args, w.size());
  } catch (...) {
    // Nothing will be posted for this port, and the hub lives as long as the process, so the slot
    // would stay in the map for good.
    hub.close(port);
    throw;
  }
  // A named awaiter: GCC 12 destroys a temporary in a co_await operand twice,
  // which released the slot once too often.
  port::PortAwaiter awaiter{slot};
  co_return co_await awaiter;
}

QCoro::Task<QByteArray> NativeLibApi::executeAsync(NativeTask<QByteArray> task) {
  // task lives in this coroutine's frame, so the reference to its writer stays valid while
  // postAsync is suspended.
  const QByteArray result = co_await postAsync(task.op, task.write);
  co_return decodeResult(result, task);
}

QCoro::Task<void> NativeLibApi::executeAsync(NativeTask<void> task) {
  const QByteArray result = co_await postAsync(task.op, task.write);
  decodeResult(result, task);
}

int64_t NativeLibApi::outstandingResults() const { return wire_->outstanding ? wire_->outstanding() : -1; }

QCoro::Task<void> NativeLibApi::decryptFile(QString key, QString source, QString destination) {
  // The writer captures by value because the task outlives this function, which returns at the
  // first suspension. The empty decoder means a success carries nothing to read.
  return executeAsync(NativeTask<void>{
      APP_CORE_OP_DECRYPT_FILE, [=](ArgWriter& w) { w.string(key).string(source).string(destination); }, {}});
}

QString NativeLibApi::decryption(const QString& key, const QString& ciphertext) {
  // Capturing by reference is enough here: runSync has written the arguments before it returns.
  return runSync(NativeTask<QString>{APP_CORE_OP_DECRYPT_TEXT, [&](ArgWriter& w) { w.string(key).string(ciphertext); },
                                     readString});
}

QCoro::Task<QByteArray> NativeLibApi::encryptBytes(QString key, QByteArray bytes) {
  return executeAsync(
      NativeTask<QByteArray>{APP_CORE_OP_ENCRYPT_BYTES, [=](ArgWriter& w) { w.string(key).bytes(bytes); }, readBytes});
}

QCoro::Task<void> NativeLibApi::encryptFile(QString key, QString source, QString destination) {
  return executeAsync(NativeTask<void>{
      APP_CORE_OP_ENCRYPT_FILE, [=](ArgWriter& w) { w.string(key).string(source).string(destination); }, {}});
}

QString NativeLibApi::encryption(const QString& key, const QString& plaintext) {
  return runSync(NativeTask<QString>{APP_CORE_OP_ENCRYPT_TEXT, [&](ArgWriter& w) { w.string(key).string(plaintext); },
                                     readString});
}

QCoro::Task<void> NativeLibApi::initialise() {
  // No arguments and no decoders; the final false makes a failure arrive as NativeLibRawFailure
  // with the payload bytes.
  return executeAsync(NativeTask<void>{APP_CORE_OP_INITIALISE, {}, {}, false});
}

QCoro::Task<QByteArray> NativeLibApi::compressImage(QString path, std::optional<uint32_t> minWidth,
                                                    std::optional<uint32_t> minHeight) {
  return executeAsync(NativeTask<QByteArray>{
      APP_CORE_OP_COMPRESS_FILE, [=](ArgWriter& w) { w.string(path).optionalU32(minWidth).optionalU32(minHeight); },
      readBytes});
}

QCoro::Task<QByteArray> NativeLibApi::compressImageBytes(QByteArray bytes, std::optional<uint32_t> minWidth,
                                                         std::optional<uint32_t> minHeight) {
  return executeAsync(NativeTask<QByteArray>{
      APP_CORE_OP_COMPRESS_BYTES, [=](ArgWriter& w) { w.bytes(bytes).optionalU32(minWidth).optionalU32(minHeight); },
      readBytes});
}

// ---- NativeLib ----

uint32_t bridgeContentHash() { return APP_CORE_CONTENT_HASH; }

NativeLib& NativeLib::instance() {
  static NativeLib lib;
  return lib;
}

NativeLibApi& NativeLib::api() const {
  if (!api_)
    throw NativeLibStateError(
        "NativeLib has not been initialised: await NativeLib.init before calling the native library");
  return *api_;
}

// With debugBuild, devDir "/dev/lib" and applicationDir "/app", the list is
// /dev/lib/libapp_core_lib.so, then /app/libapp_core_lib.so. A devDir of "build" is skipped. The
// list can be empty, and init then reports the library as not found.
QStringList NativeLib::libraryCandidates(bool debugBuild, const QString& applicationDir, const QString& devDir) {
  const QString name = QStringLiteral("libapp_core_lib.so");
  QStringList out;
  // A relative folder would resolve against the working directory: never.
  if (debugBuild && !devDir.isEmpty() && QDir::isAbsolutePath(devDir)) out << QDir(devDir).filePath(name);
  if (QDir::isAbsolutePath(applicationDir)) out << QDir(applicationDir).filePath(name);
  return out;
}

namespace {

// Kept in a static because qAddPostRoutine takes a plain function pointer, so its lambda cannot
// capture the wire.
void (*shutdownAtExit)() = nullptr;

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

}  // namespace

QCoro::Task<void> NativeLib::init() {
  if (api_ || initialising_) throw NativeLibStateError("NativeLib must not be initialised twice");
  initialising_ = true;
  std::unique_ptr<NativeLibApi> api;
  std::shared_ptr<NativeLibWire> wire;
  try {
    const QStringList candidates = libraryCandidates(kDebugBuild, QCoreApplication::applicationDirPath(),
                                                     qEnvironmentVariable("KORVELLA_NATIVE_LIB_DIR"));
    QString path;
    for (const QString& c : candidates) {
      if (QFileInfo(c).isFile()) {
        path = c;
        break;
      }
    }
    if (path.isEmpty())
      throw std::runtime_error("libapp_core_lib.so not found in: " + candidates.join(", ").toStdString());
    wire = openWire(path);
    const uint32_t libraryHash = wire->contentHash();
    // Compared before anything else is called: with different definitions, operation numbers and
    // argument layouts could disagree, and buffers would be misread.
    if (libraryHash != bridgeContentHash())
      throw NativeLibStateError("native library content hash " + std::to_string(libraryHash) +
                                " differs from the bridge's " + std::to_string(bridgeContentHash()) +
                                ": the two sides were built from different interface definitions");
    api = std::make_unique<NativeLibApi>(wire);
  } catch (...) {
    // api_ is still unset here, so init may be tried again after a failed load.
    initialising_ = false;
    throw;
  }
  // Must precede the initialise operation below, whose result already arrives through this
  // callback.
  wire->setPost(&port::PortHub::post, &port::PortHub::instance());
  if (!shutdownAtExit) {
    shutdownAtExit = wire->shutdown;
    qAddPostRoutine([] { shutdownAtExit(); });
  }
  api_ = std::move(api);
  initialising_ = false;
  log::info("[NativeLib] loaded " + wire->library.fileName().toStdString());
  // api_ is already set, so a failure of this operation reaches whoever awaits init while
  // initialised() stays true.
  co_await api_->initialise();
}

}  // namespace korvella::native
