// The sending tests' ground: user 42 in direct message 70 with user 7, the
// loopback service, a real database, and the server copy of each sent
// message handed to the socket's confirmation.
#pragma once

#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/models/get_message_result.h"

namespace korvella::bl::testing {

using korvella::testing::await;
using korvella::testing::run;
using models::ChannelType;
using models::MessagePtr;
using models::MessageType;
using models::SendStatus;

inline constexpr const char* kDm = "70";
inline const QString kSendPath = QStringLiteral("/v2/channels/70/messages");

class SendTest : public ImTest {
 protected:
  // The order matters: the base sets up the container, then the links are installed, and
  // conversation() comes last because it replaces one of those links. Channel 70 has to exist on
  // both sides, as JSON in the service's state and as a struct in dms for the lookup.
  void SetUp() override {
    ImTest::SetUp();
    installImStoreLinks(container());
    fake::Json dm{{"channel_id", kDm}, {"recipient_id", "7"}, {"type", 1}};
    fx.state.dms[kDm] = dm;
    conversation(kDm, ChannelType::directMessage);
    // The socket's copy goes where the socket handler puts it.
    fx.state.onMessageSent = [this](const fake::Json& m) {
      // The server's JSON is parsed into a new message, so the confirmation gets an object of its
      // own and not the pending row. Results are kept in claimed in the order the service reports
      // the messages.
      const auto copy = models::GetMessageResult::fromJson(m).toMessageData().message;
      claimed.push_back(confirmSentMessageFromWs(copy->channelId, *copy));
    };
  }
  // May be called again for more channels: each call adds or replaces one entry and sets the same
  // lookup, which searches dms when asked and gives nullopt for an unknown id. The recipient is
  // user 7 whatever the type.
  void conversation(const std::string& id, ChannelType type) {
    models::DmChannelStruct dm;
    dm.channelId = id;
    dm.type = type;
    dm.recipient = "7";
    dms[id] = dm;
    storeLinks().dmChannelOf = [this](const std::string& c) -> std::optional<models::DmChannelStruct> {
      auto it = dms.find(c);
      return it == dms.end() ? std::nullopt : std::optional(it->second);
    };
  }
  Messages& store(const std::string& id = kDm) { return container().notifier(messagesProvider(id)); }
  // Returns a reference, not a copy; read it again after a step that may change the list.
  const MessageMap& list(const std::string& id = kDm) { return container().read(messagesProvider(id)).list; }
  MessagePtr send(std::string content, SendMessageArgs args = {}, const std::string& channel = kDm) {
    return await(sendMessage(container(), channel, std::move(content), std::move(args)));
  }
  // Reads the row from the database and not from the provider's list, so it shows what was really
  // saved.
  static MessagePtr row(int64_t id) {
    return run([id] { return db::currentDatabase().messageDao().getSingleMessage(id); });
  }
  // Gives the parsed body of each request logged for the path; after fx.clearLog() earlier sends
  // are no longer in it.
  std::vector<fake::Json> bodies(const QString& path = kSendPath) {
    std::vector<fake::Json> out;
    for (const auto& r : requestsTo(path)) out.push_back(r.json());
    return out;
  }

  std::map<std::string, models::DmChannelStruct> dms;
  std::vector<MessagePtr> claimed;
};

}  // namespace korvella::bl::testing
