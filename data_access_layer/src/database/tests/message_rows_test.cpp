/*
 * Checks that message rows, entities and message records convert into one another without silent
 * loss. Rows are written with raw SQL, so cells can hold values the mapper would not write itself,
 * and are then read back through the mapper. The conversion tests pin down which odd cells are
 * tolerated and which raise SqlError. The last test runs two readers over the same row and demands
 * the same result or the same failure from both. Every test works on its own database in a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data_access_layer/src/database/mapper/message_mapper.h"
#include "data_access_layer/src/database/tests/message_fixture.h"

namespace korvella::db {
namespace {

using namespace testing;

class MessageRows : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TestClock clock;
  AppDatabase db{"42", testSettings(dir, clock)};
  void TearDown() override { await(db.close()); }

  // Inserts one row with a fixed id, applies setSql as the SET part of an UPDATE, and maps the
  // first row found. Because the id is the same each time and only row 0 is read, a test has to
  // empty the table before calling this again.
  MessageEntity storedRow(const std::string& setSql) {
    await(db.sql().exec(
        "INSERT INTO messages (message_id, channel_id, content, type, author, send_status, flags) "
        "VALUES (4194304000, 'c', 'x', 0, 'a', 2, 0)"));
    if (!setSql.empty()) await(db.sql().exec("UPDATE messages SET " + setSql));
    SqlStatement s{"SELECT * FROM messages", {}};
    const auto rows = await(db.sql().query(std::move(s)));
    return MessageEntityX::fromData(rows.at(0));
  }
};

TEST_F(MessageRows, StoredCellsReadBack) {
  EXPECT_EQ(storedRow("type = 5").type, models::MessageType::unknown);
  await(db.sql().exec("DELETE FROM messages"));
  EXPECT_EQ(storedRow("type = 255").type, models::MessageType::unknown);
  await(db.sql().exec("DELETE FROM messages"));
  EXPECT_EQ(storedRow("type = 13").type, models::MessageType::files);
  await(db.sql().exec("DELETE FROM messages"));
  // The text 'null' is JSON null, not a NULL cell: it reads as a present but empty list, while the
  // untouched column further down leaves attachments absent.
  auto e = storedRow("attachments = 'null', cross = ''");
  EXPECT_EQ(e.attachments, std::vector<Json>{});
  EXPECT_FALSE(e.cross);
  await(db.sql().exec("DELETE FROM messages"));
  // Broken JSON in cross is dropped without an error, and JSON null in call_data becomes an empty
  // object.
  e = storedRow("cross = 'not json', call_data = 'null'");
  EXPECT_FALSE(e.cross);
  EXPECT_EQ(e.callData, Json::object());
  await(db.sql().exec("DELETE FROM messages"));
  // With no update, the time must come from the id: 4194304000 >> 22 is exactly 1000, so the
  // result is 1000 ms after the base, 1719766801000.
  e = storedRow("");
  EXPECT_FALSE(e.attachments);
  // No msg_time: the time encoded in the id.
  EXPECT_EQ(MessageEntityX::toMessage(e)->time.toMSecsSinceEpoch(), (4194304000 >> 22) + 1719766800000);
  await(db.sql().exec("DELETE FROM messages"));
  // Valid JSON of the wrong shape is an error, unlike the JSON null accepted above.
  EXPECT_THROW(storedRow("call_data = '[1]'"), SqlError);
}

TEST_F(MessageRows, RecordRoundTripAndSlots) {
  auto m = fixtureMessage(77, "c", "a", "see http://a.b/x, and https://c.d then HTTPS://no");
  m->communityId = "500";
  // 90.7 seconds. The entity keeps whole seconds, so the fraction is cut to 90 and the record read
  // back has 90 seconds, not the original duration.
  m->destructDuration = std::chrono::microseconds(90'700'000);
  m->sendStatus = models::SendStatus::sent;
  // The explicit status argument wins over the one in the message, which is sent.
  const auto entity = MessageEntityX::fromMessage(*m, true, models::SendStatus::failed);
  EXPECT_EQ(entity.destructTtl, 90);
  EXPECT_EQ(entity.sendStatus, models::SendStatus::failed);
  // Links are joined by one space. The comma here belongs to the first link, since only white
  // space ends a link, and the upper-case scheme is not matched.
  EXPECT_EQ(MessageStructX::extractLinks(*m), "http://a.b/x, https://c.d");
  EXPECT_EQ(MessageStructX::extractLinks(*fixtureMessage(1, "c", "a", "none here")), "");
  // Where a scan can slip: a scheme with nothing after it, a false start just before a real one, a doubled "s",
  // every kind of white space ending a link, a link at the very end.
  for (const auto& [content, links] : std::vector<std::pair<std::string, std::string>>{
           {"http:// x https://", ""},
           {"httphttp://a", "http://a"},
           {"httpss://a https:/b", ""},
           {"http:///\thttps://b\vc\fhttp://d\re\nhttp://f", "http:/// https://b http://d http://f"},
           {"xhttps://a.b/?q=1#f", "https://a.b/?q=1#f"}})
    EXPECT_EQ(MessageStructX::extractLinks(*fixtureMessage(1, "c", "a", content)), links) << content;

  const auto back = MessageEntityX::toMessage(entity);
  EXPECT_EQ(back->destructDuration, std::chrono::seconds(90));
  EXPECT_EQ(back->time, m->time);
  EXPECT_EQ(back->communityId, "500");
  EXPECT_EQ(MessageEntityX::toMessage(MessageEntityX::fromMessage(*fixtureMessage(78, "c", "a", "dm"), true))->communityId,
            "");
  EXPECT_TRUE(back->messageKeys.empty());
  EXPECT_FALSE(back->reactions);

  // Absent and null differ in a companion. The message has community id 500, yet the field is left
  // absent, so a write from it says nothing about that column; pinId is present and null, which
  // asks for the column to be cleared.
  const auto companion = MessageStructX::toMessagesCompanion(*m);
  EXPECT_FALSE(companion.communityId.present());
  EXPECT_FALSE(companion.contentLinks.present());
  EXPECT_FALSE(companion.inTimeline.present());
  EXPECT_TRUE(companion.pinId.present() && companion.pinId.isNull());
  EXPECT_EQ(entity.toJson().begin().key(), "messageId");
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(entity.toString().rfind("MessageEntity(messageId: 77, channelId: c", 0), 0u);
}

// A row read straight from its statement, into an entity last filled from
// a row with every optional text set, reads as the Row reader reads it, and
// fails where that one fails.
TEST_F(MessageRows, InPlaceReadAgreesWithTheRowReader) {
  const char* const cases[] = {"",
                               "community_id = 'k', pin_id = 'p', retract_id = 'r', content_links = 'l'",
                               "msg_time = 1700000000, destruct_at = 1700000100, destruct_ttl = 5, nonce = 9",
                               "attachments = '[{\"url\": \"u\"}]', status = 1, is_edited = 1",
                               "type = 255",
                               "author = 12",
                               "content = x'00'",
                               "flags = 'f'",
                               "status = 9",
                               "community_id = 3",
                               "call_data = '[1]'",
                               "call_data = 'null', components = '[]', cross = 'zz'",
                               "reference_id = '12', nonce = 1.5",
                               "destruct_ttl = 'x'",
                               "content_links = 7",
                               "type = 'x'",
                               "send_status = 7",
                               "status = 'x'",
                               "msg_time = 'soon'",
                               "destruct_at = 2.5"};
  // Every nullable field set, so a NULL cell read over it must clear it.
  const MessageEntity full = storedRow(
      "community_id = 'k0', pin_id = 'p0', retract_id = 'r0', content_links = 'l0', attachments = '[{\"url\": \"u0\"}]', "
      "components = '[{}]', call_data = '{}', cross = '{\"type\": 1}', reference_id = 7, nonce = 8, destruct_ttl = 9, "
      "status = 1, destruct_at = 1700000100");
  // The row that full was read from is still in the table, so even the first pass has to delete
  // before it inserts the same id.
  for (const char* set : cases) {
    SCOPED_TRACE(set);
    await(db.sql().exec("DELETE FROM messages"));
    await(db.sql().exec(
        "INSERT INTO messages (message_id, channel_id, content, type, author, send_status, flags) "
        "VALUES (4194304000, 'c', 'x', 0, 'a', 2, 0)"));
    // An empty case leaves the row as inserted; an UPDATE with nothing after SET would not parse.
    if (*set) await(db.sql().exec(std::string("UPDATE messages SET ") + set));
    const auto reads = await(db.sql().run([full](Connection& c) {
      std::optional<MessageEntity> byRow, inPlace;
      // Each reader has its own try block, so a failure in one leaves its optional empty and still
      // lets the other run.
      try {
        byRow = MessageEntityX::fromData(c.query("SELECT * FROM messages").at(0));
      } catch (const SqlError&) {
      }
      try {
        // Starts from a filled entity, so a field the reader forgets to overwrite keeps its old
        // value and shows up in the comparison.
        MessageEntity e = full;
        c.eachInPlace("SELECT * FROM messages", {}, [&](const StatementRow& row) { MessageEntityX::fromData(e, row); });
        // Reached only if the whole read succeeded; a half-overwritten entity is never compared.
        inPlace = std::move(e);
      } catch (const SqlError&) {
      }
      return std::make_pair(byRow, inPlace);
    }));
    // Two empty optionals are equal, so a case passes when both readers fail as well as when both
    // give the same entity.
    EXPECT_EQ(reads.first, reads.second);
  }
}

}  // namespace
}  // namespace korvella::db
