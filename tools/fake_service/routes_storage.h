// The object-storage side of the fake service: a plain HTTP/1.1 server on a
// free loopback port that keeps PUT bodies by key and serves them back, with
// an optional throttle on how fast it reads request bodies, and the two
// identity calls that hand out temporary credentials.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <memory>

namespace korvella::fake {

struct StoredObject {
  QByteArray bytes;
  QMap<QByteArray, QByteArray> headers;  // of the PUT, names lower-cased
};

class FakeStorage : public QObject {
  Q_OBJECT
 public:
  // The credentials the identity call hands out; uploads signed with another
  // access key are refused with 403.
  static constexpr const char* kAccessKeyId = "ASIAFAKESTORAGE00001";
  static constexpr const char* kSecretKey = "fake-storage-secret-key";
  static constexpr const char* kSessionToken = "fake-session-token";

  explicit FakeStorage(QObject* parent = nullptr);
  ~FakeStorage() override;

  bool start();
  quint16 port() const;
  QUrl url() const;  // "http://127.0.0.1:port"

  // At most `bytesPerTick` body bytes read every 10 ms; 0 reads at full speed.
  void setThrottle(qint64 bytesPerTick);
  // PUTs of keys containing `fragment` answer 500; empty turns this off.
  void setFailingKeys(const QString& fragment);
  // GETs of keys containing `fragment` get no answer until `releaseHeld`; empty turns this off.
  void setHeldKeys(const QString& fragment);
  // Answers the held GETs, in the order they came.
  void releaseHeld();
  int heldCount() const;
  // While on, PUTs are read in full and then get no answer until released.
  void setHoldPuts(bool hold);
  // Answers the first `count` held PUTs (all when negative), in the order they came.
  void releaseHeldPuts(int count = -1);
  int heldPutCount() const;

  // Keeps an object as a PUT would, served back with `contentType`.
  void put(const QString& key, const QByteArray& bytes, const QByteArray& contentType);
  // Keys are request paths without the leading "/" ("bucket/public/a.png").
  QMap<QString, StoredObject> objects() const;
  bool contains(const QString& path) const;
  QByteArray object(const QString& path) const;
  int putCount() const;
  // The keys of the PUTs in the order they began.
  QStringList putOrder() const;
  // PUTs whose connection closed before their body arrived in full.
  int abortedPuts() const;
  int identityCalls() const;
  // GETs of one key ("bucket/public/a.m4a") since the last clear.
  int getCount(const QString& path) const;
  void clear();

 signals:
  void putStarted(const QString& path);
  void putAborted(const QString& path);

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace korvella::fake
