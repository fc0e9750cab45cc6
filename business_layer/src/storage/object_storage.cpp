/*
 * Sends a file or bytes to an S3 bucket with one signed PUT per upload, using temporary
 * credentials from a Cognito identity pool. Both upload methods wrap their source in an opener and
 * hand it to `start`, which returns a cancel function together with the running task. These two
 * share one `Upload` record, through which a cancel reaches the transfer. `run` awaits the
 * credentials, then opens the source, signs, sends and checks the status; failures and
 * cancellation leave the task as exceptions. A shared slot holds the storage that callers get.
 */
#include "business_layer/src/storage/object_storage.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimeZone>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <qcoro/qcorosignal.h>

#include <nlohmann/json.hpp>

#include "boxes/src/identity_config.h"
#include "business_layer/src/utils/file_type_utils.h"
#include "data_access_layer/src/http/http_client.h"

namespace korvella::bl {

namespace storage_detail {

std::shared_ptr<ObjectStorage>& storageSlot() {
  static std::shared_ptr<ObjectStorage> storage;
  return storage;
}

// The signature covers the host, so this must equal what the transport sends: the port appears
// only when it differs from the scheme's own. Port 9000 on "localhost" gives "localhost:9000";
// https with port 443 gives the bare host.
QByteArray hostHeader(const QUrl& url) {
  QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
  const int port = url.port();
  const int standard = url.scheme() == QLatin1String("https") ? 443 : 80;
  if (port != -1 && port != standard) host += ":" + QByteArray::number(port);
  return host;
}

// Waits for the reply; the caller owns it and deletes it later.
QCoro::Task<> finished(QNetworkReply* reply) {
  // A reply that has already finished emits no further signal, and waiting for one would not end.
  if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
}

nlohmann::json parseAnswer(const QByteArray& text) {
  // With exceptions off, broken text yields a discarded value, which fails the object check like
  // an array would.
  nlohmann::json value = nlohmann::json::parse(text.toStdString(), nullptr, false);
  if (!value.is_object()) throw StorageException("The identity service sent an unreadable answer");
  return value;
}

}  // namespace storage_detail

using namespace storage_detail;

// Built on first use, and again after a null was set. The slot owns the object, so callers should
// not hold the reference across a replacement.
ObjectStorage& objectStorage() {
  auto& slot = storageSlot();
  if (!slot) slot = std::make_shared<S3ObjectStorage>(S3StorageSettings::fromIdentitySettings());
  return *slot;
}

void setObjectStorage(std::shared_ptr<ObjectStorage> storage) { storageSlot() = std::move(storage); }

S3StorageSettings S3StorageSettings::fromIdentitySettings() {
  const auto& s = identity::identitySettings();
  S3StorageSettings out;
  const QString region = QString::fromStdString(s.region);
  out.endpoint = QUrl(QStringLiteral("https://s3.%1.amazonaws.com").arg(region));
  out.identityEndpoint = QUrl(QStringLiteral("https://cognito-identity.%1.amazonaws.com/").arg(region));
  out.identityPoolId = region + ":" + QString::fromStdString(s.identityPoolUuid);
  out.bucket = QString::fromStdString(s.bucketName);
  out.region = region;
  return out;
}

// State shared by the cancel function and the running upload. The flag covers the time before a
// reply exists; the QPointer turns null once the reply is deleted, so a late cancel finds nothing
// to abort.
struct S3ObjectStorage::Upload {
  std::function<std::unique_ptr<QIODevice>()> open;
  qint64 size = 0;
  QString key;
  TransferProgressCallback onProgress;
  bool cancelled = false;
  QPointer<QNetworkReply> reply;
};

S3ObjectStorage::S3ObjectStorage(S3StorageSettings settings, std::shared_ptr<dal::HttpClient> client)
    : settings_(std::move(settings)),
      client_(client ? std::move(client) : std::make_shared<dal::HttpClient>(dal::ClientOptions{})) {}

S3ObjectStorage::~S3ObjectStorage() = default;

StorageOperation S3ObjectStorage::uploadFile(QString localPath, QString key, TransferProgressCallback onProgress) {
  // Taken before the file is opened and later sent as the content length, so the file must keep
  // its size until then. An unreadable file fails in the opener, inside the task.
  const qint64 size = QFileInfo(localPath).size();
  return start(
      [localPath]() -> std::unique_ptr<QIODevice> {
        auto file = std::make_unique<QFile>(localPath);
        if (!file->open(QIODevice::ReadOnly))
          throw StorageException("Cannot read " + localPath.toStdString() + ": " + file->errorString().toStdString());
        return file;
      },
      size, std::move(key), std::move(onProgress));
}

StorageOperation S3ObjectStorage::uploadData(QByteArray bytes, QString key, TransferProgressCallback onProgress) {
  // Read before the capture below moves the bytes away.
  const qint64 size = bytes.size();
  return start(
      [bytes = std::move(bytes)]() -> std::unique_ptr<QIODevice> {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
      },
      size, std::move(key), std::move(onProgress));
}

StorageOperation S3ObjectStorage::start(std::function<std::unique_ptr<QIODevice>()> open, qint64 size, QString key,
                                        TransferProgressCallback onProgress) {
  auto upload = std::make_shared<Upload>();
  upload->open = std::move(open);
  upload->size = size;
  upload->key = std::move(key);
  upload->onProgress = std::move(onProgress);
  auto cancel = [upload] {
    // The flag is set before the abort, because the abort finishes the reply and `run` must then
    // see a cancellation, not a network error.
    upload->cancelled = true;
    if (upload->reply) upload->reply->abort();
  };
  // QCoro starts a task at once, so the record has to be filled before this call.
  return StorageOperation{std::move(cancel), run(upload)};
}

QCoro::Task<> S3ObjectStorage::run(std::shared_ptr<Upload> upload) {
  // Holds the storage while the upload is suspended, even if the slot gets another one meanwhile.
  const auto keepAlive = weak_from_this().lock();
  const SigV4Credentials creds = co_await credentials();
  // A cancel during the credential calls had no reply to abort; it takes effect here, before the
  // source is opened.
  if (upload->cancelled) throw StorageOperationCanceledException();
  std::unique_ptr<QIODevice> body = upload->open();

  QByteArray path = settings_.endpoint.path(QUrl::FullyEncoded).toLatin1();
  while (path.endsWith('/')) path.chop(1);
  path += "/" + sigv4::uriEncode(settings_.bucket.toUtf8(), false) + "/" +
          sigv4::uriEncode((settings_.keyPrefix + upload->key).toUtf8(), true);
  // Made from the encoded path so that the request carries the same bytes that are signed.
  const QUrl url = QUrl::fromEncoded(
      settings_.endpoint.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toEncoded() + path);

  // One time serves the date header, the scope and the signature; these must agree.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QByteArray date = sigv4::amzDate(now);
  const QByteArray type =
      MimeTypeUtils::lookup(upload->key).value_or(QStringLiteral("application/octet-stream")).toLatin1();
  SigV4Request signing;
  signing.method = "PUT";
  signing.path = path;
  // Hashing the body would read a large file twice; the transport protects it.
  signing.payloadHash = sigv4::kUnsignedPayload;
  signing.headers = {{"host", hostHeader(url)},
                     {"content-type", type},
                     {"x-amz-content-sha256", sigv4::kUnsignedPayload},
                     {"x-amz-date", date}};
  // Temporary credentials are valid only together with their session token, so it is sent and
  // signed as well.
  if (!creds.sessionToken.isEmpty()) signing.headers.append({"x-amz-security-token", creds.sessionToken});
  const SigV4Scope scope{date.left(8), settings_.region.toUtf8(), "s3"};

  QNetworkRequest request(url);
  // The transport writes the host header from the URL; it is in the list only to be signed.
  for (const auto& [name, value] : signing.headers)
    if (name != "host") request.setRawHeader(name, value);
  request.setRawHeader("Authorization", sigv4::authorization(signing, creds, date, scope));
  request.setHeader(QNetworkRequest::ContentLengthHeader, upload->size);
  // The signature fits this host and path only, so a redirect is not followed and ends as a failed
  // status below.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

  QNetworkAccessManager* network = client_->network();
  if (!network) throw StorageException("Upload of " + upload->key.toStdString() + " failed: closed at exit");
  QNetworkReply* reply = network->put(request, body.get());
  // The transport reads the body while sending, so the reply takes ownership and both go together.
  body.release()->setParent(reply);
  upload->reply = reply;
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) { r->deleteLater(); });
  if (upload->onProgress) {
    const qint64 total = upload->size;
    // The transport ends with a (0, 0) report; it would read as a step back.
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [upload, total](qint64 sent, qint64 reported) {
      // For 1000 bytes, (1000, 1000) passes and the closing (0, 0) is dropped; an empty upload
      // still gets its (0, 0).
      if (sent == 0 && reported == 0 && total > 0) return;
      upload->onProgress(TransferProgress{sent, total});
    });
  }
  co_await finished(reply);
  // Checked before the status, since an aborted reply can also have status 0.
  if (upload->cancelled) throw StorageOperationCanceledException();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Status 0 means that no HTTP answer arrived, so the transport's own error text is used.
  if (status == 0)
    throw StorageException("Upload of " + upload->key.toStdString() + " failed: " + reply->errorString().toStdString());
  if (status < 200 || status >= 300)
    throw StorageException("Upload of " + upload->key.toStdString() + " failed with status " + std::to_string(status) +
                               ": " + reply->readAll().left(400).toStdString(),
                           status);
}

QCoro::Task<QByteArray> S3ObjectStorage::identityCall(QByteArray target, QByteArray body) {
  QNetworkRequest request(settings_.identityEndpoint);
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-amz-json-1.1");
  request.setRawHeader("X-Amz-Target", target);
  QNetworkAccessManager* network = client_->network();
  if (!network) throw StorageException("The identity service was not asked " + target.toStdString() + ": closed at exit");
  QNetworkReply* reply = network->post(request, body);
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) { r->deleteLater(); });
  co_await finished(reply);
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray answer = reply->readAll();
  if (status < 200 || status >= 300)
    throw StorageException(
        "The identity service refused " + target.toStdString() + " (status " + std::to_string(status) + ")", status);
  co_return answer;
}

// Gets credentials in two steps: an identity from the pool, then keys for that identity. The
// identity is kept as long as this object, so a renewal repeats just the second step.
QCoro::Task<SigV4Credentials> S3ObjectStorage::credentials() {
  using nlohmann::json;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // Renewed when 300 seconds or less remain: keys valid for 3600 seconds are reused for just under
  // 3300, which leaves time for the request signed with them.
  if (cached_ && cached_->expiration > now.addSecs(300)) {
    // A copy: co_return of a non-const lvalue would move out of the cache.
    const SigV4Credentials copy = cached_->credentials;
    co_return copy;
  }
  if (!identityId_) {
    const json in{{"IdentityPoolId", settings_.identityPoolId.toStdString()}};
    QCoro::Task<QByteArray> call =
        identityCall("AWSCognitoIdentityService.GetId", QByteArray::fromStdString(in.dump()));
    const json out = parseAnswer(co_await std::move(call));
    if (!out.contains("IdentityId") || !out["IdentityId"].is_string())
      throw StorageException("The identity service sent no identity");
    identityId_ = QString::fromStdString(out["IdentityId"].get<std::string>());
  }
  const json in{{"IdentityId", identityId_->toStdString()}};
  QCoro::Task<QByteArray> call =
      identityCall("AWSCognitoIdentityService.GetCredentialsForIdentity", QByteArray::fromStdString(in.dump()));
  const json out = parseAnswer(co_await std::move(call));
  // The lookup on a const object requires the key to exist, hence `contains`. The conditional
  // makes a copy, which the reference keeps alive.
  const json& c = out.contains("Credentials") ? out["Credentials"] : json();
  if (!c.is_object() || !c.value("AccessKeyId", json()).is_string() || !c.value("SecretKey", json()).is_string())
    throw StorageException("The identity service sent no credentials");
  TemporaryCredentials fresh;
  fresh.credentials.accessKeyId = QByteArray::fromStdString(c["AccessKeyId"].get<std::string>());
  fresh.credentials.secretAccessKey = QByteArray::fromStdString(c["SecretKey"].get<std::string>());
  fresh.credentials.sessionToken = QByteArray::fromStdString(c.value("SessionToken", std::string()));
  const json expiry = c.value("Expiration", json());
  // Seconds since the epoch, possibly with a fraction, which is cut off. Without a number, one
  // hour is counted from before the calls.
  fresh.expiration =
      expiry.is_number() ? QDateTime::fromSecsSinceEpoch(qint64(expiry.get<double>()), Qt::UTC) : now.addSecs(3600);
  // Stored only after the answer passed the checks, so a failed renewal leaves the earlier entry
  // in place.
  cached_ = fresh;
  const SigV4Credentials result = fresh.credentials;
  co_return result;
}

}  // namespace korvella::bl
