/*
 * Turns application types into the bytes a box stores and back again. Enumerations take one byte
 * and a web address one text value, while the other types become records of numbered fields. The
 * field number ties a type's writeValue to its readValue, so the two must change together. Absent
 * members are written as null values and come back absent or as a default. The adapters take
 * effect through AdapterRegistry, so registration has to come before a box holding these types is
 * read or written.
 */
#include "boxes/src/box_adapters.h"

#include <mutex>

namespace korvella::boxes {

namespace {

using Fields = std::vector<std::pair<uint8_t, BoxValue>>;

// Null stands for absent, so an empty text stays distinct from no text when read back.
BoxValue optText(const std::optional<std::string>& s) { return s ? BoxValue(*s) : BoxValue(); }
BoxValue optBig(const std::optional<int64_t>& v) { return v ? BoxValue(BigInt{*v}) : BoxValue(); }

// The readOpt helpers test for null first and leave the type check to the accessor, so a value of
// the wrong type is not quietly taken as absent.
std::optional<std::string> readOptText(const BoxValue& v) {
  if (v.isNull()) return std::nullopt;
  return v.asText();
}
std::optional<int64_t> readOptBig(const BoxValue& v) {
  if (v.isNull()) return std::nullopt;
  return v.asBigInt().value;
}
std::optional<BoxDuration> readOptDuration(const BoxValue& v) {
  if (v.isNull()) return std::nullopt;
  return v.asDuration();
}
std::optional<QDateTime> readOptTime(const BoxValue& v) {
  if (v.isNull()) return std::nullopt;
  return v.asDateTime();
}
// The fallback covers null alone: a stored 0 is returned as 0.
int64_t numberOr(const BoxValue& v, int64_t fallback) { return v.isNull() ? fallback : v.asTruncatedInt(); }

}  // namespace

void ChannelTypeAdapter::writeValue(BinaryWriter& w, const models::ChannelType& v) const {
  // Stores the code from channelTypeValue rather than the enumerator's position, cut to one byte;
  // readValue looks the same code up again.
  w.writeByte(static_cast<uint8_t>(models::channelTypeValue(v)));
}
models::ChannelType ChannelTypeAdapter::readValue(BinaryReader& r) const {
  // An unknown byte reads as text here, unlike the JSON code.
  return models::channelTypeFromValueStrict(r.readByte()).value_or(models::ChannelType::text);
}

void GenderAdapter::writeValue(BinaryWriter& w, const models::Gender& v) const {
  // The enumerator's own number is the stored form, so reordering the enumerators would change the
  // meaning of bytes already written.
  w.writeByte(static_cast<uint8_t>(v));
}
models::Gender GenderAdapter::readValue(BinaryReader& r) const {
  uint8_t b = r.readByte();
  // The range test comes before the cast, so a byte such as 7 becomes unknown instead of an
  // enumerator that does not exist.
  return b <= 2 ? static_cast<models::Gender>(b) : models::Gender::unknown;
}

void NotificationSettingTypeAdapter::writeValue(BinaryWriter& w, const models::NotificationSettingType& v) const {
  // overwrite is 3 here, though its JSON code is -1.
  w.writeByte(static_cast<uint8_t>(v));
}
models::NotificationSettingType NotificationSettingTypeAdapter::readValue(BinaryReader& r) const {
  uint8_t b = r.readByte();
  // Bytes 0 to 3 are taken as enumerator numbers, matching the cast in writeValue; from 4 up the
  // setting falls back to allMessage. A new enumerator needs this bound raised, or it would read
  // back as allMessage.
  return b <= 3 ? static_cast<models::NotificationSettingType>(b) : models::NotificationSettingType::allMessage;
}

void CommunityRoleTypeAdapter::writeValue(BinaryWriter& w, const models::CommunityRoleType& v) const {
  w.writeByte(static_cast<uint8_t>(v));
}
models::CommunityRoleType CommunityRoleTypeAdapter::readValue(BinaryReader& r) const {
  uint8_t b = r.readByte();
  // Bytes above 4 become normal, so an unknown role byte does not turn into some other role.
  return b <= 4 ? static_cast<models::CommunityRoleType>(b) : models::CommunityRoleType::normal;
}

void ContentAdapter::writeValue(BinaryWriter& w, const models::Content& v) const {
  // The single field has index 1, not 0, and readValue asks for the same 1.
  writeRecord(w, Fields{{1, optText(v.url)}});
}
models::Content ContentAdapter::readValue(BinaryReader& r) const {
  auto f = readRecord(r);
  return models::Content{readOptText(optionalField(f, 1))};
}

void UriAdapter::writeValue(BinaryWriter& w, const QUrl& v) const {
  // FullyEncoded writes reserved and non-ASCII characters percent-encoded, which is the form the
  // strict parse in readValue accepts.
  w.write(BoxValue(v.toString(QUrl::FullyEncoded).toStdString()));
}
QUrl UriAdapter::readValue(BinaryReader& r) const {
  BoxValue v = r.read();
  QUrl url(QString::fromStdString(v.asText()), QUrl::StrictMode);
  // Strict parsing refuses a malformed address instead of repairing it. BoxTypeError is one of the
  // two kinds that Box::load turns into BoxUnreadableError.
  if (!url.isValid()) throw BoxTypeError("Invalid web address: " + url.errorString().toStdString());
  return url;
}

void WebPageMetaDataAdapter::writeValue(BinaryWriter& w, const WebPageMetaData& v) const {
  // The address is nested as a custom value under UriAdapter's type id; the other fields are plain
  // values or null.
  writeRecord(w, Fields{{0, optText(v.title)},
                        {1, optText(v.description)},
                        {2, optText(v.image)},
                        {3, BoxValue::custom(UriAdapter::kTypeId, v.url)},
                        {4, v.time ? BoxValue(*v.time) : BoxValue()},
                        {5, optText(v.siteName)}});
}
WebPageMetaData WebPageMetaDataAdapter::readValue(BinaryReader& r) const {
  auto f = readRecord(r);
  WebPageMetaData m;
  m.title = readOptText(optionalField(f, 0));
  m.description = readOptText(optionalField(f, 1));
  m.image = readOptText(optionalField(f, 2));
  // The address is the one required field here; a page without title, text, image, time or site
  // name still reads.
  m.url = requiredField(f, 3, "WebPageMetaData").as<QUrl>();
  m.time = readOptTime(optionalField(f, 4));
  m.siteName = readOptText(optionalField(f, 5));
  return m;
}

void ReadStateStructAdapter::writeValue(BinaryWriter& w, const ReadStateStruct& v) const {
  BoxValue::List ids;
  // Message ids are wrapped as BigInt because readValue fetches them with asBigInt; the plain
  // count goes through asTruncatedInt instead. Changing the wrapper on one side alone would break
  // the pair.
  for (int64_t id : v.atMessageIds) ids.emplace_back(BigInt{id});
  // Index 5 is skipped on purpose: records of earlier versions may still carry another meaning
  // there, so a new field needs a fresh number.
  writeRecord(w, Fields{{0, BigInt{v.lastMessageId}},
                        {1, v.count},
                        {2, v.id},
                        {3, optBig(v.firstUnreadId)},
                        {4, optBig(v.syncedId)},
                        {6, BoxValue::set(std::move(ids))}});
}
ReadStateStruct ReadStateStructAdapter::readValue(BinaryReader& r) const {
  auto f = readRecord(r);  // index 5 of earlier versions is read and ignored
  ReadStateStruct s;
  s.lastMessageId = requiredField(f, 0, "ReadStateStruct").asBigInt().value;
  s.count = requiredField(f, 1, "ReadStateStruct").asTruncatedInt();
  BoxValue id = optionalField(f, 2);
  // The member is not optional, so a null id becomes empty text.
  s.id = id.isNull() ? std::string() : id.asText();
  s.firstUnreadId = readOptBig(optionalField(f, 3));
  s.syncedId = readOptBig(optionalField(f, 4));
  BoxValue at = optionalField(f, 6);
  // A null value leaves the ids empty. The field is written with BoxValue::set and its items are
  // read through asList.
  if (!at.isNull())
    for (const auto& item : at.asList()) s.atMessageIds.insert(item.asBigInt().value);
  return s;
}

void MutePrefsAdapter::writeValue(BinaryWriter& w, const models::MutePrefs& v) const {
  // Duration and end time are independent: either, both or neither may be null, and the reader
  // keeps that combination.
  writeRecord(w, Fields{{0, v.duration ? BoxValue(*v.duration) : BoxValue()},
                        {1, v.endTime ? BoxValue(*v.endTime) : BoxValue()}});
}
models::MutePrefs MutePrefsAdapter::readValue(BinaryReader& r) const {
  auto f = readRecord(r);
  models::MutePrefs m;
  m.duration = readOptDuration(optionalField(f, 0));
  m.endTime = readOptTime(optionalField(f, 1));
  return m;
}

void MediaPropertiesAdapter::writeValue(BinaryWriter& w, const models::MediaProperties& v) const {
  writeRecord(w, Fields{{0, v.bitrate}, {1, v.userLimit}});
}
models::MediaProperties MediaPropertiesAdapter::readValue(BinaryReader& r) const {
  auto f = readRecord(r);
  // Null fields get 64 for the bitrate and 10 for the user limit. The braces fill the members by
  // position, so this order has to follow the struct's.
  return models::MediaProperties{numberOr(optionalField(f, 0), 64), numberOr(optionalField(f, 1), 10)};
}

void SimpleCommandAdapter::writeValue(BinaryWriter& w, const models::SimpleCommand& v) const {
  writeRecord(w, Fields{{0, v.commandId}, {1, v.appId}});
}
models::SimpleCommand SimpleCommandAdapter::readValue(BinaryReader& r) const {
  auto f = readRecord(r);
  // Both texts are required; the type name passed along identifies the record the field was asked
  // of.
  return models::SimpleCommand{requiredField(f, 0, "SimpleCommand").asText(),
                               requiredField(f, 1, "SimpleCommand").asText()};
}

void SearchKeyModelAdapter::writeValue(BinaryWriter& w, const SearchKeyModel& v) const {
  writeRecord(w, Fields{{0, BoxValue::textList(v.keys)}});
}
SearchKeyModel SearchKeyModelAdapter::readValue(BinaryReader& r) const {
  auto f = readRecord(r);
  return SearchKeyModel{requiredField(f, 0, "SearchKeyModel").asTextList()};
}

void UserRemarkStructAdapter::writeValue(BinaryWriter& w, const UserRemarkStruct& v) const {
  writeRecord(w, Fields{{0, v.userId}, {1, v.remark}, {2, optText(v.intro)}});
}
UserRemarkStruct UserRemarkStructAdapter::readValue(BinaryReader& r) const {
  auto f = readRecord(r);
  // User id and remark are required, while a null intro reads back as absent.
  return UserRemarkStruct{requiredField(f, 0, "UserRemarkStruct").asText(),
                          requiredField(f, 1, "UserRemarkStruct").asText(), readOptText(optionalField(f, 2))};
}

void LastMessageStateAdapter::writeValue(BinaryWriter& w, const LastMessageState& v) const {
  writeRecord(w, Fields{{0, BigInt{v.messageId}}, {1, v.text}, {2, v.authorId}, {3, v.flags}});
}
LastMessageState LastMessageStateAdapter::readValue(BinaryReader& r) const {
  auto f = readRecord(r);
  LastMessageState s;
  s.messageId = requiredField(f, 0, "LastMessageState").asBigInt().value;
  s.text = requiredField(f, 1, "LastMessageState").asText();
  s.authorId = requiredField(f, 2, "LastMessageState").asText();
  // A null field means no flag is set. Flags add up as bits, so failed with sending is stored as 1
  // + 4 = 5.
  s.flags = numberOr(optionalField(f, 3), 0);
  return s;
}

void PendingDestructReadAdapter::writeValue(BinaryWriter& w, const PendingDestructRead& v) const {
  writeRecord(w, Fields{{0, v.channelId}, {1, v.duration ? BoxValue(*v.duration) : BoxValue()}});
}
PendingDestructRead PendingDestructReadAdapter::readValue(BinaryReader& r) const {
  auto f = readRecord(r);
  // The channel is required; a null duration stays absent rather than becoming zero.
  return PendingDestructRead{requiredField(f, 0, "PendingDestructRead").asText(),
                             readOptDuration(optionalField(f, 1))};
}

void registerBoxAdapters() {
  AdapterRegistry::registerAdapter(std::make_shared<ChannelTypeAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<GenderAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<NotificationSettingTypeAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<ContentAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<WebPageMetaDataAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<UriAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<ReadStateStructAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<CommunityRoleTypeAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<MutePrefsAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<MediaPropertiesAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<SimpleCommandAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<SearchKeyModelAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<UserRemarkStructAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<LastMessageStateAdapter>());
  AdapterRegistry::registerAdapter(std::make_shared<PendingDestructReadAdapter>());
}

void ensureBoxAdapters() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The flag covers calls made through this function, and the lookup covers an earlier direct
    // registerBoxAdapters, whose repetition would throw. One id can speak for the whole set
    // because ChannelTypeAdapter is registered first.
    if (!AdapterRegistry::byId(ChannelTypeAdapter::kTypeId)) registerBoxAdapters();
  });
}

}  // namespace korvella::boxes
