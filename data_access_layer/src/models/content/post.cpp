/*
 * Decodes posts, comments, topics and likes from JSON, writes them back, and builds changed copies
 * of posts and comments. Field converters at the top handle codes, epoch times and attachments,
 * which travel as JSON text inside a string; posts and comments share them. A post is decoded in
 * two steps: readPostFields fills the record, then deriveContentDelta builds the rich text form
 * from content and postType, so the second step has to follow the first and any later change to
 * those two fields. Malformed fields throw, while rich text that cannot be parsed only leaves
 * contentDelta empty.
 */
#include "data_access_layer/src/models/content/post.h"

#include "data_access_layer/src/models/message_parts.h"
#include "extensions/src/bounded_json.h"
#include "extensions/src/logger.h"

namespace korvella::models {

namespace {

// Callers dereference the result without a check, so throwType must not return here. The empty
// Json() stands for the absent value in the error.
const Json* requireKey(const Json& obj, std::string_view key) {
  const Json* v = rj::find(obj, key);
  if (!v) rj::throwType(key, "value", Json());
  return v;
}

UserStruct readUser(const Json& obj, std::string_view key) {
  const Json* v = requireKey(obj, key);
  if (!v->is_object()) rj::throwType(key, "object", *v);
  return decodeNested(key, [&] { return UserStruct::fromJson(*v); });
}

std::optional<std::vector<UserStruct>> readUsers(const Json& obj, std::string_view key) {
  return rj::optObjectList(obj, key, [](const Json& e) { return UserStruct::fromJson(e); });
}

// An absent key gives nullopt, but a value that is present and not an object is an error rather
// than an absent record.
template <class Rec>
std::optional<Rec> readNested(const Json& obj, std::string_view key) {
  const Json* v = rj::find(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_object()) rj::throwType(key, "object", *v);
  return decodeNested(key, [&] { return Rec::fromJson(*v); });
}

Json usersJson(const std::vector<UserStruct>& users) {
  Json a = Json::array();
  for (const auto& u : users) a.push_back(u.toJson());
  return a;
}

// Parses JSON text held in a string field; a parse failure is a Format error.
Json parseEmbedded(const Json& value, std::string_view field) {
  if (!value.is_string()) rj::throwType(field, "string", value);
  try {
    return Json::parse(value.get_ref<const std::string&>());
  } catch (const Json::parse_error& e) {
    // Rethrown as RecordDecodeError so that callers meet one error type whether the outer record
    // or the embedded text is bad.
    throw RecordDecodeError(DecodeErrorKind::Format, std::string(field), e.what());
  }
}

// The accepted codes, used only for the error text. They must be kept in step with the switch in
// postVisibleFromCode and the tests in hasVideoFromCode.
const std::vector<std::string> kPostVisibleCodes = {"0", "1", "2", "3", "255"};
const std::vector<std::string> kHasVideoCodes = {"1", "0"};

}  // namespace

int64_t postVisibleCode(PostVisible v) {
  switch (v) {
    case PostVisible::all:
      return 0;
    case PostVisible::onlyMe:
      return 1;
    case PostVisible::onlyAdmin:
      return 2;
    case PostVisible::onlyMeAndAdmin:
      return 3;
    case PostVisible::unknown:
      return 255;
  }
  // Reached only by a value outside the enum, which is written as unknown. The switch has no
  // default, so a compiler can still warn when a new enumerator is not handled.
  return 255;
}

PostVisible postVisibleFromCode(int64_t code, std::string_view field) {
  switch (code) {
    case 0:
      return PostVisible::all;
    case 1:
      return PostVisible::onlyMe;
    case 2:
      return PostVisible::onlyAdmin;
    case 3:
      return PostVisible::onlyMeAndAdmin;
    case 255:
      return PostVisible::unknown;
    default:
      // No value is returned after this call, so the function relies on throwUnsupported never
      // returning. A new code needs a case here, one in postVisibleCode and an entry in
      // kPostVisibleCodes.
      rj::throwUnsupported(field, std::to_string(code), kPostVisibleCodes);
  }
}

int64_t hasVideoCode(HasVideoType v) { return v == HasVideoType::video ? 1 : 0; }

HasVideoType hasVideoFromCode(int64_t code, std::string_view field) {
  if (code == 1) return HasVideoType::video;
  if (code == 0) return HasVideoType::notVideo;
  rj::throwUnsupported(field, std::to_string(code), kHasVideoCodes);
}

// Reads whole seconds since the epoch. Null, zero and negative values all mean "no time"; a value
// that is not a number throws.
Time timeFromJson(const Json* value, std::string_view field) {
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_number()) rj::throwType(field, "number", *value);
  const int64_t seconds = rj::truncatedInt(*value, field);
  if (seconds <= 0) return std::nullopt;
  // Qt counts in milliseconds: 1700000000 seconds becomes 1700000000000.
  return QDateTime::fromMSecsSinceEpoch(seconds * 1000);
}

// The division drops the milliseconds, so a time set locally with a fraction of a second comes
// back from JSON as the whole second.
Json timeToJson(const Time& time) {
  if (!time) return Json();
  return int64_t(time->toMSecsSinceEpoch() / 1000);
}

// Lenient on its own: a missing or non-string value gives unknown. readPostFields is stricter and
// checks both cases before it calls this.
PostAttachmentType postTypeFromJson(const Json* value) {
  if (!value || !value->is_string()) return PostAttachmentType::unknown;
  // The explicit string_view selects the overload that maps type names, not this one.
  return postTypeFromJson(std::string_view(value->get_ref<const std::string&>()));
}

// An attachment is worth writing if it has been uploaded or still has a local file to upload from.
// With neither there is nothing to restore it from, and toJson1 and toJson2 drop it.
bool shouldIncludeAttachmentInDraft(const AttachmentStruct& a) {
  return !a.uploadedFilename.empty() || (a.localFile && !a.localFile->isEmpty());
}

// The cover is one attachment object stored as JSON text. Null, an empty string and the literal
// text "Null" all mean no cover and are caught before parsing, as the last two are not valid JSON.
// Text that parses to anything but an object throws.
AttachmentPtr fromJson1(const Json* value, std::string_view field) {
  if (!value || value->is_null()) return nullptr;
  if (!value->is_string()) rj::throwType(field, "string", *value);
  const auto& s = value->get_ref<const std::string&>();
  if (s.empty() || s == "Null") return nullptr;
  Json obj = parseEmbedded(*value, field);
  if (!obj.is_object()) rj::throwType(field, "object", obj);
  return decodeNested(field, [&] { return AttachmentStruct::fromJsonIncludingLocalPath(obj); });
}

// A nullopt result makes rj::put leave the key out, so a post without a usable cover has no
// "cover" key at all.
std::optional<std::string> toJson1(const AttachmentPtr& cover) {
  if (!cover || !shouldIncludeAttachmentInDraft(*cover)) return std::nullopt;
  return cover->toJsonIncludingLocalPath().dump();
}

// Keeps "no list" apart from "empty list": a missing value, null or "" gives nullopt, while "[]"
// gives a list with no entries.
std::optional<std::vector<AttachmentPtr>> fromJson2(const Json* value, std::string_view field) {
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string()) rj::throwType(field, "string", *value);
  if (value->get_ref<const std::string&>().empty()) return std::nullopt;
  Json arr = parseEmbedded(*value, field);
  if (!arr.is_array()) rj::throwType(field, "array", arr);
  std::vector<AttachmentPtr> out;
  for (size_t i = 0; i < arr.size(); ++i) {
    const Json& el = arr[i];
    if (el.is_null()) continue;
    // The index is the position in the source array, not in the output. For [null, 5] the null is
    // skipped and the error names "attachments[1]".
    const std::string path = std::string(field) + "[" + std::to_string(i) + "]";
    if (!el.is_object()) rj::throwType(path, "object", el);
    out.push_back(decodeNested(path, [&] { return AttachmentStruct::fromJsonIncludingLocalPath(el); }));
  }
  return out;
}

// A list whose entries are all dropped is still written, as "[]"; only an unset list gives
// nullopt. This mirrors the distinction fromJson2 makes.
std::optional<std::string> toJson2(const std::optional<std::vector<AttachmentPtr>>& list) {
  if (!list) return std::nullopt;
  Json arr = Json::array();
  for (const auto& a : *list)
    if (a && shouldIncludeAttachmentInDraft(*a)) arr.push_back(a->toJsonIncludingLocalPath());
  return arr.dump();
}

// ---- TopicModel, LikeModel -------------------------------------------------

TopicModel TopicModel::fromJson(const Json& j) {
  rj::expectObject(j, "");
  TopicModel t;
  t.name = rj::requireString(j, "name");
  t.postLikeNumber = rj::requireInt(j, "post_like_number");
  t.postNumber = rj::requireInt(j, "post_number");
  t.postPvNumber = rj::requireInt(j, "post_pv_number");
  t.topicId = rj::requireString(j, "topic_id");
  // Position is the one field with a default; a topic that lacks any of the others is rejected.
  t.position = rj::intOr(j, "position", 0);
  return t;
}

Json TopicModel::toJson() const {
  return Json{{"name", name},
              {"post_like_number", postLikeNumber},
              {"post_number", postNumber},
              {"post_pv_number", postPvNumber},
              {"topic_id", topicId},
              {"position", position}};
}

LikeModel LikeModel::fromJson(const Json& j) {
  rj::expectObject(j, "");
  LikeModel l;
  l.isLiked = rj::boolOr(j, "is_liked", false);
  // The user list is not optional in the record, so a missing one becomes empty and is written
  // back as [].
  l.user = readUsers(j, "user").value_or(std::vector<UserStruct>{});
  return l;
}

Json LikeModel::toJson() const { return Json{{"is_liked", isLiked}, {"user", usersJson(user)}}; }

// ---- PostModel -------------------------------------------------------------

void PostModel::deriveContentDelta() {
  // Cleared first, so that a post whose type is no longer rich text, or whose content fails to
  // parse, does not keep the delta of its earlier content.
  contentDelta.reset();
  if (postType != PostAttachmentType::richText) return;
  try {
    // Valid JSON that is not an array, such as {} or 5, is not an operation list and gets a blank
    // document holding a single newline insert.
    Json doc = json::parseBoundedOrThrow(content);
    contentDelta =
        doc.is_array() ? addIndexAndIdToMedia(std::move(doc)) : RichTextDelta::fromJson(Json::array({{{"insert", "\n"}}}));
  } catch (const Json::parse_error& e) {
    // The content is the user's text: only its length goes to the log (the
    // parser's own message quotes the text it read).
    log::warning("Failed to parse richText: post " + postId + " (" + std::to_string(content.size()) +
                 " bytes), error: invalid JSON at byte " + std::to_string(e.byte));
  } catch (const std::exception& e) {
    // Handles whatever else the try block throws. parse_error derives from std::exception, so its
    // handler has to stay first.
    log::warning("Failed to parse richText: post " + postId + " (" + std::to_string(content.size()) +
                 " bytes), error: " + e.what());
  }
}

// Fields are assigned one by one, so a throw part way leaves the record half filled. Use it on a
// fresh record that is discarded on failure, as both fromJson methods do, and call
// deriveContentDelta afterwards.
void PostModel::readPostFields(const Json& j) {
  rj::expectObject(j, "");
  postId = rj::requireString(j, "post_id");
  author = readUser(j, "author");
  content = rj::stringOr(j, "content");
  // A missing type means image, the same default as the field itself, whereas postTypeFromJson
  // would give unknown.
  if (const Json* t = rj::find(j, "post_type")) {
    if (!t->is_string()) rj::throwType("post_type", "string", *t);
    postType = postTypeFromJson(t);
  } else {
    postType = PostAttachmentType::image;
  }
  display = postVisibleFromCode(rj::intOr(j, "display", 0));
  hasVideo = hasVideoFromCode(rj::intOr(j, "has_video", 0));
  title = rj::optString(j, "title");
  topicId = rj::optString(j, "topic_id");
  topic = readNested<TopicModel>(j, "topic");
  cover = fromJson1(rj::find(j, "cover"));
  attachments = fromJson2(rj::find(j, "attachments"));
  createdAt = timeFromJson(rj::find(j, "created_at"), "created_at");
  updatedAt = timeFromJson(rj::find(j, "updated_at"), "updated_at");
  // Any positive number counts as pinned to the top, and the number itself is lost: 3 is read as
  // true and written back as 1.
  top = rj::intOr(j, "top", 0) > 0;
  recommendAt = rj::optInt(j, "recommend_at");
  geoRegion = rj::optString(j, "geo_region");
  likeNumber = rj::intOr(j, "like_number", 0);
  likeList = readNested<LikeModel>(j, "like_list");
  commentNumber = rj::intOr(j, "comment_number", 0);
  communityId = rj::stringOr(j, "community_id");
  channelId = rj::stringOr(j, "channel_id");
  mentions = rj::optStringList(j, "mentions");
  mentionUsers = readUsers(j, "mention_users");
  mentionRoles = rj::optStringList(j, "mention_roles");
  // The flag is inverted: 1 in JSON becomes false, and 0, another number or a missing key becomes
  // true. writePostFields inverts it again, so 1 is written back as 1.
  recommend = rj::optInt(j, "recommend") != std::optional<int64_t>(1);
  selectOriginal = rj::optBool(j, "select_original");
  isDeleted = rj::optBool(j, "is_deleted");
  communityFlags = rj::intOr(j, "community_flags", 0);
}

// Json keeps insertion order, so the order of these statements is the order of the keys.
// community_flags is left to the callers; a new toJson built on this method has to add it.
void PostModel::writePostFields(Json& out) const {
  out["post_id"] = postId;
  out["author"] = author.toJson();
  out["content"] = content;
  out["post_type"] = std::string(postAttachmentTypeName(postType));
  out["display"] = postVisibleCode(display);
  out["has_video"] = hasVideoCode(hasVideo);
  rj::put(out, "title", title);
  rj::put(out, "topic_id", topicId);
  if (topic) out["topic"] = topic->toJson();
  rj::put(out, "cover", toJson1(cover));
  rj::put(out, "attachments", toJson2(attachments));
  if (createdAt) out["created_at"] = timeToJson(createdAt);
  if (updatedAt) out["updated_at"] = timeToJson(updatedAt);
  out["top"] = top.value_or(false) ? 1 : 0;
  rj::put(out, "recommend_at", recommendAt);
  rj::put(out, "geo_region", geoRegion);
  out["like_number"] = likeNumber;
  if (likeList) out["like_list"] = likeList->toJson();
  out["comment_number"] = commentNumber;
  out["community_id"] = communityId;
  out["channel_id"] = channelId;
  rj::put(out, "mentions", mentions);
  if (mentionUsers) out["mention_users"] = usersJson(*mentionUsers);
  rj::put(out, "mention_roles", mentionRoles);
  // Only an explicit false gives 1. An unset value is written as 0 and therefore reads back as
  // true.
  out["recommend"] = recommend == std::optional<bool>(false) ? 1 : 0;
  rj::put(out, "select_original", selectOriginal);
  rj::put(out, "is_deleted", isDeleted);
}

PostPtr PostModel::fromJson(const Json& j) {
  auto p = std::make_shared<PostModel>();
  p->readPostFields(j);
  p->deriveContentDelta();
  return p;
}

Json PostModel::toJson() const {
  Json out = Json::object();
  writePostFields(out);
  out["community_flags"] = communityFlags;
  return out;
}

PostPtr PostModel::copyWith(const Changes& c) const {
  // The result is a plain PostModel even when called on a subclass, whose extra fields are not
  // carried over. Attachments are copied as pointers, so both posts refer to the same objects.
  auto p = std::make_shared<PostModel>(PostModel(*this));
  if (c.content) p->content = *c.content;
  if (c.postType) p->postType = *c.postType;
  if (c.display) p->display = *c.display;
  p->title = c.title.apply(title);
  p->topicId = c.topicId.apply(topicId);
  p->topic = c.topic.apply(topic);
  // The cover is a bare pointer, where null already means none. It is wrapped in an optional to
  // fit apply, and a cleared result is turned back into null.
  if (c.cover.given()) p->cover = c.cover.apply(std::optional<AttachmentPtr>(cover)).value_or(nullptr);
  p->attachments = c.attachments.apply(attachments);
  p->mentions = c.mentions.apply(mentions);
  p->mentionRoles = c.mentionRoles.apply(mentionRoles);
  p->selectOriginal = c.selectOriginal.apply(selectOriginal);
  // The copied delta belongs to the old content and type, either of which may just have been
  // replaced.
  p->deriveContentDelta();
  return p;
}

// ---- CommentModel ----------------------------------------------------------

CommentModel CommentModel::fromJson(const Json& j) {
  rj::expectObject(j, "");
  // The question area names three keys differently; its names win.
  Json src = j;
  // Presence alone decides, so even a null under the question name replaces the plain value. With
  // "thread_id" "7" and "post_id" "5", postId becomes "7". The copy src is changed, and all reads
  // below must use it instead of j.
  auto alias = [&](const char* from, const char* to) {
    if (j.contains(from)) src[to] = j[from];
  };
  alias("thread_id", "post_id");
  alias("answer_id", "comment_id");
  alias("sub_answers", "comments");

  CommentModel c;
  c.commentId = rj::requireString(src, "comment_id");
  c.postId = rj::requireString(src, "post_id");
  c.author = readUser(src, "author");
  c.content = rj::stringOr(src, "content");
  c.createdAt = timeFromJson(rj::find(src, "created_at"), "created_at");
  c.quoteL1 = rj::optString(src, "quote_l1");
  c.quoteL2 = rj::optString(src, "quote_l2");
  c.quoteUser = rj::optString(src, "quote_user");
  c.attachments = fromJson2(rj::find(src, "attachments"));
  c.likeNumber = rj::intOr(src, "like_number", 0);
  c.commentNumber = rj::intOr(src, "comment_number", 0);
  c.isLiked = rj::boolOr(src, "is_liked", false);
  // Replies go through this same function, so the question names are accepted at every depth.
  c.comments = rj::optObjectList(src, "comments", [](const Json& e) { return CommentModel::fromJson(e); });
  c.channelId = rj::stringOr(src, "channel_id");
  c.mentions = rj::optStringList(src, "mentions");
  c.mentionUsers = readUsers(src, "mention_users");
  c.communityFlags = rj::intOr(src, "community_flags", 0);
  // sendStatus and isDeleted are local state: they are not read here or written by toJson, and
  // keep their defaults of sent and unset.
  return c;
}

Json CommentModel::toJson() const {
  Json out = Json::object();
  out["comment_id"] = commentId;
  out["post_id"] = postId;
  out["author"] = author.toJson();
  out["content"] = content;
  if (createdAt) out["created_at"] = timeToJson(createdAt);
  rj::put(out, "quote_l1", quoteL1);
  rj::put(out, "quote_l2", quoteL2);
  rj::put(out, "quote_user", quoteUser);
  rj::put(out, "attachments", toJson2(attachments));
  out["like_number"] = likeNumber;
  out["comment_number"] = commentNumber;
  out["is_liked"] = isLiked;
  // Stays null when there are no replies loaded. "comments" is then left out, while "sub_answers"
  // is still written, as null.
  Json replies;
  if (comments) {
    replies = Json::array();
    for (const auto& r : *comments) replies.push_back(r.toJson());
    out["comments"] = replies;
  }
  out["channel_id"] = channelId;
  rj::put(out, "mentions", mentions);
  if (mentionUsers) out["mention_users"] = usersJson(*mentionUsers);
  out["community_flags"] = communityFlags;
  // The same ids under the question names. fromJson prefers these, so code that edits the JSON has
  // to change both spellings.
  out["thread_id"] = postId;
  out["sub_answers"] = replies;
  out["answer_id"] = commentId;
  return out;
}

// An unset newContent keeps the text, while an empty string replaces it. The two Nullable
// arguments can also clear their field, which a plain optional could not express.
CommentModel CommentModel::copyWith(std::optional<std::string> newContent,
                                    Nullable<std::vector<AttachmentPtr>> newAttachments,
                                    Nullable<std::vector<std::string>> newMentions) const {
  CommentModel c = *this;
  if (newContent) c.content = *newContent;
  c.attachments = newAttachments.apply(attachments);
  c.mentions = newMentions.apply(mentions);
  return c;
}

}  // namespace korvella::models
