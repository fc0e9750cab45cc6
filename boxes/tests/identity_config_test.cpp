// The built-in identity and storage configuration.
#include <gtest/gtest.h>

#include "boxes/src/identity_config.h"
#include "tools/testing/await.h"
#include "tools/testing/log_capture.h"

namespace korvella::identity {
namespace {

TEST(IdentityConfigTest, BuiltInDocumentParsesAndGrantsGuestsReadOnly) {
  auto c = IdentityConfig::parse(identityConfigurationDocument());
  EXPECT_EQ(c.userPoolId, "ap-south-1_Rm4PqZw8K");
  EXPECT_EQ(c.identityPoolId, "ap-south-1:6c1f2a9e-3d70-4b58-9e2c-15fa7b0d3c84");
  EXPECT_EQ(c.passwordMinLength, 8);
  EXPECT_TRUE(c.unauthenticatedIdentitiesEnabled);
  // The second argument is true for a guest. Under images/ a guest gets only get, while a
  // signed-in user below also gets list and write on attachments/.
  EXPECT_EQ(c.rightsFor("images/a.png", true), std::set<std::string>{"get"});
  EXPECT_EQ(c.rightsFor("attachments/x/y.pdf", false), (std::set<std::string>{"get", "list", "write"}));
  EXPECT_TRUE(c.rightsFor("private/a.png", false).empty());
  // The folder name has to match as a whole: imagesX begins with images but gets no rights.
  EXPECT_TRUE(c.rightsFor("imagesX/a.png", true).empty());
}

TEST(IdentityConfigTest, MalformedDocumentsNameTheBadKey) {
  Json doc = identityConfigurationDocument();
  doc["auth"].erase("user_pool_id");
  try {
    IdentityConfig::parse(doc);
    // Reached only when parse accepts the document without throwing.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("auth.user_pool_id"), std::string::npos);
  }
  // Starts from an intact copy, so that the version alone causes the second failure.
  doc = identityConfigurationDocument();
  doc["version"] = "2.0";
  EXPECT_THROW(IdentityConfig::parse(doc), std::invalid_argument);
}

TEST(IdentityConfigTest, SecondConfigurationIsLoggedAndStartUpGoesOn) {
  auto& client = IdentityClient::instance();
  // The client is one object for the whole process and may already be configured, which would make
  // the first call below fail.
  client.resetForTests();
  korvella::testing::LogCapture logs;
  korvella::testing::await(configureIdentityServices());
  EXPECT_TRUE(client.isConfigured());
  EXPECT_TRUE(logs.contains("Identity and storage client configured"));
  // The await must also return normally: an exception escaping here would end the test.
  korvella::testing::await(configureIdentityServices());
  EXPECT_TRUE(logs.contains("configuration failed"));
}

}  // namespace
}  // namespace korvella::identity
