#include "app/utils/src/downloads.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <algorithm>
#include <memory>

#include <qcoro/qcorosignal.h>

#include "app/utils/src/chunk_writer.h"
#include "app/utils/src/url_launcher.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/storage/file_uploader.h"
#include "data_access_layer/src/http/app_bound_network.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::utils {

DownloadHttpError::DownloadHttpError(int s, QString u)
    : std::runtime_error("Download failed with status: " + std::to_string(s)), status(s), url(std::move(u)) {}

DownloadPorts& downloadPorts() {
  static DownloadPorts ports;
  return ports;
}

namespace {

QString downloadsFolder() {
  if (const auto& f = downloadPorts().downloadsFolder) return f();
  return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

// Splits "report.pdf" into "report" and ".pdf"; a leading dot is part of the stem.
std::pair<QString, QString> stemAndExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0) return {name, QString()};
  return {name.left(dot), name.mid(dot)};
}

// Creates the first free numbered name exclusively, so that two downloads of one name never share a file.
std::unique_ptr<QFile> createUnique(const QString& folder, const QString& name) {
  if (!QDir().mkpath(folder)) throw std::runtime_error("Cannot create folder " + folder.toStdString());
  const auto [stem, extension] = stemAndExtension(name);
  for (int n = 0;; ++n) {
    const QString candidate = n == 0 ? stem + extension : stem + QStringLiteral("(%1)").arg(n) + extension;
    auto file = std::make_unique<QFile>(QDir(folder).filePath(candidate));
    if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) return file;
    if (!file->exists()) throw std::runtime_error("Cannot create file " + file->fileName().toStdString());
    if (n > 100000) throw std::runtime_error("Cannot check existence of file " + file->fileName().toStdString());
  }
}

}  // namespace

namespace download_detail {

// One transfer: the body goes into the file as it arrives; `done` comes once, with an error text or "".
class Transfer : public QObject {
  Q_OBJECT
 public:
  Transfer(QNetworkReply* reply, QString folder, QString name, std::function<void(double)> progress)
      : reply_(reply), folder_(std::move(folder)), name_(std::move(name)), progress_(std::move(progress)) {
    // Bounded: the body never piles up in memory faster than the disk takes it.
    reply_->setReadBufferSize(1 << 20);
    connect(reply_, &QNetworkReply::readyRead, this, &Transfer::step);
    connect(reply_, &QNetworkReply::finished, this, &Transfer::onFinished);
  }
  QString path() const { return file_ ? file_->fileName() : QString(); }
  int status = 0;

 signals:
  void done(QString error);

 private:
  bool accepted() {
    if (status) return status >= 200 && status <= 299;
    status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) return false;
    try {
      file_ = createUnique(folder_, name_);
    } catch (const std::exception& e) {
      fail(QString::fromUtf8(e.what()));
      return false;
    }
    total_ = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // Queued into this thread; dropped by Qt if the transfer is gone by then.
    writer_ = std::make_unique<ChunkWriter>(
        file_.get(), [this] { QMetaObject::invokeMethod(this, &Transfer::step, Qt::QueuedConnection); });
    return true;
  }
  // Moves what has arrived into the writer's queue while it has room; once the reply has finished and all of
  // it is written, the transfer is done.
  void step() {
    if (finished_ || !accepted()) return;
    using Room = ChunkWriter::Room;
    Room room = writer_->room();
    while (room == Room::open && reply_->bytesAvailable() > 0) {
      QByteArray chunk = reply_->read(1 << 16);  // a larger chunk costs a fresh mapping each
      received_ += chunk.size();
      room = writer_->push(std::move(chunk));
      if (total_ >= 1 && progress_) progress_(std::clamp(double(received_) / double(total_), 0.0, 1.0));
    }
    if (room == Room::failed) return writeFailed();
    if (room == Room::full || !replyFinished_) return;
    if (!writer_->drained()) return;
    if (writer_->room() == Room::failed) return writeFailed();
    writer_.reset();
    if (reply_->error() != QNetworkReply::NoError) return fail(reply_->errorString());
    file_->close();
    finished_ = true;
    if (progress_) progress_(1.0);
    emit done(QString());
  }
  void onFinished() {
    if (finished_) return;
    if (reply_->error() != QNetworkReply::NoError &&
        !reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
      fail(reply_->errorString());
      return;
    }
    if (!accepted()) {
      if (!finished_) fail(QString());  // a refused status; the caller raises it
      return;
    }
    replyFinished_ = true;
    step();
  }
  void writeFailed() { fail(QStringLiteral("Cannot write ") + file_->fileName()); }
  void fail(const QString& error) {
    finished_ = true;
    writer_.reset();            // the file is the writer thread's until it has stopped
    if (file_) file_->close();  // what was written stays
    reply_->abort();
    emit done(error.isEmpty() ? QStringLiteral("status") : error);
  }

  QNetworkReply* reply_;
  QString folder_, name_;
  std::function<void(double)> progress_;
  std::unique_ptr<QFile> file_;
  std::unique_ptr<ChunkWriter> writer_;  // after file_: stopped before the file goes
  qint64 total_ = -1, received_ = 0;
  bool finished_ = false, replyFinished_ = false;
};

}  // namespace download_detail

namespace {

QTemporaryDir& privateTemporaryFolder() {
  static QTemporaryDir folder(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                  .filePath(QStringLiteral("korvella-copies-XXXXXX")));
  return folder;
}

}  // namespace

QString safeFileName(const QString& name) {
  QString last = name.trimmed();
  const qsizetype cut = std::max(last.lastIndexOf(QLatin1Char('/')), last.lastIndexOf(QLatin1Char('\\')));
  if (cut >= 0) last = last.mid(cut + 1);
  QString clean;
  for (const QChar ch : last)
    if (ch.category() != QChar::Other_Control && ch.category() != QChar::Other_Format) clean.append(ch);
  clean = clean.trimmed();
  if (clean.isEmpty() || clean == QLatin1String(".") || clean == QLatin1String("..")) return QStringLiteral("download");
  return clean;
}

QCoro::Task<QString> downloadFromUrl(QString url, std::optional<QString> fileName,
                                     std::function<void(double)> progress) {
  const QUrl address(url, QUrl::TolerantMode);
  if (url.trimmed().isEmpty() || !address.isValid())
    throw std::invalid_argument("Invalid download url (url): " + url.toStdString());
  const QString folder = downloadsFolder();
  if (folder.isEmpty()) throw std::runtime_error("No downloads folder");

  QString name = fileName.value_or(QString()).trimmed();
  if (name.isEmpty()) {
    // Decoded first: an encoded "/" must not survive as part of the name.
    const QString path = address.path(QUrl::FullyDecoded);
    name = path.mid(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
  }
  name = safeFileName(name);

  // One manager for every download: one made in the coroutine would outlive the application while the
  // download waits, and cost a thread and caches per download.
  static dal::AppBoundNetwork network;
  QNetworkAccessManager* client = network.get();
  if (!client) throw std::runtime_error("The application has ended");
  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  // The manager deletes its replies when the application ends.
  const QPointer<QNetworkReply> reply = client->get(request);
  const auto dropReply = qScopeGuard([reply] { delete reply.get(); });
  download_detail::Transfer transfer(reply.get(), folder, name, std::move(progress));
  const QString error = co_await qCoro(&transfer, &download_detail::Transfer::done);
  if (!error.isEmpty()) {
    if (transfer.status && (transfer.status < 200 || transfer.status > 299))
      throw DownloadHttpError(transfer.status, url);
    throw std::runtime_error(error.toStdString());
  }
  co_return transfer.path();
}

QCoro::Task<> copyImage(QString address) {
  const DownloadPorts& ports = downloadPorts();
  bool copied = false;
  try {
    const QString full = bl::FileUploader::getFileUrl(address);
    QString cached;
    if (ports.cachedImageFile)
      cached = co_await ports.cachedImageFile(full);
    else
      cached = (co_await bl::imageCacher().getFileStream(full)).file;
    QTemporaryDir& folder = privateTemporaryFolder();
    if (!folder.isValid()) throw std::runtime_error("no temporary folder");
    const QString target = QDir(folder.path()).filePath(safeFileName(QUrl(full).path(QUrl::FullyDecoded)));
    QFile::remove(target);
    if (!QFile::copy(cached, target)) throw std::runtime_error("copy failed");
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(target)});
    if (ports.setClipboard)
      ports.setClipboard(data);
    else if (auto* clipboard = QGuiApplication::clipboard())
      clipboard->setMimeData(data);
    else
      throw std::runtime_error("no clipboard");
    copied = true;
  } catch (const std::exception&) {
  }
  const QString text = copied ? l10n::tr().linkImageCopied() : l10n::tr().linkCopyFailed();
  const auto& toast = copied ? ports.successToast : ports.errorToast;
  if (toast)
    toast(text);
  else if (copied)
    design::Toast::instance()->success(text);
  else
    design::Toast::instance()->error(text);
}

QCoro::Task<> launchURL(QString url) {
  const QUrl address(url, QUrl::StrictMode);
  if (!address.isValid()) throw std::invalid_argument(address.errorString().toStdString());
  UrlLauncher* launcher = urlLauncher();
  const bool opened = launcher && co_await launcher->launch(address);
  if (!opened) throw std::runtime_error((l10n::tr().linkFailure() + QStringLiteral(": ") + url).toStdString());
}

}  // namespace korvella::utils

#include "downloads.moc"
