/*
 * Converts link previews to and from stored JSON and answers questions that apply to whichever
 * kind is held. Reading picks the kind from "runtimeType" and decodes that kind's fields, throwing
 * RecordDecodeError when the name is unknown. Writing visits the held kind and then adds the same
 * name, looked up by the variant's index. The name table, the reader's branches and the order of
 * the variant's alternatives therefore have to change together.
 */
#include "business_layer/src/models/link_preview/link_preview_data.h"

#include <QtCore/QString>

#include "data_access_layer/src/models/record_support.h"
#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::bl {

namespace {

using link_preview_detail::Overload;

// Indexed by the position of the held type in LinkPreviewData::Value, so the order must match:
// index 2 is InvitePreviewData and gives "invite". The reader compares against its own literals,
// so a renamed kind needs changing there too.
const char* const kKinds[] = {"genericWeb", "webFallback", "invite",     "circlePost", "question",
                              "answer",     "bot",         "circleHome", "activity"};

// Local time as ISO text: milliseconds always, no zone suffix.
std::string timeText(const QDateTime& t) {
  return t.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

// Text without a zone is read as local time, which is the form timeText writes, so a time survives
// a round trip on a machine whose zone stays the same.
QDateTime readTime(const Json& json) {
  const std::string text = rj::requireString(json, "cached_at");
  const QDateTime t = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
  // Qt reports a failed parse through an invalid QDateTime and not an exception, so it is turned
  // into a decode error here.
  if (!t.isValid()) throw RecordDecodeError(DecodeErrorKind::Format, "cached_at", "Invalid date format " + text);
  return t;
}

// Turns a null result from optObject into an error that names the key; the returned reference
// points into json and lives no longer than it.
const Json& requireObject(const Json& json, std::string_view key) {
  const Json* v = rj::optObject(json, key);
  if (!v) throw RecordDecodeError(DecodeErrorKind::Type, std::string(key), "required key is missing");
  return *v;
}

// Looks the object up first, then runs the reader inside decodeNested together with the key the
// object was found under.
template <class Read>
auto nested(const Json& json, std::string_view key, Read&& read) {
  const Json& v = requireObject(json, key);
  return decodeNested(key, [&] { return read(v); });
}

// A flag with no value counts as false, so stored previews need not carry it.
bool flag(const Json& json, std::string_view key) { return rj::optBool(json, key).value_or(false); }

// Text made only of white space counts as missing, so a title of two spaces is blank.
bool blank(const std::optional<std::string>& v) { return !v || QString::fromStdString(*v).trimmed().isEmpty(); }

std::string optText(const std::optional<std::string>& v) { return v ? *v : "null"; }
std::string boolText(bool v) { return v ? "true" : "false"; }
// Takes a pointer-like record and prints its JSON, or "null" for an empty pointer.
template <class P>
std::string recordText(const P& p) { return p ? p->toJson().dump() : "null"; }

}  // namespace

LinkPreviewData LinkPreviewData::fromJson(const Json& json) {
  rj::expectObject(json, "");
  const Json* kind = rj::find(json, "runtimeType");
  // A missing or non-string kind becomes an empty name, which matches no branch and so ends at the
  // throw below.
  const std::string name = kind && kind->is_string() ? kind->get<std::string>() : std::string();
  // Braced initializers are evaluated left to right, so when several fields are bad, the first one
  // listed is the one reported. The returned struct converts to LinkPreviewData through its
  // implicit constructor.
  if (name == "genericWeb")
    return GenericWebPreviewData{rj::requireString(json, "url"), readTime(json), rj::optString(json, "title"),
                                 rj::optString(json, "description"), rj::optString(json, "image"),
                                 rj::optString(json, "content_type")};
  if (name == "webFallback")
    return WebFallbackPreviewData{rj::requireString(json, "url"), rj::requireString(json, "host"), readTime(json)};
  if (name == "invite") {
    // The code details are optional. They are decoded before the other fields, so an error in them
    // is raised ahead of one in "url".
    std::optional<api::CodeInfoResult> data;
    if (const Json* d = rj::optObject(json, "data")) data = decodeNested("data", [&] { return api::CodeInfoResult::fromJson(*d); });
    return InvitePreviewData{rj::requireString(json, "url"), rj::requireString(json, "code"), readTime(json),
                             std::move(data), flag(json, "is_invalid")};
  }
  if (name == "circlePost")
    return CirclePostPreviewData{rj::requireString(json, "url"), rj::requireString(json, "post_id"),
                                 nested(json, "post", models::PostModel::fromJson), readTime(json),
                                 flag(json, "is_deleted")};
  if (name == "question")
    return QuestionPreviewData{rj::requireString(json, "url"), rj::requireString(json, "question_id"),
                               nested(json, "question", models::QuestionPostModel::fromJson), readTime(json),
                               flag(json, "is_deleted")};
  if (name == "answer")
    return AnswerPreviewData{
        // The decoded answer is moved into a new shared record here, while the question is stored
        // just as its reader returns it.
        rj::requireString(json, "url"), rj::requireString(json, "question_id"), rj::requireString(json, "answer_id"),
        nested(json, "question", models::QuestionPostModel::fromJson),
        std::make_shared<const models::CommentModel>(nested(json, "answer", models::CommentModel::fromJson)),
        readTime(json), flag(json, "is_deleted")};
  if (name == "bot")
    return BotPreviewData{rj::requireString(json, "url"), rj::requireString(json, "bot_id"),
                          nested(json, "bot", models::RobotListResult::fromJson), readTime(json)};
  if (name == "circleHome")
    return CircleHomePreviewData{rj::requireString(json, "url"), rj::requireString(json, "community_id"),
                                 nested(json, "community", models::CommunityStruct::fromJson), readTime(json)};
  if (name == "activity")
    return ActivityPreviewData{rj::requireString(json, "url"), rj::requireString(json, "channel_id"),
                               rj::requireString(json, "activity_id"),
                               nested(json, "activity", models::ActivityModel::fromJson), readTime(json),
                               flag(json, "is_deleted")};
  // The message shows what was found: a missing kind as null, a string as its own text, and any
  // other value, such as 5, as its JSON.
  const std::string shown = !kind ? "null" : kind->is_string() ? name : kind->dump();
  throw RecordDecodeError(DecodeErrorKind::Argument, "runtimeType", "Invalid union type \"" + shown + "\"!");
}

Json LinkPreviewData::toJson() const {
  Json out = Json::object();
  // Each function fills the same object, using the key names that fromJson reads for that kind.
  match(
      [&](const GenericWebPreviewData& p) {
        out["url"] = p.url;
        out["cached_at"] = timeText(p.cachedAt);
        rj::put(out, "title", p.title);
        rj::put(out, "description", p.description);
        rj::put(out, "image", p.image);
        rj::put(out, "content_type", p.contentType);
      },
      [&](const WebFallbackPreviewData& p) {
        out["url"] = p.url;
        out["host"] = p.host;
        out["cached_at"] = timeText(p.cachedAt);
      },
      [&](const InvitePreviewData& p) {
        out["url"] = p.url;
        out["code"] = p.code;
        out["cached_at"] = timeText(p.cachedAt);
        // The key is left out when there are no details, which fromJson reads back as an empty
        // optional.
        if (p.data) out["data"] = p.data->toJson();
        out["is_invalid"] = p.isInvalid;
      },
      [&](const CirclePostPreviewData& p) {
        out["url"] = p.url;
        out["post_id"] = p.postId;
        // An empty pointer is written as JSON null, so the key is present either way.
        out["post"] = p.post ? p.post->toJson() : Json();
        out["cached_at"] = timeText(p.cachedAt);
        out["is_deleted"] = p.isDeleted;
      },
      [&](const QuestionPreviewData& p) {
        out["url"] = p.url;
        out["question_id"] = p.questionId;
        out["question"] = p.question ? p.question->toJson() : Json();
        out["cached_at"] = timeText(p.cachedAt);
        out["is_deleted"] = p.isDeleted;
      },
      [&](const AnswerPreviewData& p) {
        out["url"] = p.url;
        out["question_id"] = p.questionId;
        out["answer_id"] = p.answerId;
        out["question"] = p.question ? p.question->toJson() : Json();
        out["answer"] = p.answer ? p.answer->toJson() : Json();
        out["cached_at"] = timeText(p.cachedAt);
        out["is_deleted"] = p.isDeleted;
      },
      [&](const BotPreviewData& p) {
        out["url"] = p.url;
        out["bot_id"] = p.botId;
        out["bot"] = p.bot.toJson();
        out["cached_at"] = timeText(p.cachedAt);
      },
      [&](const CircleHomePreviewData& p) {
        out["url"] = p.url;
        out["community_id"] = p.communityId;
        out["community"] = p.community.toJson();
        out["cached_at"] = timeText(p.cachedAt);
      },
      [&](const ActivityPreviewData& p) {
        out["url"] = p.url;
        out["channel_id"] = p.channelId;
        out["activity_id"] = p.activityId;
        out["activity"] = p.activity.toJson();
        out["cached_at"] = timeText(p.cachedAt);
        out["is_deleted"] = p.isDeleted;
      });
  // Added once for all kinds after the match; without it fromJson could not tell which kind to
  // build.
  out["runtimeType"] = runtimeType();
  return out;
}

std::string LinkPreviewData::runtimeType() const { return kKinds[value_.index()]; }

const std::string& LinkPreviewData::url() const {
  // One generic function serves all kinds because each has a url field, which a new kind must have
  // too. The explicit return type matters: plain deduction would return a copy, and the reference
  // handed out would dangle.
  return std::visit([](const auto& p) -> const std::string& { return p.url; }, value_);
}

const QDateTime& LinkPreviewData::cachedAt() const {
  return std::visit([](const auto& p) -> const QDateTime& { return p.cachedAt; }, value_);
}

// The visitor takes the held kind by value, so the stamp goes on a copy and this preview is
// unchanged. Records held by shared_ptr are shared with the copy, not cloned.
LinkPreviewData LinkPreviewData::updateCachedAt(const QDateTime& now) const {
  return std::visit(
      [&](auto p) -> LinkPreviewData {
        p.cachedAt = now;
        return p;
      },
      value_);
}

// The limit is exclusive: 60,000 ms gives false and 60,001 ms gives true. A cachedAt later than
// now gives a negative span, so it is not revalidated.
bool LinkPreviewData::shouldRevalidate(const QDateTime& now) const { return cachedAt().msecsTo(now) > 60'000; }

bool LinkPreviewData::isDisplayable() const {
  if (as<WebFallbackPreviewData>()) return false;
  // One non-blank field out of title, description and image is enough, so a page with only an
  // image is shown. The content type does not count.
  if (const auto* web = as<GenericWebPreviewData>()) return !(blank(web->title) && blank(web->description) && blank(web->image));
  // The remaining kinds are displayable even when marked deleted or invalid.
  return true;
}

size_t LinkPreviewData::hash() const {
  // Covers only part of the fields. Equal previews still hash alike, while two that differ only in
  // title collide and are told apart by operator==.
  return hashFields("LinkPreviewData", runtimeType(), url(), cachedAt());
}

std::string LinkPreviewData::toString() const {
  const auto at = [](const QDateTime& t) { return timeText(t); };
  // std::visit needs one result type, so each function returns std::string. A webFallback preview
  // ends up as "LinkPreviewData.webFallback(url: ..., host: ..., cachedAt: ...)".
  const std::string fields = match(
      [&](const GenericWebPreviewData& p) {
        return "url: " + p.url + ", cachedAt: " + at(p.cachedAt) + ", title: " + optText(p.title) +
               ", description: " + optText(p.description) + ", image: " + optText(p.image) +
               ", contentType: " + optText(p.contentType);
      },
      [&](const WebFallbackPreviewData& p) { return "url: " + p.url + ", host: " + p.host + ", cachedAt: " + at(p.cachedAt); },
      [&](const InvitePreviewData& p) {
        return "url: " + p.url + ", code: " + p.code + ", cachedAt: " + at(p.cachedAt) +
               ", data: " + (p.data ? p.data->toString() : "null") + ", isInvalid: " + boolText(p.isInvalid);
      },
      [&](const CirclePostPreviewData& p) {
        // Shared records are printed as their full JSON through recordText, which also copes with
        // an empty pointer; records held by value use their own toString.
        return "url: " + p.url + ", postId: " + p.postId + ", post: " + recordText(p.post) + ", cachedAt: " + at(p.cachedAt) +
               ", isDeleted: " + boolText(p.isDeleted);
      },
      [&](const QuestionPreviewData& p) {
        return "url: " + p.url + ", questionId: " + p.questionId + ", question: " + recordText(p.question) +
               ", cachedAt: " + at(p.cachedAt) + ", isDeleted: " + boolText(p.isDeleted);
      },
      [&](const AnswerPreviewData& p) {
        return "url: " + p.url + ", questionId: " + p.questionId + ", answerId: " + p.answerId +
               ", question: " + recordText(p.question) + ", answer: " + recordText(p.answer) +
               ", cachedAt: " + at(p.cachedAt) + ", isDeleted: " + boolText(p.isDeleted);
      },
      [&](const BotPreviewData& p) {
        return "url: " + p.url + ", botId: " + p.botId + ", bot: " + p.bot.toString() + ", cachedAt: " + at(p.cachedAt);
      },
      [&](const CircleHomePreviewData& p) {
        return "url: " + p.url + ", communityId: " + p.communityId + ", community: " + p.community.toString() +
               ", cachedAt: " + at(p.cachedAt);
      },
      [&](const ActivityPreviewData& p) {
        return "url: " + p.url + ", channelId: " + p.channelId + ", activityId: " + p.activityId +
               ", activity: " + p.activity.toString() + ", cachedAt: " + at(p.cachedAt) +
               ", isDeleted: " + boolText(p.isDeleted);
      });
  return "LinkPreviewData." + runtimeType() + "(" + fields + ")";
}

}  // namespace korvella::bl
