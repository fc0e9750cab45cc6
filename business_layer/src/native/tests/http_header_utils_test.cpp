/*
 * Checks the headers that identify the client, first as values and then on requests sent to a fake
 * service. FakeDevice supplies the machine facts, and setDeviceInfoSource puts it in place of the
 * system's source. Device id, model and client properties are derived from that source, while the
 * locale comes from a separate global setting. Both fixtures load preferences from a temporary
 * folder before anything is read, and restore the system source afterwards.
 */
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

#include "business_layer/src/utils/http_header_utils.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/preferences.h"
#include "data_access_layer/src/http/tests/http_test_support.h"
#include "tools/testing/await.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using Json = HttpHeaderUtils::Json;

// Holds device facts a test can change or remove, and counts how often the machine id is asked
// for.
struct FakeDevice {
  std::optional<QByteArray> machineId = QByteArray("4f1c2a8e9b3d4e6f8a0b1c2d3e4f5a6b");
  std::optional<QString> product = QString("ThinkBook 14");
  QString host = "desk-7";
  int machineIdReads = 0;

  // The callbacks capture this, so the FakeDevice must outlive its use as the source. They read
  // the fields when called, so a later change to a field is seen by the next read.
  DeviceInfoSource source() {
    return {[this] {
              ++machineIdReads;
              return machineId;
            },
            [this] { return product; }, [this] { return host; }};
  }
};

class Headers : public ::testing::Test {
 protected:
  void SetUp() override {
    // A machine without an id gets one kept in the preferences, so these must point at the
    // temporary folder before any device id is requested.
    dal::Preferences::loadFrom(prefsDir.filePath("preferences.json"));
    setDeviceInfoSource(device.source());
    dal::setLocaleName("en_US");
  }
  void TearDown() override { setDeviceInfoSource(DeviceInfoSource::system()); }

  // Reverses the header encoding: the string is Base64 over JSON text, so it is decoded and then
  // parsed.
  static Json decodedProperties(bool withName) {
    const QString text = run([=] { return HttpHeaderUtils::superPropertiesString(withName); });
    return Json::parse(QByteArray::fromBase64(text.toLatin1()).toStdString());
  }
  // Returns the keys in iteration order. The expected list is not alphabetical, so the comparison
  // also requires Json to keep insertion order.
  static std::vector<std::string> keys(const Json& j) {
    std::vector<std::string> out;
    for (const auto& [k, v] : j.items()) out.push_back(k);
    return out;
  }

  QTemporaryDir prefsDir;
  FakeDevice device;
};

TEST_F(Headers, ClientPropertiesHaveFiveKeysInOrderAndSixWithTheDeviceName) {
  const Json five = decodedProperties(false);
  EXPECT_EQ(keys(five), (std::vector<std::string>{"os", "version", "build_number", "device_id", "device_model"}));
  EXPECT_EQ(five["os"], "windows");
  EXPECT_EQ(five["version"], HttpHeaderUtils::appVersion().toStdString());
  EXPECT_EQ(five["build_number"], HttpHeaderUtils::buildNumber().toStdString());
  EXPECT_EQ(five["device_model"], "ThinkBook 14 (desk-7)");
  const Json six = decodedProperties(true);
  EXPECT_EQ(keys(six).size(), 6u);
  EXPECT_EQ(six["device_name"], "desk-7");
}

TEST_F(Headers, DeviceIdIsReadOnceAndNeverTheRawMachineId) {
  const QString first = run([] { return getDeviceId(); });
  const QString second = run([] { return getDeviceId(); });
  EXPECT_EQ(first, second);
  // Two requests cause one read, so the derived id is remembered after the first.
  EXPECT_EQ(device.machineIdReads, 1);
  // The result has 64 characters while the raw id has 32, and the next check makes sure the raw id
  // is not embedded in it.
  EXPECT_EQ(first.size(), 64);
  EXPECT_FALSE(first.contains(QString::fromLatin1(*device.machineId)));
  // Stable for the machine, different for another.
  FakeDevice other;
  other.machineId = QByteArray("00000000000000000000000000000001");
  // Setting a source drops the remembered id, even when it is the same device. The equal result
  // below is therefore derived anew.
  setDeviceInfoSource(device.source());
  EXPECT_EQ(run([] { return getDeviceId(); }), first);
  setDeviceInfoSource(other.source());
  EXPECT_NE(run([] { return getDeviceId(); }), first);
}

TEST_F(Headers, MachineWithoutIdKeepsAGeneratedOneInThePreferences) {
  device.machineId.reset();
  setDeviceInfoSource(device.source());
  const QString id = run([] { return getDeviceId(); });
  // Without a machine id the result is a valid UUID instead of the 64-character form.
  EXPECT_FALSE(QUuid::fromString(id).isNull());
  setDeviceInfoSource(device.source());  // a new process reads the same preferences
  EXPECT_EQ(run([] { return getDeviceId(); }), id);
}

TEST_F(Headers, ModelFallsBackToLinuxAndCarriesNoControlCharacters) {
  device.product.reset();
  // A line break in a header value would end that header and let the rest be read as another one.
  // The expected model shows the pair "\r\n" turned into a single space.
  device.host = "evil\r\nX-Injected: 1";
  setDeviceInfoSource(device.source());
  const QString model = run([] { return getDeviceModel(); });
  EXPECT_EQ(model, "Linux (evil X-Injected: 1)");
  EXPECT_EQ(run([] { return HttpHeaderUtils::userAgent(); }), "Korvella/" + HttpHeaderUtils::appVersion() +
                                                                  " (linux; Build/" + HttpHeaderUtils::buildNumber() +
                                                                  "; Model/Linux (evil X-Injected: 1))");
}

TEST_F(Headers, HeadersAreNewEachTimeSoALocaleChangeShowsNextTime) {
  // This map is kept across the locale change to show that headers already built stay as they
  // were, while the next call picks up zh_CN.
  const dal::HeaderMap first = run([] { return HttpHeaderUtils::headers(); });
  ASSERT_EQ(first.size(), 3);
  EXPECT_EQ(first[0], (QPair<QByteArray, QByteArray>{"X-Locale", "en_US"}));
  EXPECT_EQ(first[1].first, "X-Client-Properties");
  EXPECT_EQ(first[2].first, "User-Agent");
  dal::setLocaleName("zh_CN");
  EXPECT_EQ(dal::headerValue(first, "X-Locale"), "en_US");
  EXPECT_EQ(dal::headerValue(run([] { return HttpHeaderUtils::headers(); }), "X-Locale"), "zh_CN");
}

// The headers reach the service through the clients the start-up builds with them.
class HeadersOnTheWire : public dal::testing::TransportTest {
 protected:
  void SetUp() override {
    dal::Preferences::loadFrom(prefsDir.filePath("preferences.json"));
    setDeviceInfoSource(device.source());
    dal::setLocaleName("hi_IN");
    // The headers must be ready before the base SetUp runs, since the clients are built with them
    // there.
    commonHeaders = run([] { return HttpHeaderUtils::headers(); });
    TransportTest::SetUp();
  }
  void TearDown() override {
    TransportTest::TearDown();
    setDeviceInfoSource(DeviceInfoSource::system());
  }
  QTemporaryDir prefsDir;
  FakeDevice device;
};

TEST_F(HeadersOnTheWire, EveryRequestOfTheMainClientCarriesThem) {
  service.route("GET", "/v1/ping", fake::Answer::ok());
  run([&]() -> QCoro::Task<int> {
    co_await dal::dio()->get("/v1/ping");
    co_return 0;
  });
  const auto requests = service.requests();
  ASSERT_FALSE(requests.empty());
  // The last request is taken, so earlier traffic of the fixture would not disturb the checks.
  const auto& r = requests.back();
  EXPECT_EQ(r.header("X-Locale"), "hi_IN");
  EXPECT_EQ(r.header("X-Client-Properties"), dal::headerValue(commonHeaders, "X-Client-Properties"));
  EXPECT_TRUE(r.header("User-Agent").startsWith("Korvella/"));
}

}  // namespace
}  // namespace korvella::bl
