// Translations of messages over the loopback service and the real
// translation table: stored ones, automatic ones, the user's requests.
#include "business_layer/src/providers/im/channel/translation.h"

#include <atomic>

#include <QtCore/QLocale>
#include <QtCore/QThread>

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "data_access_layer/src/database/dao/translation_dao.h"

namespace korvella::bl {
namespace translation_test {

using korvella::testing::await;
using korvella::testing::run;
using models::TranslationLang;
using testing::ImTest;
using testing::settle;

// Compared character by character with the serialized text, so a change to the tag in the
// translation code must be repeated here.
const QString kOpen = QStringLiteral(R"(<p translate="no" korvella>)");
QString wrapped(const QString& s) { return kOpen + s + QStringLiteral("</p>"); }

// Keys of one long text share it; a text of the same length that differs late is another key.
TEST(TranslationKeyTextTest, EqualLongTextsShareOneStringAndOthersStayApart) {
  // The two texts differ only in the last of 20000 characters, so a comparison of length or of a
  // leading part would merge them. Comparing the addresses of str() shows that equal texts share
  // one string, not just equal contents.
  const std::string text(20000, 'a');
  std::string late = text;
  late.back() = 'b';
  const KeyText first = KeyText::of(text), again = KeyText::of(text), other = KeyText::of(late);
  EXPECT_EQ(&first.str(), &again.str());
  EXPECT_EQ(other.str(), late);
  EXPECT_NE(first, other);
  EXPECT_LT(first, other);
  EXPECT_EQ((TranslationKey{"1", 2, KeyText::of(text)}), (TranslationKey{"1", 2, std::string(text)}));
  EXPECT_EQ(KeyText::of("short").str(), "short");
}

TEST(TranslationWrapTest, ProtectedPartsAreWrapped) {
  struct Case {
    QString text, sent;
  };
  // The first two cases mark the length limit for a user mention: nine digits are wrapped, eight
  // are sent as plain text. Text around a protected part stays outside the tag.
  const Case cases[] = {
      {QStringLiteral("hi @{!123456789}"), QStringLiteral("hi ") + wrapped(QStringLiteral("@{!123456789}"))},
      {QStringLiteral("hi @{!12345678}"), QStringLiteral("hi @{!12345678}")},
      {QStringLiteral("@{&123456789012}"), wrapped(QStringLiteral("@{&123456789012}"))},
      {QStringLiteral("go ${#987654321}"), QStringLiteral("go ") + wrapped(QStringLiteral("${#987654321}"))},
      {QStringLiteral("[smile_2] ok"), wrapped(QStringLiteral("[smile_2]")) + QStringLiteral(" ok")},
      {QStringLiteral("see https://a.example/x"),
       QStringLiteral("see ") + wrapped(QStringLiteral("https://a.example/x"))},
      {QStringLiteral("plain words"), QStringLiteral("plain words")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Translation::_serialize(c.text), c.sent) << c.text.toStdString();
    // The round trip must give back the original text, also where nothing was wrapped.
    EXPECT_EQ(Translation::_deserialize(Translation::_serialize(c.text)), c.text) << c.text.toStdString();
  }
}

TEST(TranslationWrapTest, UnwrappingKeepsTheEnclosedTextOnOneLineOnly) {
  // Two wrapped parts in one line are undone separately, and an empty one leaves nothing behind:
  // "a", " b " and "" give "a b ".
  EXPECT_EQ(Translation::_deserialize(wrapped("a") + " b " + wrapped("")), QStringLiteral("a b "));
  const QString spanning = wrapped(QStringLiteral("a\nb"));
  EXPECT_EQ(Translation::_deserialize(spanning), spanning);
}

// The tests share message id 77: key() builds the provider key for it and row() reads its stored
// translation. settled() listens and waits until the build, the stored lookup and a possible
// automatic request are over.
class TranslationTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    // QLocale() yields the current default, which is process-wide. It is put back in TearDown so
    // that a locale set here does not leak into other tests.
    previousLocale = QLocale();
  }
  void TearDown() override {
    QLocale::setDefault(previousLocale);
    ImTest::TearDown();
  }
  // Replaces the whole preferences record of the channel in the current container, so it has to be
  // called again after a new container is pushed.
  void autoTranslate(bool on, std::optional<TranslationLang> lang = std::nullopt) {
    models::UserChannelPrefs prefs;
    prefs.translate.autoTranslate = on;
    prefs.translate.lang = lang;
    container().notifier(userChannelPrefsProvider(kChannel)).set(prefs);
  }
  // The text contains a mention, so a request carries the wrapped form while the shown translation
  // must be free of tags.
  TranslationKey key(bool autoRequest = true) {
    return TranslationKey{kChannel, 77, "hello @{!123456789}", autoRequest};
  }
  std::optional<std::string> settled(const TranslationKey& k) {
    auto& c = container();
    // The subscription is kept in subs so that the provider stays listened to after this returns.
    // The callback logs each change as "loading", the text or "none".
    subs.push_back(c.listen(translationProvider(k), [this](const auto*, const auto& next) {
      states.push_back(next.isLoading() ? std::string("loading") : next.value().value_or("none"));
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.read(translationProvider(k)).isLoading(); }, 10000));
    // The build shows none before its stored lookup ends: a read queued behind that lookup waits it out.
    row();
    // The finished lookup may have started an automatic request and put the state back to loading,
    // hence the second wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.read(translationProvider(k)).isLoading(); }, 10000));
    settle();
    return c.read(translationProvider(k)).value();
  }
  std::optional<db::TranslateMessageEntity> row() {
    return run([] { return db::currentDatabase().translationDao().getTranslation(77); });
  }
  std::vector<fake::Request> asked() { return requestsTo(QStringLiteral("/v1/messages/translate")); }

  static constexpr const char* kChannel = "9001";
  QLocale previousLocale;
  std::vector<provider::Subscription> subs;
  std::vector<std::string> states;
};

TEST_F(TranslationTest, AStoredTranslationShowsWithoutARequest) {
  db::TranslateMessagesCompanion stored;
  stored.messageId = 77;
  stored.channelId = std::string(kChannel);
  stored.content = std::string("bonjour");
  stored.translate = std::string("fr");
  // Stored before the provider is first built, so its lookup finds the row.
  run([stored] { return db::currentDatabase().translationDao().updateTranslateMessage(stored); });
  EXPECT_EQ(settled(key()), "bonjour");
  EXPECT_TRUE(asked().empty());
}

TEST_F(TranslationTest, NoAutomaticRequestForOwnMessagesOrWithTheSwitchOff) {
  // No preferences are set yet, so the key allows an automatic request but the channel does not
  // ask for one.
  EXPECT_EQ(settled(key(true)), std::nullopt);
  EXPECT_TRUE(asked().empty());
  // Switching on rightly translates a message still shown: the own message is checked in a container of its own.
  subs.clear();
  containers.push_back(std::make_unique<provider::Container>());
  autoTranslate(true);
  // The reverse case: the switch is on, but the key rules out an automatic request.
  EXPECT_EQ(settled(key(false)), std::nullopt);
  EXPECT_TRUE(asked().empty());
}

TEST_F(TranslationTest, TheAutomaticLanguageComesFromTheChannelElseTheLocaleElseEnglish) {
  struct Case {
    const char* locale;
    std::optional<TranslationLang> channelLang;
    const char* target;
  };
  // Hindi is taken from the locale, Portuguese falls back to English, and the channel's French
  // wins over a Hindi locale.
  const Case cases[] = {
      {"hi_IN", std::nullopt, "hi"}, {"pt_BR", std::nullopt, "en"}, {"hi_IN", TranslationLang::french, "fr"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    // A row left by the previous case would be shown without a request. The new container forces a
    // fresh build, and the cleared log makes the count of one hold for this case alone.
    run([] { return db::currentDatabase().translationDao().deleteTranslateMessagesById(77); });
    subs.clear();
    containers.push_back(std::make_unique<provider::Container>());
    fx.clearLog();
    autoTranslate(true, c.channelLang);
    // The fake service answers with the target in brackets before the text, so the result shows
    // which language was asked for.
    EXPECT_EQ(settled(key()), "[" + std::string(c.target) + "] hello @{!123456789}");
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].json()["target"], c.target);
    EXPECT_EQ(asked()[0].json()["content"], "hello " + wrapped("@{!123456789}").toStdString());
    // The row is written apart from the shown state. Waiting for it also keeps this write from
    // landing after the next case has deleted the row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return row() && row()->translate == c.target; }, 10000));
  }
}

TEST_F(TranslationTest, AnEncryptedConversationIsNeverSentOnItsOwn) {
  models::DmChannelStruct dm;
  dm.channelId = kChannel;
  dm.type = models::ChannelType::crypto;
  // Every channel id now resolves to an encrypted direct conversation. The switch and the key
  // would both allow a request, so only the channel type holds it back.
  storeLinks().dmChannelOf = [dm](const std::string&) { return std::optional(dm); };
  autoTranslate(true);
  EXPECT_EQ(settled(key()), std::nullopt);
  EXPECT_TRUE(asked().empty());
}

TEST_F(TranslationTest, TranslatingTwiceShowsLoadingEachTimeAndEndsWithTheLatest) {
  const auto k = key(false);
  settled(k);
  // Drops the states of the first build, so the list below holds only what the two requests cause.
  states.clear();
  auto& notifier = container().notifier(translationProvider(k));
  await(notifier.translateTo(TranslationLang::chinese));
  await(notifier.translateTo(TranslationLang::hindi));
  settle();
  EXPECT_EQ(states,
            (std::vector<std::string>{"loading", "[zh] hello @{!123456789}", "loading", "[hi] hello @{!123456789}"}));

  // Overlapping: the earlier answer, arriving first, is not the one shown.
  fx.fakeOf(fake::Host::main).holdAnswers(true);
  // Both requests are in flight before either is answered: the wait for two held answers makes
  // sure of the overlap before they are released.
  auto first = notifier.translateTo(TranslationLang::french);
  auto second = notifier.translateTo(TranslationLang::english);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fx.fakeOf(fake::Host::main).heldAnswers() == 2; }, 10000));
  fx.fakeOf(fake::Host::main).holdAnswers(false);
  await(std::move(first));
  await(std::move(second));
  EXPECT_EQ(container().read(translationProvider(k)).value(), "[en] hello @{!123456789}");

  // The English translation is on show at this point; a refused request replaces it with none
  // instead of keeping it.
  fx.answer("MessageApi.translateMessage", fake::Answer::fail(1000, QStringLiteral("busy")));
  await(notifier.translateTo(TranslationLang::english));
  EXPECT_EQ(container().read(translationProvider(k)).value(), std::nullopt) << "a failure ends at none";
}

// The stored lookup of the first build may end after the user asked for a translation: it must not undo it.
TEST_F(TranslationTest, AStoredLookupEndingLateLeavesTheAskedTranslation) {
  std::atomic<bool> release{false};
  // Occupies the database so that the lookup queued by the listen below cannot finish. The lambda
  // holds release by reference and loops until it is set, so release must be set before the
  // blocker is awaited.
  auto blocker = db::currentDatabase().sql().run([&release](db::Connection&) {
    while (!release) QThread::msleep(5);
    return 0;
  });
  const auto k = key(false);
  auto& c = container();
  subs.push_back(c.listen(translationProvider(k), [](const auto*, const auto&) {}));
  // Completes while the database is still blocked: showing the answer does not wait for the row to
  // be stored.
  await(c.notifier(translationProvider(k)).translateTo(TranslationLang::chinese));
  ASSERT_EQ(c.read(translationProvider(k)).value(), "[zh] hello @{!123456789}");
  release = true;
  await(std::move(blocker));
  // The row becomes readable only after the blocker has ended. The settle() then gives the late
  // lookup its chance to overwrite the state before the final check.
  ASSERT_TRUE(QTest::qWaitFor([&] { return row().has_value(); }, 10000));
  settle();
  EXPECT_EQ(c.read(translationProvider(k)).value(), "[zh] hello @{!123456789}");
}

TEST_F(TranslationTest, UntranslateForgetsTheStoredRow) {
  const auto k = key(false);
  settled(k);
  await(container().notifier(translationProvider(k)).translateTo(TranslationLang::hindi));
  // The write must be done first, otherwise there would be nothing to delete and the row could
  // appear after untranslate().
  ASSERT_TRUE(QTest::qWaitFor([&] { return row().has_value(); }, 10000));
  await(container().notifier(translationProvider(k)).untranslate());
  EXPECT_EQ(container().read(translationProvider(k)).value(), std::nullopt);
  EXPECT_FALSE(row());
  // Forces a new build with a new stored lookup. A surviving row would bring the Hindi text back.
  container().invalidate(translationProvider(k));
  EXPECT_EQ(settled(k), std::nullopt);
}

TEST_F(TranslationTest, ALateAnswerAfterDisposalOnlyStoresTheRow) {
  const auto k = key(false);
  settled(k);
  // The answer is held so that the provider can be disposed of while its request is still open.
  fx.fakeOf(fake::Host::main).holdAnswers(true);
  auto pending = container().notifier(translationProvider(k)).translateTo(TranslationLang::hindi);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fx.fakeOf(fake::Host::main).heldAnswers() == 1; }, 10000));
  // Dropping the listeners comes first, then the exit event for the channel; the wait below lets
  // the disposal happen.
  subs.clear();
  GlobalEvents::instance().fire(GlobalEventExitChannel{.channelId = kChannel});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        settle(1);
        return !container().exists(translationProvider(k));
      },
      10000));
  fx.fakeOf(fake::Host::main).holdAnswers(false);
  // The pending call must still complete without its provider, and its answer must not bring the
  // provider back. The translation is kept in the table for the next time the message is shown.
  await(std::move(pending));
  EXPECT_FALSE(container().exists(translationProvider(k)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return row() && row()->translate == "hi"; }, 10000));
}

}  // namespace translation_test
}  // namespace korvella::bl
