/*
 * Exercises the bridge to the native library: loading it once, refusing calls made too early, and
 * encoding arguments and results. The first tests use builds with normal or deliberately different
 * behaviour and look at the state NativeLib is left in. The EchoBuild tests load a build that
 * hands the argument buffer back, so they control the outcome byte and the payload the decoder
 * sees. Synchronous calls throw directly, while failures of asynchronous ones are collected by
 * awaiting them.
 */
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <cstring>

#include "business_layer/src/native/crypto_engine.h"
#include "business_layer/src/native/media_compressor.h"
#include "business_layer/src/native/native_lib.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "tools/testing/await.h"

namespace korvella::native {
namespace {

using korvella::testing::failure;
using korvella::testing::run;
using testing::initWith;
using testing::useBuild;

// Gives the four bytes of the value in the byte order of the machine, as the length prefixes in
// the echoed buffers are compared.
QByteArray i32(int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }

TEST(NativeLib, InitLoadsTheLibraryAndRunsInitialise) {
  initWith("KORVELLA_NATIVE_LIB_DIR");
  EXPECT_TRUE(NativeLib::instance().initialised());
  // Initialisation itself makes one library call, so the counter stands at 1 before any cipher is
  // used.
  EXPECT_EQ(NativeLib::instance().api().calls(), 1u);  // the initialise operation
  EXPECT_EQ(CryptoEngine::decryption("k", CryptoEngine::encryption("k", "hi")), "hi");
}

TEST(NativeLib, SecondInitFailsAndTheFirstStateStays) {
  initWith("KORVELLA_NATIVE_LIB_DIR");
  // The address is kept to prove that the refused second call did not replace the API object.
  NativeLibApi* first = &NativeLib::instance().api();
  // Even pointing at another build, the second call is refused before loading anything.
  useBuild("KORVELLA_NATIVE_ECHO_DIR");
  auto error = failure<NativeLibStateError>([] { return NativeLib::instance().init(); });
  ASSERT_TRUE(error);
  EXPECT_NE(std::string(error->what()).find("twice"), std::string::npos);
  EXPECT_EQ(&NativeLib::instance().api(), first);
  // The echo build could not complete this round trip, so success shows that the first library is
  // still the one in use.
  EXPECT_EQ(CryptoEngine::decryption("k", CryptoEngine::encryption("k", "still real")), "still real");
}

TEST(NativeLib, EveryEntryPointBeforeInitFailsWithTheStateError) {
  // The message must tell the caller which step was left out, so its text is checked along with
  // its type.
  auto mentionsInit = [](const std::exception& e) {
    return std::string(e.what()).find("NativeLib.init") != std::string::npos;
  };
  try {
    CryptoEngine::encryption("k", "x");
    ADD_FAILURE();
  } catch (const NativeLibStateError& e) {
    EXPECT_TRUE(mentionsInit(e));
  }
  // The string functions are synchronous and throw at the call. The byte, file and image functions
  // below return tasks, so their failure has to be awaited.
  EXPECT_THROW(CryptoEngine::decryption("k", "x"), NativeLibStateError);
  EXPECT_TRUE(failure<NativeLibStateError>([] { return CryptoEngine::encryptBytes("k", "x"); }));
  EXPECT_TRUE(failure<NativeLibStateError>([] { return CryptoEngine::encryptFile("k", "/a", "/b"); }));
  EXPECT_TRUE(failure<NativeLibStateError>([] { return CryptoEngine::decryptFile("k", "/a", "/b"); }));
  EXPECT_TRUE(failure<NativeLibStateError>([] { return MediaCompressor::compressImage("/a.jpg"); }));
  EXPECT_TRUE(failure<NativeLibStateError>([] { return MediaCompressor::compressImageBytes("x"); }));
}

TEST(NativeLib, OtherContentHashIsRefusedNamingBothNumbersAndLeavesTheStateEmpty) {
  // This build reports the expected content hash with its bits changed by 0x5a5a5a5a, so both
  // numbers are known to the test.
  useBuild("KORVELLA_NATIVE_OTHER_HASH_DIR");
  auto error = failure<NativeLibStateError>([] { return NativeLib::instance().init(); });
  ASSERT_TRUE(error);
  const std::string text = error->what();
  EXPECT_NE(text.find(std::to_string(bridgeContentHash())), std::string::npos) << text;
  EXPECT_NE(text.find(std::to_string(bridgeContentHash() ^ 0x5a5a5a5au)), std::string::npos) << text;
  // A refused library must not be left half installed: initialised() stays false and later calls
  // get the state error.
  EXPECT_FALSE(NativeLib::instance().initialised());
  EXPECT_THROW(CryptoEngine::encryption("k", "x"), NativeLibStateError);
}

TEST(NativeLib, MissingLibraryFailsInit) {
  QTemporaryDir empty;
  // An existing but empty folder, so the search runs normally and finds no library file.
  qputenv("KORVELLA_NATIVE_LIB_DIR", empty.path().toUtf8());
  auto error = failure<std::runtime_error>([] { return NativeLib::instance().init(); });
  ASSERT_TRUE(error);
  EXPECT_NE(std::string(error->what()).find("not found"), std::string::npos);
  EXPECT_FALSE(NativeLib::instance().initialised());
}

TEST(NativeLib, LibraryIsLookedForOnlyInTheProgramFolderAndTheDebugFolder) {
  struct Case {
    bool debug;
    QString dev;
    QStringList expected;
  };
  const QString app = "/opt/korvella";
  // The development folder counts only when debug is on and the path is absolute, and then it
  // comes before the program folder. An empty or relative value is ignored.
  for (const auto& c : {
           Case{false, "/dev/build", {"/opt/korvella/libapp_core_lib.so"}},
           Case{true, "/dev/build", {"/dev/build/libapp_core_lib.so", "/opt/korvella/libapp_core_lib.so"}},
           Case{true, "", {"/opt/korvella/libapp_core_lib.so"}},
           Case{true, "build/lib", {"/opt/korvella/libapp_core_lib.so"}},  // never the working directory
       }) {
    EXPECT_EQ(NativeLib::libraryCandidates(c.debug, app, c.dev), c.expected) << c.debug << " " << c.dev.toStdString();
  }
}

// The echo build returns each argument buffer as the result, so a test can
// read back the encoding and choose the outcome byte.
class EchoBuild : public ::testing::Test {
 protected:
  void SetUp() override { initWith("KORVELLA_NATIVE_ECHO_DIR"); }
  NativeLibApi& api() { return NativeLib::instance().api(); }
  // Decoder that returns whatever follows the outcome byte, unparsed.
  static QByteArray rest(ResultReader& r) { return r.rest(); }
};

TEST_F(EchoBuild, StringCarriesItsUtf8ByteLength) {
  const QString text = QString::fromUtf8("héllo→世界");
  const QByteArray utf8 = text.toUtf8();
  // Guards the test itself: the text has 8 UTF-16 units but 15 UTF-8 bytes, so a prefix counting
  // units would be caught.
  ASSERT_NE(utf8.size(), text.size());
  // The zero written first comes back as the outcome byte for success. What follows it is the
  // encoding under test.
  const QByteArray echoed = api().executeSync(
      NativeTask<QByteArray>{4, [&](ArgWriter& w) { w.raw(QByteArray(1, '\0')).string(text); }, rest});
  EXPECT_EQ(echoed, i32(int32_t(utf8.size())) + utf8);
}

TEST_F(EchoBuild, OptionalsAndBooleansEncodeAsTheirBytes) {
  const QByteArray echoed = run([&] {
    return api().executeAsync(NativeTask<QByteArray>{
        11,
        [](ArgWriter& w) {
          // An absent optional is one zero byte. A present one is a byte 1 followed by its
          // four-byte value, and true is a byte 1. With the prefixed "ab" this makes 13 bytes.
          w.raw(QByteArray(1, '\0')).bytes("ab").optionalU32(std::nullopt).optionalU32(1080).boolean(true);
        },
        rest});
  });
  QByteArray expected = i32(2) + "ab" + QByteArray(1, '\0') + QByteArray(1, '\1');
  const uint32_t v = 1080;
  expected += QByteArray(reinterpret_cast<const char*>(&v), 4) + QByteArray(1, '\1');
  EXPECT_EQ(echoed, expected);
}

TEST_F(EchoBuild, OutcomeBytesGiveValueOrTheirFailure) {
  // The chosen byte leads the buffer and comes back as the outcome, with "boom" behind it as
  // either the value or the error text.
  auto call = [&](uint8_t outcome) {
    return api().executeSync(
        NativeTask<QString>{4, [=](ArgWriter& w) { w.raw(QByteArray(1, char(outcome))).string("boom"); },
                            [](ResultReader& r) { return r.string(); }});
  };
  EXPECT_EQ(call(0), "boom");
  try {
    call(1);
    ADD_FAILURE();
  } catch (const NativeLibException& e) {
    EXPECT_EQ(e.message, "boom");
  }
  // The closed stream has its own exception type, and no message is compared for it.
  EXPECT_THROW(call(2), NativeLibStreamClosedException);
  try {
    call(3);
    ADD_FAILURE();
  } catch (const NativeLibPanicException& e) {
    EXPECT_EQ(e.message, "boom");
  }
  try {
    call(9);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    // An outcome outside 0 to 3 is reported with its number instead of being treated as one of the
    // known failures.
    EXPECT_STREQ(e.what(), "Unsupported message (action=9)");
  }
}

TEST_F(EchoBuild, AsynchronousFailureReachesTheFuture) {
  auto error = failure<NativeLibException>([&] {
    return api().executeAsync(
        NativeTask<void>{6, [](ArgWriter& w) { w.raw(QByteArray(1, '\1')).string("disk full"); }, {}});
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "disk full");
  // Without an error decoder the raw bytes travel in a generic failure.
  auto raw = failure<NativeLibRawFailure>([&] {
    // The last argument, false, says that the task has no error decoder, so "xyz" must arrive
    // undecoded after the outcome byte 1.
    return api().executeAsync(NativeTask<void>{6, [](ArgWriter& w) { w.raw("\1xyz"); }, {}, false});
  });
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->bytes, "xyz");
}

TEST_F(EchoBuild, SyncResultIsReleasedAlsoWhenDecodingFails) {
  // The count of results not yet given back is the baseline. Each failed decode below must return
  // to it, or the buffer would leak.
  const int64_t before = api().outstandingResults();
  ASSERT_GE(before, 0);
  // The length prefix is right but the two bytes are not valid UTF-8, so decoding fails after the
  // payload was reached.
  auto badUtf8 = NativeTask<QString>{4, [](ArgWriter& w) { w.raw(QByteArray(1, '\0')).bytes("\xff\xfe"); },
                                     [](ResultReader& r) { return r.string(); }};
  EXPECT_THROW(api().executeSync(badUtf8), std::runtime_error);
  EXPECT_EQ(api().outstandingResults(), before);
  // The prefix promises 50 bytes and none follow, so the reader has to stop at the end of the
  // buffer.
  auto truncated = NativeTask<QByteArray>{4, [](ArgWriter& w) { w.raw(QByteArray(1, '\0') + i32(50)); },
                                          [](ResultReader& r) { return r.bytes(); }};
  EXPECT_THROW(api().executeSync(truncated), std::runtime_error);
  EXPECT_EQ(api().outstandingResults(), before);
}

TEST_F(EchoBuild, FailureWhileMakingASyncCallIsAPanic) {
  try {
    // The exception comes from the argument writer, before the library is entered, and still has
    // to surface as a panic.
    api().executeSync(NativeTask<QString>{4, [](ArgWriter&) { throw std::length_error("too long"); },
                                          [](ResultReader& r) { return r.string(); }});
    ADD_FAILURE();
  } catch (const NativeLibPanicException& e) {
    // rfind with position 0 tests for a prefix, so text after the original message is allowed to
    // vary.
    EXPECT_EQ(e.message.rfind("EXECUTE_SYNC_ABORT too long ", 0), 0u) << e.message;
  }
}

}  // namespace
}  // namespace korvella::native
