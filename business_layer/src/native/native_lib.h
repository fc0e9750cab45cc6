// The bridge to libapp_core_lib: loads it once at start-up, encodes each
// call's arguments, decodes its result and turns native failures into
// exceptions. Only this bridge talks to the library.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <qcoro/qcorotask.h>

namespace korvella::native {

// A native operation failed; the message is the library's.
class NativeLibException : public std::runtime_error {
 public:
  explicit NativeLibException(const std::string& message) : std::runtime_error(message), message(message) {}
  std::string message;
};

// An abnormal native failure.
class NativeLibPanicException : public std::runtime_error {
 public:
  explicit NativeLibPanicException(const std::string& message) : std::runtime_error(message), message(message) {}
  std::string message;
};

// Outcome 2 of a result buffer.
class NativeLibStreamClosedException : public std::runtime_error {
 public:
  NativeLibStreamClosedException() : std::runtime_error("the native stream was closed") {}
};

// A failure of an operation without an error decoder (the initialise operation).
class NativeLibRawFailure : public std::runtime_error {
 public:
  explicit NativeLibRawFailure(QByteArray bytes)
      : std::runtime_error("native failure: " + bytes.toHex().toStdString()), bytes(std::move(bytes)) {}
  QByteArray bytes;
};

// The bridge is used in the wrong order (before init, twice, other library version).
class NativeLibStateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Writes arguments in wire order; the call copies them into one buffer
// allocated by the library, which frees it.
class ArgWriter {
 public:
  ArgWriter& string(const QString& s) { return bytes(s.toUtf8()); }
  ArgWriter& bytes(const QByteArray& b);
  ArgWriter& optionalU32(std::optional<uint32_t> v);
  ArgWriter& boolean(bool b);
  // Raw bytes without a length, for tests that shape a whole buffer.
  ArgWriter& raw(const QByteArray& b);

  int32_t size() const { return int32_t(data_.size()); }
  const QByteArray& data() const { return data_; }

 private:
  QByteArray data_;
};

// Reads the payload of a successful or failed result.
class ResultReader {
 public:
  explicit ResultReader(QByteArray data, int offset = 0) : data_(std::move(data)), at_(offset) {}
  QByteArray bytes();
  QString string();  // strict UTF-8
  bool atEnd() const { return at_ == data_.size(); }
  QByteArray rest() const { return data_.mid(at_); }

 private:
  QByteArray data_;
  qsizetype at_;
};

// One call: how the arguments are written and how the result is read.
template <typename T>
struct NativeTask {
  int32_t op;
  std::function<void(ArgWriter&)> write;
  std::function<T(ResultReader&)> decodeSuccess;
  bool hasErrorDecoder = true;
};

struct NativeLibWire;  // the entry points of the opened library

// One method per native operation; the static entry points call these.
class NativeLibApi {
 public:
  explicit NativeLibApi(std::shared_ptr<NativeLibWire> wire);

  QCoro::Task<void> decryptFile(QString key, QString source, QString destination);
  QString decryption(const QString& key, const QString& ciphertext);
  QCoro::Task<QByteArray> encryptBytes(QString key, QByteArray bytes);
  QCoro::Task<void> encryptFile(QString key, QString source, QString destination);
  QString encryption(const QString& key, const QString& plaintext);
  QCoro::Task<void> initialise();
  QCoro::Task<QByteArray> compressImage(QString path, std::optional<uint32_t> minWidth,
                                        std::optional<uint32_t> minHeight);
  QCoro::Task<QByteArray> compressImageBytes(QByteArray bytes, std::optional<uint32_t> minWidth,
                                             std::optional<uint32_t> minHeight);

  // The call handler, open to tests that shape buffers of their own.
  QByteArray executeSync(const NativeTask<QByteArray>& task);
  QString executeSync(const NativeTask<QString>& task);
  QCoro::Task<QByteArray> executeAsync(NativeTask<QByteArray> task);
  QCoro::Task<void> executeAsync(NativeTask<void> task);

  // Result buffers of the echo test build not yet released (-1 elsewhere).
  int64_t outstandingResults() const;
  // Operations dispatched so far.
  uint64_t calls() const { return calls_; }

 private:
  template <typename T>
  T runSync(const NativeTask<T>& task);
  QCoro::Task<QByteArray> postAsync(int32_t op, const std::function<void(ArgWriter&)>& write);
  std::shared_ptr<NativeLibWire> wire_;
  uint64_t calls_ = 0;
};

class NativeLib {
 public:
  static NativeLib& instance();

  // Loads the library, checks its content hash and runs the initialise
  // operation; the first step of start-up.
  QCoro::Task<void> init();
  bool initialised() const { return api_ != nullptr; }
  // The API; fails with NativeLibStateError before init.
  NativeLibApi& api() const;

  // Where the library is looked for, in order: in debug builds the folder
  // named by KORVELLA_NATIVE_LIB_DIR, then always the program's own folder.
  static QStringList libraryCandidates(bool debugBuild, const QString& applicationDir, const QString& devDir);

 private:
  std::unique_ptr<NativeLibApi> api_;
  bool initialising_ = false;
};

// The content hash this bridge was built with.
uint32_t bridgeContentHash();

}  // namespace korvella::native
