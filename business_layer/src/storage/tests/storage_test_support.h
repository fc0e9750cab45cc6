// The storage tests' world: the fake storage on loopback, the client's
// object storage and CDN address pointed at it, caches under a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <memory>

#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/object_storage.h"
#include "tools/fake_service/routes_storage.h"
#include "tools/testing/await.h"

namespace korvella::bl::testing {

inline constexpr const char* kBucket = "korvella-test";

// Points the client's object storage and CDN address at the fake storage listening on `url`.
inline std::shared_ptr<S3ObjectStorage> useFakeObjectStorage(const QUrl& url) {
  S3StorageSettings s;
  s.endpoint = url;
  s.identityEndpoint = QUrl(url.toString() + "/");
  s.identityPoolId = "fake-region:pool";
  s.bucket = kBucket;
  s.region = "fake-region";
  auto storage = std::make_shared<S3ObjectStorage>(s);
  setObjectStorage(storage);
  FileUploader::setCdnUrl(url.toString() + "/" + kBucket + "/public/");
  return storage;
}

class StorageWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(fake.start());
    CacheStore::setRoot(dir.filePath("cache"));
    resetCachersForTesting();
    storage = useFakeObjectStorage(fake.url());
  }
  void TearDown() override {
    setObjectStorage(nullptr);
    resetCachersForTesting();
    FileUploader::setCdnUrl({});
  }

  static void signIn(const std::string& userId) {
    auto user = std::make_shared<api::LoggedInUser>();
    user->userId = userId;
    loggedInUser().setValue(LoggedInUserValue{user});
  }

  // The key the fake stored for a public address.
  static QString storedPath(const QUrl& address) { return address.path().mid(1); }

  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QByteArray imageBytes(const char* format, int w = 40, int h = 30) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(QStringLiteral("tmp-image.") + format);
    EXPECT_TRUE(image.save(path, format));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

  QTemporaryDir dir;
  fake::FakeStorage fake;
  std::shared_ptr<S3ObjectStorage> storage;
};

}  // namespace korvella::bl::testing
