// The translation switch against the real channel preferences and the loopback service: alone a flip is sent at
// once, in a form it only gives the form its next value and sends nothing.
#include <QtTest/QSignalSpy>

#include "app/components/lists/src/translation_switch.h"
#include "business_layer/src/providers/preferences/tests/prefs_test_support.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"

namespace korvella::components {
namespace {

using bl::testing::PrefsTest;

class TranslationSwitchTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    addChannel("c1", "g1");
    provider::Container::setRoot(container.get());
  }
  void TearDown() override {
    provider::Container::setRoot(nullptr);
    PrefsTest::TearDown();
  }
  bool stored() { return container->read(bl::userChannelPrefsProvider("c1")).translate.autoTranslate; }
  // Waits for the send a flip started.
  void awaitPatches(size_t n) {
    for (int i = 0; i < 400 && patches().size() < n; ++i) settle();
  }
};

TEST_F(TranslationSwitchTest, AloneEachFlipIsSavedAtOnce) {
  TranslationSwitch sw;
  sw.setChannelId("c1");
  EXPECT_FALSE(sw.value());
  sw.flip(true);
  EXPECT_TRUE(sw.value());
  EXPECT_TRUE(stored());
  awaitPatches(1);
  ASSERT_EQ(patches().size(), 1u);
  EXPECT_EQ(patches().back()["communities"]["g1"]["channel_override"]["c1"]["translate"]["auto"], true);
  sw.flip(false);
  awaitPatches(2);
  ASSERT_EQ(patches().size(), 2u);
  EXPECT_EQ(patches().back()["communities"]["g1"]["channel_override"]["c1"]["translate"]["auto"], false);
  EXPECT_FALSE(stored());
}

TEST_F(TranslationSwitchTest, RefusedFlipFallsBackToTheStoredValue) {
  fx.answer("UserApi.updateUserPref", fake::Answer::fail(1001, "refused"));
  TranslationSwitch sw;
  sw.setChannelId("c1");
  sw.flip(true);
  awaitPatches(1);
  settle();
  EXPECT_FALSE(stored());
  EXPECT_FALSE(sw.value());
}

TEST_F(TranslationSwitchTest, InAFormTheFlipOnlyMakesTheFormValue) {
  // A language chosen earlier survives the form's value.
  models::UserChannelPrefs prefs;
  prefs.translate = models::TranslationPrefs{false, models::TranslationLang::english};
  container->notifier(bl::userChannelPrefsProvider("c1")).set(prefs);
  TranslationSwitch sw;
  sw.setChannelId("c1");
  const QVariantMap first = sw.withAuto(QVariant(), true);
  EXPECT_EQ(first.value("auto").toBool(), true);
  EXPECT_TRUE(first.contains("lang"));
  const QVariantMap second = sw.withAuto(first, false);
  EXPECT_EQ(second.value("auto").toBool(), false);
  EXPECT_EQ(second.value("lang"), first.value("lang"));
  settle();
  EXPECT_TRUE(patches().empty());
  EXPECT_FALSE(stored());
  EXPECT_FALSE(sw.value());
}

}  // namespace
}  // namespace korvella::components
