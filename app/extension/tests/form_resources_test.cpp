// Form pictures uploaded to the fake storage on loopback through the real object-storage client.
#include <gtest/gtest.h>

#include <QtCore/QUrl>

#include "app/extension/form_resources.h"
#include "business_layer/src/storage/tests/storage_test_support.h"

namespace {

using korvella::components::FormResourceValue;
using namespace korvella::extension;

// The base fixture supplies the fake storage, the sign-in and the helpers that write pictures and
// find stored objects.
class FormResources : public korvella::bl::testing::StorageWorld {};

// Keeps the value's own metatype, by which processFormResources tells pictures from plain values.
QVariant resource(FormResourceValue v) { return QVariant::fromValue(v); }

// With nothing to upload, each value is appended as the loop meets it, so the output can be
// checked by position.
TEST_F(FormResources, NetworkPicturesAndPlainValuesPassWithoutUploads) {
  QStringList started;
  const FormValues in = {{"name", QString("Hikers")},
                         {"icon", resource(FormResourceValue::network("https://x/i.png"))},
                         {"open", true},
                         {"banner", resource(FormResourceValue::none())}};
  const auto out = korvella::testing::await(processFormResources(in, [&](const QString& key) { started << key; }));
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], (std::pair<QString, QVariant>("name", QString("Hikers"))));
  EXPECT_EQ(out[1], (std::pair<QString, QVariant>("icon", QString("https://x/i.png"))));
  EXPECT_EQ(out[2].second, QVariant(true));
  // An empty picture comes back as the same FormResourceValue, whereas uploadFormResource answers
  // an empty text for it.
  EXPECT_TRUE(out[3].second.value<FormResourceValue>().isNone());
  EXPECT_TRUE(started.isEmpty());
  EXPECT_TRUE(fake.objects().empty());
}

TEST_F(FormResources, TwoLocalPicturesUploadTogetherIntoTheIconFolder) {
  signIn("1001");
  const QString a = write("a.png", imageBytes("png"));
  const QString b = write("b.png", imageBytes("png", 20, 20));
  fake.setThrottle(16 * 1024);  // both are under way before either ends
  QStringList started;
  const FormValues in = {{"name", QString("Hikers")},
                         {"icon", resource(FormResourceValue::local(a))},
                         {"banner", resource(FormResourceValue::local(b))}};
  const auto out = korvella::testing::await(processFormResources(in, [&](const QString& key) { started << key; }));
  // The callback runs inside the loop over the form, before each upload starts, so its order is
  // the form's whatever upload ends first.
  EXPECT_EQ(started, (QStringList{"icon", "banner"}));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].first, "name");
  // Uploaded keys are appended as their uploads end, so the two are sorted before the comparison;
  // only the plain value has a fixed place, at index 0.
  QStringList uploadedKeys{out[1].first, out[2].first};
  uploadedKeys.sort();
  EXPECT_EQ(uploadedKeys, (QStringList{"banner", "icon"}));
  for (int i = 1; i <= 2; ++i) {
    const QUrl address(out[i].second.toString());
    EXPECT_TRUE(storedPath(address).contains("/icons/") || storedPath(address).contains("icon"))
        << address.toString().toStdString();
    // Looks the returned address up in the fake storage, which proves that it leads to a stored
    // object with content.
    EXPECT_FALSE(fake.object(storedPath(address)).isEmpty()) << address.toString().toStdString();
  }
  // Exactly one object per picture: neither upload overwrote the other or ran twice.
  EXPECT_EQ(fake.objects().size(), 2u);
}

TEST_F(FormResources, AFailedUploadEndsTheCallWithItsError) {
  signIn("1001");
  const QString a = write("a.png", imageBytes("png"));
  fake.setFailingKeys(".png");
  const FormValues in = {{"icon", resource(FormResourceValue::local(a))}};
  // The error is caught inside the upload's coroutine and rethrown by processFormResources. The
  // empty callback is allowed, as it is tested before it is called.
  EXPECT_ANY_THROW(korvella::testing::await(processFormResources(in, {})));
}

TEST_F(FormResources, SingleValuesUploadOrAnswerTheirAddress) {
  signIn("1001");
  const QString a = write("a.png", imageBytes("png"));
  using korvella::bl::UploadPath;
  // Network and empty values return before an uploader is chosen, so neither of these calls
  // touches the storage.
  EXPECT_EQ(
      korvella::testing::await(uploadFormResource(FormResourceValue::network("https://x/y.png"), UploadPath::icon)),
      "https://x/y.png");
  EXPECT_EQ(korvella::testing::await(uploadFormResource(FormResourceValue::none(), UploadPath::icon)), "");
  // The caller picks the folder here, while processFormResources uses the icon folder for every
  // picture.
  const QString address = korvella::testing::await(uploadFormResource(FormResourceValue::local(a), UploadPath::banner));
  EXPECT_FALSE(fake.object(storedPath(QUrl(address))).isEmpty());
}

}  // namespace
