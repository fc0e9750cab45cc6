/*
 * Checks the demo data both as plain state and through the running fake service. Tests of the data
 * alone fill a FakeState and read its maps; the others build a DemoRun, which puts HTTP services,
 * storage and the event socket around such a state, and talk to it with fetch. ContentClient adds
 * a signed-in demo user to a DemoRun, and one test starts the real program as a separate process.
 * Many expected numbers are exact counts of what fillDemo creates, so a change to the demo data
 * has to be matched here.
 */
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QTest>
#include <QtWebSockets/QWebSocket>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <set>

#include "business_layer/src/native/crypto_engine.h"
#include "business_layer/src/native/native_lib.h"
#include "tools/fake_service/demo_data.h"
#include "tools/fake_service/demo_peer.h"
#include "tools/fake_service/message_events.h"
#include "tools/fake_service/operations.h"
#include "tools/fake_service/routes_account.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_content.h"
#include "tools/fake_service/routes_social.h"
#include "tools/fake_service/routes_storage.h"
#include "tools/fake_service/socket_peer.h"

namespace korvella::fake {
namespace {

// One run of the fake service program with the demo data, as main.cpp sets it up.
struct DemoRun {
  // Declared before the routers and the peer, which are built on them: members are destroyed in
  // reverse order, so the services go last.
  FakeService main, open;
  FakeStorage storage;
  std::unique_ptr<OperationRouter> mainRouter, openRouter;
  FakeState state;
  std::unique_ptr<SocketPeer> peer;

  // The order matters. Routes are installed before the data is filled in, storage must be running
  // because the fill uploads files and takes their addresses from it, and pushEvent is set last,
  // so an event emitted during the fill has no receiver and is dropped.
  explicit DemoRun(const std::string& secret = kDemoTokenSecret) {
    // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot be
    // used in a constructor. The && stops at the first service that fails to start.
    EXPECT_TRUE(main.start() && open.start() && storage.start());
    mainRouter = std::make_unique<OperationRouter>(main, Host::main);
    openRouter = std::make_unique<OperationRouter>(open, Host::openPlatform, QStringLiteral("/api"));
    installAccountAnswers(*mainRouter, *openRouter, state);
    installChatAnswers(*mainRouter, state);
    installContentState(*mainRouter, state);
    state.tokenSecret = secret;
    DemoOptions options;
    // The returned address is what the demo data puts into its messages, so the tests can download
    // an attachment by the URL it carries.
    options.storeFile = [this](const std::string& key, const QByteArray& bytes, const QByteArray& type) {
      storage.put(QString::fromStdString(key), bytes, type);
      return storage.url().toString().toStdString() + "/" + key;
    };
    fillDemo(state, options);
    peer = std::make_unique<SocketPeer>(main);
    // SocketPeer leaves binds unanswered by default; the bind test below waits for this answer.
    peer->setAnswerBinds(true);
    state.pushEvent = [this](int command, const QByteArray& payload) { peer->push(command, 2, payload); };
  }
};

// One HTTP answer, read completely. The status stays 0 when no HTTP answer arrived, and json()
// gives a discarded value instead of throwing when the body is not JSON.
struct Reply {
  int status = 0;
  QByteArray type, body;
  Json json() const { return Json::parse(body.begin(), body.end(), nullptr, false); }
};

// The method follows from the arguments: a given verb wins, otherwise a null body means GET and
// anything else POST. An empty object is not null, so Json::object() sends a POST with "{}", while
// a DELETE with a null body sends no data.
Reply fetch(QNetworkAccessManager& http, const QUrl& url, const QByteArray& token = {}, const Json& post = nullptr,
            const QByteArray& verb = {}) {
  QNetworkRequest request(url);
  if (!token.isEmpty()) request.setRawHeader("authorization", token);
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  const QByteArray data = post.is_null() ? QByteArray() : QByteArray::fromStdString(post.dump());
  QNetworkReply* reply = !verb.isEmpty()  ? http.sendCustomRequest(request, verb, data)
                         : post.is_null() ? http.get(request)
                                          : http.post(request, QByteArray::fromStdString(post.dump()));
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply that has already finished will not emit the signal again, and the loop would then
  // never end.
  if (!reply->isFinished()) loop.exec();
  Reply out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
  reply->deleteLater();
  return out;
}

// The demo user's token, signed in with the demo password.
QByteArray demoToken(QNetworkAccessManager& http, DemoRun& run) {
  const Json body{{"email", "demo@korvella.local"}, {"password", "demo-password"}};
  return QByteArray::fromStdString(fetch(http, run.main.httpUrl().resolved(QUrl("/v1/auth/pwd/signin")), {}, body)
                                       .json()["data"]["auth_token"]
                                       .get<std::string>());
}

// Finds a row by one of its fields. The first match in id order wins, and an empty string means
// there is none.
std::string idOf(const std::map<std::string, Json>& table, const char* key, const std::string& value) {
  for (const auto& [id, row] : table)
    if (row.value(key, std::string()) == value) return id;
  return {};
}

// The map sorts ids as text, which is also the order of time as long as they have the same number
// of digits. Callers rely on this when they take back() for the newest message.
std::vector<Json> messagesIn(const FakeState& s, const std::string& channel) {
  std::vector<Json> out;
  for (const auto& [id, m] : s.messages)
    if (m.value("channel_id", std::string()) == channel) out.push_back(m);
  return out;
}

// The crowd community pages the member table: 60 members with the owner, roles on some, one muted for a while.
TEST(DemoDataTest, TheCrowdCommunityHasSixtyMembersWithRolesAndOneMuted) {
  FakeState s;
  fillDemo(s);
  const std::string crowd = idOf(s.communities, "name", "Korvella Crowd");
  int members = 0, withRoles = 0, muted = 0;
  for (const auto& [key, m] : s.members) {
    if (m["community_id"] != crowd) continue;
    ++members;
    withRoles += !m["roles"].empty();
    // Only an expiry still in the future counts; a member without the field gets 0 and is not
    // muted.
    muted += m.value("communication_disable_expire", int64_t(0)) > QDateTime::currentSecsSinceEpoch();
  }
  EXPECT_EQ(members, 60);
  EXPECT_GE(withRoles, 20);
  EXPECT_EQ(muted, 1);
}

// Works on the state alone, without any service. It follows the demo user from the communities
// through the history of "general" to the conversations and unread counts, and fills a second
// state at the end to compare the ids.
TEST(DemoDataTest, CommunitiesHistoryConversationsAndUnreadMarks) {
  FakeState s;
  fillDemo(s);
  const std::string owner = idOf(s.users, "username", "demo");
  const std::string mira = idOf(s.users, "username", "mira");
  // Reading a missing key here creates a null value, which makes the comparison fail instead of
  // throwing.
  EXPECT_EQ(s.tables["relations"][owner + "/" + mira], 1);

  for (const char* name : {"Korvella Demo", "Demo Studio"}) {
    SCOPED_TRACE(name);
    const std::string community = idOf(s.communities, "name", name);
    std::map<int, int> kinds;
    for (const auto& [id, c] : s.channels)
      if (c["community_id"] == community) ++kinds[c["type"].get<int>()];
    EXPECT_GE(kinds[127], 2);  // categories
    EXPECT_GE(kinds[0], 2);
    EXPECT_GE(kinds[1], 1);
    int coloured = 0, members = 0;
    // The comparison yields 0 or 1 and is added up. A role whose colour is 0 counts as uncoloured.
    for (const auto& [id, r] : s.roles) coloured += r["community_id"] == community && r["color"] != 0;
    for (const auto& [key, m] : s.members) members += m["community_id"] == community;
    EXPECT_GE(coloured, 2);
    EXPECT_GE(members, 7);
  }
  // The demo user owns the demo community; Mira owns the studio, where the demo user holds a role.
  const std::string demo = idOf(s.communities, "name", "Korvella Demo");
  const std::string studio = idOf(s.communities, "name", "Demo Studio");
  EXPECT_EQ(s.communities[demo]["owner_id"], owner);
  EXPECT_EQ(s.communities[studio]["owner_id"], mira);
  EXPECT_FALSE(s.members[FakeState::memberKey(studio, owner)]["roles"].empty());
  int demoMembers = 0;
  for (const auto& [key, m] : s.members) demoMembers += m["community_id"] == demo;
  EXPECT_GE(demoMembers, 12);

  const std::string general = s.tables["demo"]["general"];
  const auto history = messagesIn(s, general);
  EXPECT_EQ(history.size(), 300u);
  EXPECT_EQ(history.back()["content"], "Messages here come from the fake service.");
  int replies = 0, reacted = 0, images = 0, pins = 0, mentionsMe = 0, mentionsRole = 0;
  for (const auto& m : history) {
    if (m.contains("reference_id")) {
      ++replies;
      // Fatal on purpose: the next line uses operator[], which would add an empty message to the
      // map if the quoted one were missing.
      ASSERT_TRUE(s.messages.count(m["reference_id"]));
      EXPECT_EQ(s.messages[m["reference_id"]]["channel_id"], general);
      EXPECT_EQ(m["reference"]["message_id"], m["reference_id"]) << "the wire form carries the quoted message";
    }
    if (m.contains("reactions")) {
      ++reacted;
      for (const auto& [name, r] : m["reactions"].items())  // the reactor list the reaction users route reads
        EXPECT_EQ(s.tables["reactors"][m["message_id"].get<std::string>() + "/" + name].size(), r["count"]);
    }
    // Counts messages rather than pictures, since only the first attachment is looked at.
    if (m.contains("attachments")) images += m["attachments"][0]["content_type"] == "image/png";
    pins += m.contains("pin_list_id");
    // Both signs of a mention are required: the "mentions" field and the user's marker in the
    // text.
    mentionsMe +=
        m.contains("mentions") && m["content"].get<std::string>().find("@{!" + owner + "}") != std::string::npos;
    mentionsRole += m.contains("mention_roles");
  }
  EXPECT_GE(replies, 10);
  EXPECT_GE(reacted, 10);
  EXPECT_EQ(images, 2);  // the banner and the meetup's pictures
  EXPECT_EQ(pins, 1);
  EXPECT_EQ(mentionsMe, 1);
  EXPECT_EQ(mentionsRole, 1);

  // Conversations: one to one with the friend and another user, a group chat of four, each with messages.
  int directs = 0, groups = 0;
  for (const auto& [id, dm] : s.dms) {
    // Conversations without messages are left out of both counts, so the demo may hold more of
    // them than are expected here.
    if (messagesIn(s, id).empty()) continue;
    directs += dm["type"] == 3;
    groups += dm["type"] == 4 && dm["member_ids"].size() == 4;
  }
  EXPECT_EQ(directs, 2);
  EXPECT_EQ(groups, 1);

  // Unread: counted from the read positions, by others only; the friend's own view counts the demo user's posts.
  std::map<std::string, int> unread;
  for (const auto& r : demoReadStates(s, owner)) unread[r.channelId] = r.count;
  EXPECT_EQ(unread[general], 5);
  EXPECT_EQ(unread[s.tables["demo"]["random"]], 3);
  EXPECT_EQ(unread[s.tables["demo"]["friendDm"]], 2);
  EXPECT_EQ(unread[s.tables["demo"]["otherDm"]], 0);
  // The notice channels: read up to their oldest notice.
  EXPECT_EQ(unread[s.tables["demo"]["notice:8"]], 2);
  EXPECT_EQ(unread[s.tables["demo"]["notice:9"]], 1);
  EXPECT_EQ(unread[s.tables["demo"]["notice:10"]], 1);
  // "Release Planning" is read up to its running call's message.
  EXPECT_EQ(unread[s.tables["demo"]["group:Release Planning"]], 0);
  // operator[] in the checks above adds a 0 for a channel that has no read state. The size
  // therefore covers the channels returned and the ones looked up, and shows a read state that
  // nobody expected.
  EXPECT_EQ(unread.size(), 10u);
  // This user must have no read states at all; each one found is reported as a failure with its
  // channel.
  for (const auto& r : demoReadStates(s, idOf(s.users, "username", "boris"))) ADD_FAILURE() << r.channelId;

  // The same calls make the same data, which the tokens of earlier runs rely on.
  FakeState again;
  // Equal ids in both states show that they come from the counter and not from the time of the
  // run.
  fillDemo(again);
  EXPECT_EQ(idOf(again.users, "username", "demo"), owner);
  EXPECT_EQ(again.tables["demo"]["general"], general);
}

// The client reads a message's time from its id (milliseconds since 2024-06-30T17:00Z above the low 22 bits).
TEST(DemoDataTest, MessageIdsCarryTheirTime) {
  // Undoes the shift of newId: an id made 1000 ms after the epoch is 1000 * 4194304 = 4194304000,
  // and shifting it right by 22 gives 1000 again. The low 22 bits, where ids of one millisecond
  // differ, are dropped.
  const auto timeOf = [](const std::string& id) { return (std::stoll(id) >> 22) + 1719766800000LL; };
  FakeState s;
  fillDemo(s);
  std::vector<int64_t> general;
  for (const auto& [id, m] : s.messages)
    if (m["channel_id"] == s.tables["demo"]["general"]) general.push_back(timeOf(id));
  ASSERT_EQ(general.size(), 300u);
  std::sort(general.begin(), general.end());
  EXPECT_GE(general.front(), 1796803200000LL) << "the history is dated in its demo week";
  // At 13 minutes a message, 300 messages span at least 299 * 13 = 3887 minutes, nearly 65 hours,
  // so the 24 hours asked for leave plenty of room.
  EXPECT_GT(general.back() - general.front(), 24 * 3600 * 1000LL) << "spread over days, not one instant";
  EXPECT_LT(general.back(), QDateTime::currentMSecsSinceEpoch());

  // The running call's start is epoch seconds, as the service sends them; anything else shows a call of 00:00.
  int calls = 0;
  for (const auto& [id, m] : s.messages) {
    if (!m.contains("call") || !m["call"].contains("started_at")) continue;
    ++calls;
    const std::string started = m["call"]["started_at"].get<std::string>();
    // Needed before the next two checks: all_of is true for an empty text, and stoll throws on
    // one.
    ASSERT_FALSE(started.empty());
    EXPECT_TRUE(std::all_of(started.begin(), started.end(), [](char c) { return c >= '0' && c <= '9'; })) << started;
    EXPECT_LE(std::stoll(started), QDateTime::currentSecsSinceEpoch());
  }
  EXPECT_GE(calls, 1);

  // The id's time has to lie between two readings of the clock. That requires fillDemo to have
  // switched demoIds off again, as newMessageId would otherwise take the next step of the demo
  // clock.
  const int64_t before = QDateTime::currentMSecsSinceEpoch();
  const std::string live = s.newMessageId();
  EXPECT_GE(timeOf(live), before) << "a message made now is dated now";
  EXPECT_LE(timeOf(live), QDateTime::currentMSecsSinceEpoch());
  EXPECT_GT(std::stoll(s.newMessageId()), std::stoll(live));
}

// Downloads the banner by the address in its message and takes the PNG apart by hand: signature,
// header, each chunk's checksum and the size of the unpacked pixels. The attachment's size, width
// and height must agree with the file.
TEST(DemoDataTest, TheImageIsARealPngServedByTheStorageRoute) {
  DemoRun run;
  Json attachment;
  for (const auto& [id, m] : run.state.messages)
    if (m.contains("attachments") && m["attachments"][0]["filename"] == "banner.png") attachment = m["attachments"][0];
  ASSERT_TRUE(attachment.is_object());
  QNetworkAccessManager http;
  const Reply got = fetch(http, QUrl(QString::fromStdString(attachment["url"].get<std::string>())));
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.type, "image/png");
  EXPECT_EQ(got.body.size(), attachment["size"].get<qsizetype>());
  ASSERT_TRUE(got.body.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)));
  // Reads a 32-bit big-endian number, the byte order of PNG: 00 00 01 40 gives 320. The cast to
  // uint8_t prevents sign extension.
  const auto be = [&](int at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | uint8_t(got.body[at + i]);
    return v;
  };
  // After the 8 signature bytes come the first chunk's length at 8 and its type at 12, so the data
  // starts at 16 with the width, followed by the height at 20.
  EXPECT_EQ(got.body.mid(12, 4), "IHDR");
  EXPECT_EQ(be(16), attachment["width"].get<uint32_t>());
  EXPECT_EQ(be(20), attachment["height"].get<uint32_t>());
  // The pixel rows inflate to exactly one filter byte and three bytes per pixel each, and every chunk's CRC holds.
  int at = 8;
  QByteArray rows;
  // Each chunk has 12 bytes around its data: length, type and checksum. The walk needs at least
  // that many bytes left and moves on by 12 plus the data length.
  while (at + 12 <= got.body.size()) {
    const uint32_t length = be(at);
    const QByteArray typeAndData = got.body.mid(at + 4, 4 + qsizetype(length));
    // The checksum covers the type and the data but not the length field, and it follows the data
    // directly.
    EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()), uInt(typeAndData.size())),
              be(at + 8 + int(length)));
    if (typeAndData.startsWith("IDAT")) {
      // The rows need 180 * 961 = 172980 bytes. The 16 spare bytes let a slightly longer stream
      // unpack and show up as a wrong size below; a much longer one fails in uncompress.
      QByteArray out(320 * 180 * 3 + 180 + 16, '\0');
      uLongf size = uLongf(out.size());
      ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                           reinterpret_cast<const Bytef*>(typeAndData.constData() + 4), uLong(length)),
                Z_OK);
      // Replaced by each IDAT chunk and unpacked as a complete stream, so the check expects the
      // image data in a single chunk.
      rows = out.left(qsizetype(size));
    }
    at += 12 + int(length);
  }
  // The walk must end exactly at the end of the file, with nothing left over or cut off.
  EXPECT_EQ(at, got.body.size());
  EXPECT_EQ(rows.size(), 180 * (1 + 320 * 3));
}

// The panes' show pieces: one rich-text guide in "general" with every kind of line and embed, and stickers
// whose pictures the storage serves.
TEST(DemoDataTest, TheGuideMessageAndTheStickersAreThere) {
  DemoRun run;
  FakeState& s = run.state;
  std::vector<Json> guides;
  for (const auto& m : messagesIn(s, s.tables["demo"]["general"]))
    if (m["type"] == 7) guides.push_back(m);
  ASSERT_EQ(guides.size(), 1u);
  // The content of a rich-text message is itself JSON stored as a string, with a title and a list
  // of inserts.
  const Json doc = Json::parse(guides[0]["content"].get<std::string>());
  EXPECT_EQ(doc["title"], "Community guide");
  std::set<std::string> kinds;
  QUrl picture;
  for (const auto& op : doc["content"]) {
    // An insert is either plain text or an object naming an embed. Embed kinds and attribute names
    // go into one set, so the list below can mix both.
    if (op["insert"].is_object()) {
      for (const auto& [kind, value] : op["insert"].items()) kinds.insert(kind);
      if (op["insert"].contains("image")) picture = QUrl(QString::fromStdString(op["insert"]["image"]));
    }
    if (op.contains("attributes"))
      for (const auto& [kind, value] : op["attributes"].items()) kinds.insert(kind);
  }
  for (const char* kind :
       {"header", "list", "blockquote", "link", "bold", "mention", "channel", "emoji", "image", "divider"})
    EXPECT_TRUE(kinds.count(kind)) << kind;

  QNetworkAccessManager http;
  EXPECT_EQ(fetch(http, picture).type, "image/png");
  const std::string owner = idOf(s.users, "username", "demo");
  std::vector<std::string> images;
  // A sticker holds a storage key instead of a complete address; the loop at the end puts the
  // storage's address and the public folder in front of it.
  for (const auto& st : s.tables["myStickers"][owner]) images.push_back(st["image"]);
  EXPECT_EQ(images.size(), 12u);
  int filled = 0;
  std::set<std::string> uploaders;
  size_t full = 0;
  for (const auto& g : s.tables["communityStickers"][s.tables["demo"]["community"].get<std::string>()]["groups"]) {
    filled += !g["stickers"].empty();
    full += g["stickers"].size() == 50;
    for (const auto& st : g["stickers"]) images.push_back(st["image"]);
    // Group "0" holds the ungrouped stickers. They must come from two different users.
    if (g["group_id"] == "0")
      for (const auto& st : g["stickers"]) uploaders.insert(st["user_id"]);
  }
  // The ungrouped ones and two named groups, one of them full.
  EXPECT_EQ(filled, 3);
  EXPECT_EQ(full, 1u);
  EXPECT_EQ(uploaders.size(), 2u);
  for (const auto& key : images) {
    const QUrl url(run.storage.url().toString() + "/korvella-files-prod/public/" + QString::fromStdString(key));
    EXPECT_EQ(fetch(http, url).type, "image/png") << key;
  }
}

// The first run is destroyed before the second starts, so nothing but the token itself carries the
// session over. The second state has no such token in its map and can accept it only by its MAC
// and the user id, which is the same in both runs.
TEST(DemoDataTest, TokensOfAnEarlierRunAreAcceptedAfterARestart) {
  QNetworkAccessManager http;
  QByteArray token, signedOut;
  {
    DemoRun before;
    const Json body{{"email", "demo@korvella.local"}, {"password", "demo-password"}};
    const QUrl signIn = before.main.httpUrl().resolved(QUrl("/v1/auth/pwd/signin"));
    token = QByteArray::fromStdString(fetch(http, signIn, {}, body).json()["data"]["auth_token"].get<std::string>());
    // A second sign-in raises the serial, so the two tokens differ and one can be signed out while
    // the other stays in use.
    signedOut =
        QByteArray::fromStdString(fetch(http, signIn, {}, body).json()["data"]["auth_token"].get<std::string>());
  }
  DemoRun after;
  const QUrl self = after.main.httpUrl().resolved(QUrl("/v1/users"));
  // Returns the name the service knows the token by, or an empty string when the answer carries no
  // user.
  const auto user = [&](const QByteArray& t, const QUrl& url) {
    const Json data = fetch(http, url, t).json()["data"];
    return data.is_object() ? data.value("username", "") : std::string();
  };
  EXPECT_EQ(user(token, self), "demo");
  // Shows that the token works before it is signed out; otherwise the refusal afterwards would
  // prove nothing.
  ASSERT_EQ(user(signedOut, self), "demo");
  fetch(http, after.main.httpUrl().resolved(QUrl("/v1/auth/sign_out")), signedOut, Json::object());
  EXPECT_EQ(user(signedOut, self), "") << "a signed-out token stays refused";
  EXPECT_EQ(user(token, self), "demo");

  QByteArray forged = token;
  // Changes the last hex digit of the MAC to a different one, whatever it was.
  forged[forged.size() - 1] = forged.back() == '0' ? '1' : '0';
  QByteArray otherUser = token;
  // Puts another user's id in front of an unchanged MAC, which covers the id and so no longer
  // matches. The ASSERT below catches the case that the demo user's id is not the expected one and
  // nothing was replaced.
  otherUser.replace("tok-100000000000000001-", "tok-100000000000000002-");
  ASSERT_NE(otherUser, token);
  // The last two are malformed. Without a MAC the second dash from the end is the one after "tok",
  // at 3, which is refused as too early; "tok--1-x" has an empty user id and a MAC of the wrong
  // length.
  for (const QByteArray& bad : {forged, otherUser, QByteArray("tok-100000000000000001-1"), QByteArray("tok--1-x")}) {
    SCOPED_TRACE(bad.toStdString());
    EXPECT_EQ(user(bad, self), "");
  }
  // The token's MAC stays correct here, so the refusal has to come from the missing account.
  fetch(http, after.main.httpUrl().resolved(QUrl("/v1/user/logoff")), token, nullptr, "DELETE");
  EXPECT_EQ(user(token, self), "") << "nor is a deleted account's";
  // The same user exists in this run too, so only the different secret can make the token fail.
  DemoRun otherSecret("another secret");
  EXPECT_EQ(user(token, otherSecret.main.httpUrl().resolved(QUrl("/v1/users"))), "");
}

// The message lists say of each reaction whether the asking user is among its reactors, so a reaction one added
// still reads as one's own when the channel is fetched again.
TEST(DemoDataTest, ListedReactionsAreMarkedForTheAskingUser) {
  QNetworkAccessManager http;
  DemoRun run;
  const QByteArray token = demoToken(http, run);
  const std::string general = run.state.tables["demo"]["general"];
  const std::string id = messagesIn(run.state, general).back()["message_id"];
  const QUrl react = run.main.httpUrl().resolved(
      QUrl(QString::fromStdString("/v1/channels/" + general + "/messages/" + id + "/reaction")));
  const QUrl page = run.main.httpUrl().resolved(QUrl(QString::fromStdString("/v2/channels/" + general + "/messages")));
  // Fetches the list anew on each call and returns the "rocket" entry of the chosen message, or
  // null when the message does not have that reaction.
  const auto listed = [&](const QByteArray& asker) {
    const Json answer = fetch(http, page, asker).json();
    for (const auto& m : answer["data"])
      if (m["message_id"] == id && m.contains("reactions") && m["reactions"].contains("rocket"))
        return m["reactions"]["rocket"];
    return Json();
  };
  ASSERT_EQ(fetch(http, react, token, Json{{"name", "rocket"}, {"enable", true}, {"me", true}, {"avatar", ""}}).status,
            200);
  ASSERT_TRUE(listed(token).is_object());
  EXPECT_EQ(listed(token)["count"], 1);
  EXPECT_EQ(listed(token)["me"], true);
  EXPECT_EQ(listed({})["me"], false) << "another user did not react";
  fetch(http, react, token, Json{{"name", "rocket"}, {"enable", false}, {"me", false}, {"avatar", ""}});
  // With its last reactor gone the reaction disappears from the message instead of staying with a
  // count of 0.
  EXPECT_TRUE(listed(token).is_null());
}

// The demo user's token and the data of answers to its requests.
struct ContentClient {
  DemoRun run;
  QNetworkAccessManager http;
  // Initialised after run, which it reads, so the order of the members matters. The token comes
  // straight from the state, without a sign-in request.
  QByteArray token = QByteArray::fromStdString(run.state.signIn(idOf(run.state.users, "username", "demo")));
  // Returns the "data" part of an answer and expects the envelope to report success. Requests that
  // are meant to fail have to use fetch directly. A null body without a verb makes a GET, as in
  // fetch.
  Json data(const std::string& path, const Json& body = nullptr, const QByteArray& verb = {}) {
    const Reply r = fetch(http, run.main.httpUrl().resolved(QUrl(QString::fromStdString(path))), token, body, verb);
    const Json j = r.json();
    EXPECT_TRUE(j.value("status", false)) << path << ": " << r.body.toStdString();
    return j.value("data", Json());
  }
};

// The invited user's side of the key agreement, as the client makes it: a fresh P-256 pair, and the secret
// (Base64 of the decimal x-coordinate) agreed with the friend's key.
struct UserKey {
  EC_GROUP* group = EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1);
  BIGNUM* scalar = BN_new();
  UserKey() { BN_rand_range(scalar, EC_GROUP_get0_order(group)); }
  ~UserKey() {
    BN_free(scalar);
    EC_GROUP_free(group);
  }
  // Multiplies the curve's generator by the private scalar. The compressed form is 33 bytes, one
  // for the sign of y and 32 for x, and is sent as Base64.
  std::string publicKey() const {
    EC_POINT* p = EC_POINT_new(group);
    EC_POINT_mul(group, p, scalar, nullptr, nullptr, nullptr);
    unsigned char out[33];
    EC_POINT_point2oct(group, p, POINT_CONVERSION_COMPRESSED, out, sizeof out, nullptr);
    EC_POINT_free(p);
    return QByteArray(reinterpret_cast<const char*>(out), sizeof out).toBase64().toStdString();
  }
  // Multiplies the peer's point by the private scalar. The peer reaches the same point from its
  // own scalar and this side's public key, so both get the same x. It is written in decimal before
  // encoding: an x of 255 would become the text "255" and then "MjU1".
  QString secretWith(const std::string& peerBase64) const {
    const QByteArray peer = QByteArray::fromBase64(QByteArray::fromStdString(peerBase64));
    EC_POINT* p = EC_POINT_new(group);
    EC_POINT_oct2point(group, p, reinterpret_cast<const unsigned char*>(peer.constData()), size_t(peer.size()), nullptr);
    EC_POINT_mul(group, p, nullptr, p, scalar, nullptr);
    BIGNUM* x = BN_new();
    EC_POINT_get_affine_coordinates(group, p, x, nullptr, nullptr);
    char* digits = BN_bn2dec(x);
    // Copies the digits, so OpenSSL's buffer can be freed on the next line.
    const QByteArray decimal(digits);
    OPENSSL_free(digits);
    BN_free(x);
    EC_POINT_free(p);
    return QString::fromLatin1(decimal.toBase64());
  }
};

// The friend's invitation waits; the user's agreement brings a picture that only the agreed secret deciphers,
// downloaded over HTTP and deciphered by the native library as the client does. A key that is no point brings
// nothing.
TEST(DemoDataTest, TheEncryptedConversationsPictureDecryptsWithTheAgreedSecret) {
  ContentClient c;
  // The client's native library deciphers what the friend sent.
  QCoro::waitFor(native::NativeLib::instance().init());
  const std::string channel = c.run.state.tables["demo"]["cryptoDm"];
  const Json security = c.data("/v1/security/channel/" + channel);
  ASSERT_EQ(security.value("status", -1), 0);
  ASSERT_EQ(security.value("to_user_id", std::string()), c.run.state.userOfToken(c.token.toStdString()));
  // Reads the state anew on each call, so it can be polled while the friend's messages are still
  // arriving.
  const auto pictures = [&] {
    std::vector<Json> out;
    for (const Json& m : messagesIn(c.run.state, channel))
      if (m.contains("attachments")) out.push_back(m);
    return out;
  };

  // The request itself succeeds, as data() checks; the bad key only has no effect. The agreement
  // with a real key afterwards shows that the invitation is still open.
  c.data("/v1/security/agree", Json{{"channel_id", channel}, {"public_key", "bm90IGEgcG9pbnQ="}});
  EXPECT_TRUE(pictures().empty()) << "a key that does not agree starts no cipher";

  const UserKey user;
  c.data("/v1/security/agree", Json{{"channel_id", channel}, {"public_key", user.publicKey()}});
  // The friend's messages need not be there when the request is answered, so the event loop runs
  // for up to 10 seconds until the picture shows up.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pictures().empty(); }, 10000));
  const Json message = pictures().front();
  // Made from the friend's public key as the invitation gave it before the agreement, which is all
  // the client has to go by.
  const QString secret = user.secretWith(security["from_public_key"]);
  EXPECT_EQ(Json::parse(native::CryptoEngine::decryption(secret, QString::fromStdString(message["content"])).toStdString()),
            (Json{{"content", "Only the two of us can see this one."}, {"message_type", 0}}));

  const Json& attachment = message["attachments"][0];
  const Reply got = fetch(c.http, QUrl(QString::fromStdString(attachment["url"].get<std::string>())));
  ASSERT_EQ(got.status, 200);
  EXPECT_NE(got.body, demoCryptoPicture()) << "the stored file is the cipher, not the picture";
  QTemporaryDir dir;
  const QString cipher = dir.filePath("cipher.png"), plain = dir.filePath("plain.png");
  QFile out(cipher);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(got.body);
  // Closed before decryption, so that buffered bytes are on disk when the library opens the file.
  out.close();
  QCoro::waitFor(native::CryptoEngine::decryptFile(secret, cipher, plain));
  QFile in(plain);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), demoCryptoPicture());
  // Exactly one picture also means that the rejected key did not bring one later.
  EXPECT_EQ(pictures().size(), 1u);
  // Before the picture, texts the local search finds; the second destroys itself once read.
  std::vector<std::pair<std::string, int>> texts;
  // Goes through the messages in id order, so texts[0] is the earlier one. Both were enciphered
  // with the same secret as the picture, and "ttl" is 0 for a message that stays.
  for (const Json& m : messagesIn(c.run.state, channel)) {
    if (m.contains("attachments")) continue;
    const Json plainText =
        Json::parse(native::CryptoEngine::decryption(secret, QString::fromStdString(m["content"])).toStdString());
    texts.emplace_back(plainText.value("content", std::string()), m.value("ttl", 0));
  }
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].first.find("garden shed"), std::string::npos);
  EXPECT_EQ(texts[0].second, 0);
  EXPECT_EQ(texts[1].second, 120);
}

TEST(DemoDataTest, TheGuildCircleAndQuestionsServeTheirContent) {
  ContentClient c;
  const std::string circle = c.run.state.tables["demo"]["circle"], questions = c.run.state.tables["demo"]["questions"];
  // The numbers fit together: 48 posts, Mira's nine, the media post, the article and the note make
  // 60, so at 20 a page the third page is exactly full.
  const Json first = c.data("/v1/circle/posts/" + circle + "?size=20");
  ASSERT_EQ(first.size(), 20u);
  // 48 posts of the circle and, last as the oldest, Mira's nine, the media post, the article and the author-only
  // note.
  EXPECT_EQ(c.data("/v1/circle/posts/" + circle + "?page=3&size=20").size(), 20u);
  // The media post: the clip first, then three pictures; 25 comments over two pages; 3 likes, none the user's.
  const std::string media = c.run.state.tables["demo"]["circleMediaPost"];
  const Json mediaPost = c.data("/v1/circle/post/" + circle + "/" + media);
  // The attachments are sent as a string holding JSON and have to be parsed a second time.
  const Json attached = Json::parse(mediaPost["attachments"].get<std::string>());
  ASSERT_EQ(attached.size(), 4u);
  EXPECT_EQ(attached[0]["content_type"], "video/mp4");
  for (size_t i = 1; i < attached.size(); ++i) EXPECT_EQ(attached[i]["content_type"], "image/png");
  EXPECT_EQ(mediaPost["like_number"], 3);
  // 25 comments at 20 a page leave 5 for the second.
  EXPECT_EQ(c.data("/v1/circle/posts/" + media + "/comments?page=2&size=20").size(), 5u);
  const Json topics = c.data("/v1/circle/topic/" + circle);
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ(
      c.data("/v1/circle/posts/" + circle + "?size=50&topic_id=" + topics[1]["topic_id"].get<std::string>()).size(),
      15u);
  int pinned = 0, hot = 0, pictured = 0, videos = 0;
  const Json feed = c.data("/v1/circle/posts/" + circle + "?size=50");
  for (const auto& p : feed) {
    pinned += p.value("top", 0) > 0;
    hot += p.value("recommend_at", int64_t(0)) > 0;
    pictured += p.contains("attachments");
    videos += p.value("post_type", "") == "video";
    // The list of likers is the fake's own bookkeeping and must not appear in an answer.
    EXPECT_FALSE(p.contains(kContentLikers));
    EXPECT_FALSE(p["author"].value("nickname", "").empty());
  }
  EXPECT_EQ(pinned, 2);
  EXPECT_GE(hot, 3);
  EXPECT_EQ(pictured, 35);  // two of them Mira's
  EXPECT_EQ(videos, 3);  // the newest three, for the video gallery
  EXPECT_EQ(first[0]["post_type"], "video");

  // The newest picture post has 30 comments, more than a page; its newest comment embeds 3 of its 8 replies.
  const std::string newest = first[3]["post_id"];
  const Json comments = c.data("/v1/circle/posts/" + newest + "/comments?size=20");
  ASSERT_EQ(comments.size(), 20u);
  EXPECT_EQ(c.data("/v1/circle/posts/" + newest + "/comments?page=2&size=20").size(), 10u);
  // Its 120 likers come 50 a page.
  const std::string likes = "/v1/circle/post/like/" + circle + "/" + newest + "?size=50&page=";
  // 120 likers fill two pages of 50 and leave 20 on the third. The fourth is an empty list, not an
  // error.
  EXPECT_EQ(c.data(likes + "1")["user"].size(), 50u);
  EXPECT_EQ(c.data(likes + "3")["user"].size(), 20u);
  EXPECT_FALSE(c.data(likes + "3")["user"][0].value("nickname", "").empty());
  EXPECT_TRUE(c.data(likes + "4")["user"].empty());
  const Json talked = comments[0];
  EXPECT_EQ(talked["comment_number"], 8);
  EXPECT_EQ(talked["comments"].size(), 3u);
  // The comment embeds only the first few replies; this route gives all of them.
  EXPECT_EQ(c.data("/v1/circle/comments/" + talked["comment_id"].get<std::string>() + "/replies?page=1&size=20").size(),
            8u);

  const std::string threads = "/v1/question/" + questions + "/threads";
  const Json all = c.data(threads + "?limit=50");
  EXPECT_EQ(all["total"], 25);
  EXPECT_EQ(c.data(threads + "?resolve=false&limit=50")["total"], 9);
  EXPECT_GT(c.data(threads + "/recommends?limit=50")["total"], 0);
  const Json kept = c.data(threads + "/favorites?limit=50")["list"];
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept[0]["is_favorited"], true);
  // Each match replaces the one before, so the last answered question in the list is used.
  std::string answered;
  for (const auto& q : all["list"])
    if (q.value("answer_number", 0) > 0) answered = q["thread_id"];
  const Json answersOf = c.data("/v1/question/threads/" + answered + "/answers");
  ASSERT_FALSE(answersOf.empty());
  EXPECT_GE(c.data("/v1/question/answers/" + answersOf.back()["answer_id"].get<std::string>() + "/comments").size(),
            1u);
}

// The featured question answered at length: answers page 20 at a time, each with its first replies.
TEST(DemoDataTest, OneQuestionHasTwentyFiveAnswersTheNewestWithPicturesAndReplies) {
  // The question is found by its answer count, because the demo table does not name it. 25 answers
  // make one page of 20 and one of 5, and the first answer reports 5 replies while embedding 3.
  ContentClient c;
  const std::string channel = c.run.state.tables["demo"]["questions"];
  std::string thread;
  const Json all = c.data("/v1/question/" + channel + "/threads?limit=50");
  for (const auto& q : all["list"])
    if (q.value("answer_number", 0) == 25) thread = q["thread_id"];
  ASSERT_FALSE(thread.empty());
  const Json first = c.data("/v1/question/threads/" + thread + "/answers?page=1&size=20");
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(c.data("/v1/question/threads/" + thread + "/answers?page=2&size=20").size(), 5u);
  EXPECT_EQ(Json::parse(first[0]["attachments"].get<std::string>()).size(), 5u);
  EXPECT_EQ(first[0]["comment_number"], 5);
  EXPECT_EQ(first[0]["comments"].size(), 3u);
}

// Status 1 marks the event that is going on and 0 one that has not started. A channel of another
// type answers with a count of 0 instead of failing.
TEST(DemoDataTest, TheEventChannelPublishesThreeEventsTheFirstOngoing) {
  ContentClient c;
  const std::string events = c.run.state.tables["demo"]["events"];
  ASSERT_EQ(c.run.state.channels[events]["type"], 15);
  const Json exposed = c.data("/v1/channels/" + events + "/activities/exposed");
  EXPECT_EQ(exposed["activity_count"], 3);
  ASSERT_EQ(exposed["list"].size(), 3u);
  EXPECT_EQ(exposed["list"][0]["status"], 1);
  EXPECT_EQ(exposed["list"][1]["status"], 0);
  // Any other channel has none.
  EXPECT_EQ(c.data("/v1/channels/" + c.run.state.tables["demo"]["general"].get<std::string>() +
                   "/activities/exposed")["activity_count"],
            0);
}

TEST(DemoDataTest, TheGuildEventsChannelHasUpcomingFeaturedAndEndedActivities) {
  ContentClient c;
  const std::string events = c.run.state.tables["demo"]["guildEvents"];
  const std::string base = "/v1/channels/" + events + "/activities/list/";
  const Json recent = c.data(base + "recent?limit=10");
  EXPECT_EQ(recent["list"].size(), 10u);
  EXPECT_EQ(recent["total"], 15);
  EXPECT_TRUE(recent["list"][0].value("is_pinned", false)) << "the pinned one first";
  // Pages by cursor: "after" from the first page continues the list, and 10 of the 15 are already
  // out, so 5 remain.
  EXPECT_EQ(c.data(base + "recent?limit=10&after=" + recent["after"].get<std::string>())["list"].size(), 5u);
  EXPECT_EQ(c.data(base + "recommend?limit=10")["total"], 3);
  EXPECT_EQ(c.data(base + "history?limit=10")["total"], 6);
  const std::string first = recent["list"][0]["activity_id"];
  EXPECT_GE(c.data("/v1/channels/" + events + "/activities/" + first + "/subscribers?limit=20&type=subscriber")["list"]
                .size(),
            1u);
}

// Writes through the routes and reads back through others, so it covers the state they share. It
// goes through the life of a circle post with comments and likes up to its deletion, then does the
// same for a question, its answer and the asker's marks.
TEST(DemoDataTest, PostingCommentingLikingAndDeletingChangeLaterReads) {
  ContentClient c;
  const std::string circle = c.run.state.tables["demo"]["circle"];
  const Json sent = c.data("/v1/circle/post/" + circle, Json{{"title", "fresh"}, {"content", "new post"}});
  const std::string post = sent["post_id"];
  EXPECT_EQ(c.data("/v1/circle/posts/" + circle + "?size=1")[0]["post_id"], post) << "newest first";
  EXPECT_EQ(
      c.data("/v1/circle/user/posts?community_id=" + sent["community_id"].get<std::string>())["list"][0]["post_id"],
      post);

  const Json top = c.data("/v1/circle/posts/" + post + "/comments", Json{{"content", "first"}});
  const std::string topId = top["comment_id"];
  // "quote_l1" names the top-level comment that this one belongs under.
  c.data("/v1/circle/posts/" + post + "/comments", Json{{"content", "reply"}, {"quote_l1", topId}});
  const Json listed = c.data("/v1/circle/posts/" + post + "/comments");
  ASSERT_EQ(listed.size(), 1u) << "a reply is not a top-level comment";
  EXPECT_EQ(listed[0]["comment_number"], 1);
  EXPECT_EQ(listed[0]["comments"][0]["content"], "reply");
  // The post counts replies too, so it shows 2 where the list of top-level comments has 1.
  EXPECT_EQ(c.data("/v1/circle/post/" + circle + "/" + post)["comment_number"], 2);

  const std::string like = "/v1/circle/post/like/" + circle + "/" + post;
  c.data(like, Json::object());
  c.data(like, Json::object());  // a repeat counts once
  Json detail = c.data("/v1/circle/post/" + circle + "/" + post);
  EXPECT_EQ(detail["like_number"], 1);
  EXPECT_EQ(detail["is_liked"], true);
  EXPECT_EQ(detail["like_list"]["user"].size(), 1u);
  c.data(like, nullptr, "DELETE");
  c.data(like, nullptr, "DELETE");
  EXPECT_EQ(c.data("/v1/circle/post/" + circle + "/" + post)["like_number"], 0) << "never below 0";

  // Deleting the top-level comment takes its reply along, so the post's count drops from 2 to 0.
  EXPECT_EQ(c.data("/v1/circle/comments/" + topId, nullptr, "DELETE")["comment_number"], 0);
  c.data("/v1/circle/post/" + circle + "/" + post, nullptr, "DELETE");
  // Uses fetch because data() would report the expected failure as an error.
  const Reply gone = fetch(
      c.http, c.run.main.httpUrl().resolved(QUrl(QString::fromStdString("/v1/circle/post/" + circle + "/" + post))),
      c.token);
  EXPECT_EQ(gone.json()["code"], 2700);

  // A question: an answer resolves it; a like and a favourite show for the asker only.
  const std::string channel = c.run.state.tables["demo"]["questions"];
  const Json asked = c.data("/v1/question/" + channel + "/threads", Json{{"title", "Why?"}});
  const std::string thread = asked["thread_id"];
  ASSERT_EQ(asked["channel_id"], channel) << asked.dump();
  // Asks the service each time it is called, so the same check works before and after the answer.
  const auto unresolved = [&] {
    const Json open = c.data("/v1/question/" + channel + "/threads?resolve=false&limit=50");
    for (const auto& q : open["list"])
      if (q["thread_id"] == thread) return true;
    return false;
  };
  EXPECT_TRUE(unresolved());
  c.data("/v1/question/threads/" + thread + "/answers", Json{{"content", "Because."}});
  EXPECT_FALSE(unresolved());
  c.data("/v1/question/" + channel + "/threads/reaction", Json{{"reaction", true}, {"thread_id", thread}, {"type", 1}},
         "PATCH");
  c.data("/v1/question/" + channel + "/threads/favorite", Json{{"favorite", true}, {"thread_id", thread}}, "PATCH");
  const Json q = c.data("/v1/question/" + channel + "/threads/" + thread);
  EXPECT_EQ(q["ask_number"], 1);
  EXPECT_EQ(q["is_asked"], true);
  EXPECT_EQ(q["is_favorited"], true);
  EXPECT_EQ(q["answer_number"], 1);
}

// The large account promises 200000 messages, but none are stored by the fill. The test counts
// what exists up front, then reads one text channel over HTTP and checks that just this channel's
// messages are made, and only once.
TEST(DemoDataTest, LargeAccountCountsAndLazyHistory) {
  FakeState s;
  fillDemo(s);
  const size_t usersBefore = s.users.size(), messagesBefore = s.messages.size();
  const LargeDemo large = fillLargeDemo(s);
  EXPECT_EQ(s.users.size() - usersBefore, 20000u);
  EXPECT_EQ(large.messages, 200000);
  std::set<std::string> communities;
  for (const auto& [key, m] : s.members)
    if (m["user_id"] == large.userId) communities.insert(m["community_id"]);
  EXPECT_EQ(communities.size(), 100u);
  std::string text;
  size_t channels = 0;
  for (const auto& [id, c] : s.channels)
    if (communities.count(c["community_id"])) {
      ++channels;
      // Takes the first text channel in id order; any would do, as no history has been read yet.
      if (text.empty() && c["type"] == 0) text = id;
    }
  EXPECT_EQ(channels, 5000u);
  EXPECT_EQ(s.messages.size(), messagesBefore) << "history is made on first read";

  FakeService service;
  ASSERT_TRUE(service.start());
  OperationRouter router(service, Host::main);
  // The chat routes are enough here, so no DemoRun is built and the page is asked for without a
  // token.
  installChatAnswers(router, s);
  QNetworkAccessManager http;
  const QUrl page = service.httpUrl().resolved(QUrl(QString::fromStdString("/v2/channels/" + text + "/messages")));
  const Json first = fetch(http, page).json();
  ASSERT_TRUE(first["data"].is_array());
  EXPECT_EQ(first["data"].size(), 50u);
  EXPECT_EQ(fetch(http, page).json()["data"], first["data"]) << "made once";
  // Two reads added only 50 messages, so the second one found the channel already filled.
  EXPECT_EQ(s.messages.size(), messagesBefore + 50);
}

TEST(DemoDataTest, PeerPostsOneMessagePerTickThroughTheSocketAndBindGetsReadStates) {
  DemoRun run;
  DemoPeer demoPeer(run.state, *run.peer);
  const std::string owner = idOf(run.state.users, "username", "demo");
  QWebSocket client;
  std::vector<PeerFrame> frames;
  QObject::connect(&client, &QWebSocket::binaryMessageReceived, [&](const QByteArray& data) {
    if (auto f = SocketPeer::parse(data)) frames.push_back(*f);
  });
  client.open(run.main.socketUrl());
  ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 10000));
  const Json bind{{"token", run.state.signIn(owner)}};
  // Command 1 is the bind, with sequence 1 and a JSON payload holding the token.
  client.sendBinaryMessage(SocketPeer::makeFrame(1, 1, 1, QByteArray::fromStdString(bind.dump())));
  const auto count = [&](int command) {
    return std::count_if(frames.begin(), frames.end(), [&](const PeerFrame& f) { return f.command == command; });
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return count(event_code::readState) == 1; }, 10000));
  EXPECT_EQ(frames.front().command, 2) << "the bind's answer comes first";
  // The event carries ids as numbers while the state keeps them as text. A conversation outside a
  // community has an empty community id, which becomes 0.
  std::vector<ReadStateEntry> expected;
  for (const auto& r : demoReadStates(run.state, owner))
    expected.push_back({std::stoll(r.channelId), std::stoll(r.lastMessageId), r.count,
                        r.communityId.empty() ? 0 : std::stoll(r.communityId)});
  for (const auto& f : frames) {
    if (f.command == event_code::readState) {
      EXPECT_EQ(f.payload, readStateEvent(expected));
    }
  }

  const size_t before = messagesIn(run.state, demoPeer.channelId()).size();
  demoPeer.startPosting(std::chrono::milliseconds(5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return demoPeer.posted() >= 3; }, 10000));
  demoPeer.stopPosting();
  // Read after posting has stopped, so the number no longer changes while the frames are awaited.
  const int posted = demoPeer.posted();
  ASSERT_TRUE(QTest::qWaitFor([&] { return count(event_code::imMessage) == posted; }, 10000));
  // Leaves time for a surplus frame to arrive, which the wait above would have missed by ending at
  // the right count.
  QTest::qWait(20);
  EXPECT_EQ(count(event_code::imMessage), posted);
  EXPECT_EQ(messagesIn(run.state, demoPeer.channelId()).size(), before + size_t(posted));

  // The newest page of the channel ends with the last post, authored by the friend.
  QNetworkAccessManager http;
  const Json page = fetch(http, run.main.httpUrl().resolved(
                                    QUrl(QString::fromStdString("/v2/channels/" + demoPeer.channelId() + "/messages"))))
                        .json()["data"];
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.back()["author"]["username"], "mira");
  // Searches from the end for the newest message frame. One exists, as at least three posts have
  // been counted. Protocol buffers store a string as its plain UTF-8 bytes, so the text can be
  // looked for in the payload.
  const PeerFrame& last = *std::find_if(frames.rbegin(), frames.rend(),
                                        [](const PeerFrame& f) { return f.command == event_code::imMessage; });
  EXPECT_TRUE(last.payload.contains(QByteArray::fromStdString(page.back()["content"].get<std::string>())));
}

// The program itself: the demo shows an update on offer, an asked version replaces it, and a run without the
// demo offers none (the end-to-end start depends on that).
TEST(DemoDataTest, TheProgramsCommonSettingsOfferTheDemoUpdate) {
  struct Case {
    QStringList arguments;
    std::string version;  // empty: no offer
  };
  for (const Case& c :
       {Case{{"--demo"}, kDemoOfferedVersion}, Case{{"--demo", "--offer-version", "7.0.0"}, "7.0.0"}, Case{{}, ""}}) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QTemporaryDir dir;
    const QString portsFile = dir.filePath("ports");
    QProcess program;
    program.start(QStringLiteral(KORVELLA_FAKE_SERVICE_BIN), c.arguments + QStringList{"--ports-file", portsFile});
    ASSERT_TRUE(program.waitForStarted(10000));
    // The program is ready once the file has content. A new QFileInfo is made for each attempt, so
    // no cached size is used.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(portsFile).size() > 0, 30000);
    QFile ports(portsFile);
    ASSERT_TRUE(ports.open(QIODevice::ReadOnly));
    QString mainPort;
    // "HTTP_PORT=" is 10 characters long, so the rest of the line is the port.
    for (const QByteArray& line : ports.readAll().split('\n'))
      if (line.startsWith("HTTP_PORT=")) mainPort = QString::fromLatin1(line.mid(10));
    ASSERT_FALSE(mainPort.isEmpty());
    QNetworkAccessManager http;
    const Json settings =
        fetch(http, QUrl("http://127.0.0.1:" + mainPort + "/v1/common/settings")).json().value("data", Json());
    // The settings are already read, so the program can be ended before they are checked.
    program.terminate();
    program.waitForFinished(10000);
    if (c.version.empty()) {
      EXPECT_FALSE(settings.contains("upgrade")) << settings.dump();
    } else {
      ASSERT_TRUE(settings.contains("upgrade")) << settings.dump();
      EXPECT_EQ(settings["upgrade"].value("is_upgrade", false), true);
      EXPECT_EQ(settings["upgrade"].value("version", std::string()), c.version);
    }
  }
}

}  // namespace
// The invitation in "general" leads into a public community the demo user has not joined; the demo community lists
// codes with and without limits by two inviters.
TEST(DemoDataTest, TheOpenHouseInvitationAndTheDemoCodes) {
  DemoRun run;
  FakeState& s = run.state;
  QNetworkAccessManager http;
  const QByteArray token = demoToken(http, run);
  const Json info = fetch(http, run.main.httpUrl().resolved(QUrl("/v1/invites/DemoOpen1")), token).json()["data"];
  ASSERT_TRUE(info.is_object());
  EXPECT_EQ(info["community"]["name"], "Demo Open House");
  EXPECT_EQ(info["channel"]["name"], "lobby");
  const std::string house = s.tables["demo"]["openHouse"];
  const std::string owner = idOf(s.users, "username", "demo");
  EXPECT_FALSE(s.members.count(FakeState::memberKey(house, owner))) << "not joined yet";

  int links = 0;
  // The link must occur in exactly one message of "general".
  for (const auto& m : messagesIn(s, s.tables["demo"]["general"]))
    links += m.value("content", std::string()).find("https://invite.korvella.app/DemoOpen1") != std::string::npos;
  EXPECT_EQ(links, 1);

  const std::string community = s.tables["demo"]["community"];
  const Json list = fetch(http,
                          run.main.httpUrl().resolved(QUrl(
                              QString::fromStdString("/v1/communities/" + community + "/invites/list?size=100&page=1"))),
                          token)
                        .json()["data"]["list"];
  // Five codes of their own kinds, then enough plain ones for three pages of the invitation table.
  ASSERT_EQ(list.size(), 60u);
  std::set<std::string> inviters;
  int unlimited = 0, neverExpire = 0;
  for (const auto& c : list) {
    // Skips the plain filler codes, which leaves the five special ones. Among those, 0 in
    // "max_count" means no limit on uses and 0 in "max_age" no expiry.
    if (c.value("code", std::string()).rfind("DemoMore", 0) == 0) continue;
    inviters.insert(c["inviter"]["user_id"]);
    unlimited += c["max_count"] == 0;
    neverExpire += c["max_age"] == 0;
  }
  EXPECT_EQ(inviters.size(), 2u);
  EXPECT_EQ(unlimited, 2);
  EXPECT_EQ(neverExpire, 2);
}

// The demo user runs "Weekend Hikers", where three people wait to be let in, and every member may invite.
TEST(DemoDataTest, TheDemoGroupChatHasThreePendingApplications) {
  DemoRun run;
  FakeState& s = run.state;
  QNetworkAccessManager http;
  const QByteArray token = demoToken(http, run);
  const std::string group = s.tables["demo"]["group:Weekend Hikers"];
  EXPECT_EQ(s.dms[group]["owner_id"], idOf(s.users, "username", "demo"));
  EXPECT_EQ(s.dms[group]["invite_mode"], 0);
  const Json page =
      fetch(http,
            run.main.httpUrl().resolved(QUrl(QString::fromStdString("/v1/group/channels/" + group + "/apply_list?limit=50"))),
            token)
          .json()["data"];
  EXPECT_EQ(page["total"], 3);
  ASSERT_EQ(page["list"].size(), 3u);
  // All three fit into the limit of 50, so there is no cursor for a next page.
  EXPECT_FALSE(page.contains("after"));
}

// Claim roles: the open house is switched on with three questions a joining member answers for roles; the
// demo guild lists its two questions (the third, of an unknown kind, too).
TEST(DemoDataTest, TheOpenHouseHandsOutRolesForAnswers) {
  DemoRun run;
  FakeState& s = run.state;
  QNetworkAccessManager http;
  const QByteArray token = demoToken(http, run);
  const std::string house = s.tables["demo"]["openHouse"];
  // Asks the service for a community's questions as the demo user, who has not joined the open
  // house.
  const auto questions = [&](const std::string& community) {
    return fetch(http, run.main.httpUrl().resolved(QUrl(QString::fromStdString("/v2/form-items/role?community_id=" + community))),
                 token)
        .json()["data"]["list"];
  };
  ASSERT_EQ(questions(house).size(), 3u);
  EXPECT_GT(s.communities[house].value("claim_role", 0), 0);
  EXPECT_EQ(questions(s.tables["demo"]["community"]).size(), 3u);
}

}  // namespace korvella::fake
