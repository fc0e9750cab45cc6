// The circle and question routes over the fake's state: what is posted,
// commented, liked, pinned or deleted shows in every later read.
#include <algorithm>

#include "tools/fake_service/routes_activities.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_content.h"

namespace korvella::fake {

namespace {

// Local names for the header's constants, so the keys are spelled in one place. Their leading
// underscore matters: shown() leaves out keys that start with it, and a list renamed without it
// would be sent to clients.
constexpr const char* kLikers = kContentLikers;
constexpr const char* kAskers = kContentAskers;
constexpr const char* kFavoriters = kContentFavoriters;

using Table = std::map<std::string, Json>;

// Ids grow with time; a longer id is a newer one.
bool newerFirst(const Json& a, const Json& b, const char* key) {
  // Length is compared first because text order alone would put "99" after "100"; with three
  // characters against two, "100" counts as newer. Ids of equal length compare digit by digit. A
  // record without the key reads as an empty id and sorts as the oldest. Equal ids give false both
  // ways round, which std::sort requires.
  const std::string x = a.value(key, ""), y = b.value(key, "");
  return x.size() != y.size() ? x.size() > y.size() : x > y;
}

// A record that has never had the list counts as not holding the user, so seeded records may omit
// it.
bool holds(const Json& record, const char* list, const std::string& user) {
  if (!record.contains(list)) return false;
  for (const auto& u : record[list])
    if (u == user) return true;
  return false;
}

// Adds or removes `user` in the record's `list`, moving `count`; a repeat changes nothing.
void toggle(Json& record, const char* list, const char* count, const std::string& user, bool on) {
  // The counter moves only when membership really changes: a second like by the same user stops
  // here and leaves the count at 1 instead of 2.
  if (holds(record, list, user) == on) return;
  // Matters for adding only. A removal that gets past the check above has found the user, so the
  // list exists.
  if (!record.contains(list)) record[list] = Json::array();
  Json& users = record[list];
  if (on) {
    users.push_back(user);
  } else {
    // Removal copies everyone else into a new array, which keeps their order.
    Json kept = Json::array();
    for (const auto& u : users)
      if (u != user) kept.push_back(u);
    users = kept;
  }
  // A missing counter starts from 0. The floor covers a record seeded with a list but no count:
  // removing a user there gives max(0, 0 - 1) = 0, not -1.
  record[count] = std::max<int64_t>(0, record.value(count, int64_t(0)) + (on ? 1 : -1));
}

// A missing, non-numeric, zero or negative size gives the fallback, so "abc" and "-5" both become
// 20 where 20 is passed. There is no upper limit.
int64_t sizeOf(const Request& r, int64_t fallback) {
  bool ok = false;
  const int64_t n = r.queryValue("size").toLongLong(&ok);
  return ok && n > 0 ? n : fallback;
}

std::string text(const QString& s) { return s.toStdString(); }

// Works directly on the tables of FakeState and keeps no records of its own, so whatever a seed or
// test writes into those tables shows on the next request. It holds a reference, so the FakeState
// must outlive every handler that shares this object.
class ContentState {
 public:
  explicit ContentState(FakeState& s) : s_(s) {}

  // Indexing creates an empty table on first use, so no setup is needed before a read. The tables
  // are std::map, so an iterator or pointer to one record stays valid while others are added or
  // erased; handlers depend on this.
  Table& posts() { return s_.tables["circle_posts"]; }
  Table& comments() { return s_.tables["circle_comments"]; }
  Table& topics() { return s_.tables["circle_topics"]; }
  Table& questions() { return s_.tables["questions"]; }
  Table& answers() { return s_.tables["answers"]; }

  // The wire form for `user`: private fields gone, the author whole, the caller's own marks set.
  Json shown(const Json& record, const std::string& user) {
    // Fields are copied into a new object, leaving the stored record and its private lists
    // untouched. Records made by newRecord hold just the author's user_id, and chat::userJson
    // supplies the rest on each read.
    Json out = Json::object();
    for (auto it = record.begin(); it != record.end(); ++it)
      if (it.key().empty() || it.key()[0] != '_') out[it.key()] = it.value();
    if (record.contains("author")) out["author"] = chat::userJson(s_, record["author"].value("user_id", ""));
    // This mark is set on every record, while the two below appear only when their list exists.
    // sendQuestion creates both lists empty, so a new question shows is_asked and is_favorited as
    // false, and a circle post shows neither.
    out["is_liked"] = holds(record, kLikers, user);
    if (record.contains(kAskers)) out["is_asked"] = holds(record, kAskers, user);
    if (record.contains(kFavoriters)) out["is_favorited"] = holds(record, kFavoriters, user);
    return out;
  }

  Json shownPost(const Json& post, const std::string& user) {
    // The caller's like appears twice, at the top level from shown() and again inside "like_list".
    // The likers are resolved to whole users and not paged here; a post nobody has liked still
    // gets an empty array.
    Json out = shown(post, user);
    Json likers = Json::array();
    if (post.contains(kLikers))
      for (const auto& u : post[kLikers]) likers.push_back(chat::userJson(s_, u.get<std::string>()));
    out["like_list"] = Json{{"is_liked", holds(post, kLikers, user)}, {"user", likers}};
    return out;
  }

  // A comment with its reply count and, when `embed`, its first three replies.
  Json shownComment(const Json& c, const std::string& user, const std::vector<Json>& replies, bool embed) {
    // The reply count comes from the list passed in and replaces any stored comment_number. With
    // five replies and embed set, comment_number is 5 and "comments" holds the oldest three;
    // without embed the "comments" key isn't added.
    Json out = shown(c, user);
    out["comment_number"] = replies.size();
    if (embed) {
      Json first = Json::array();
      for (size_t i = 0; i < replies.size() && i < 3; ++i) first.push_back(shown(replies[i], user));
      out["comments"] = first;
    }
    return out;
  }

  // The records whose `key` is `id`, oldest first; `alone` keeps only those without a second-level quote.
  static std::vector<Json> children(const Table& table, const char* key, const std::string& id, const char* idKey,
                                    bool alone = false) {
    // Scans the whole table. A record without the key reads as "", so an empty id would match
    // every record that quotes nothing; callers should pass a real one.
    std::vector<Json> out;
    for (const auto& [k, c] : table)
      if (c.value(key, "") == id && (!alone || c.value("quote_l2", "").empty())) out.push_back(c);
    // Swapping the two arguments turns newest first into oldest first. Negating the result instead
    // would make equal ids compare as true, which std::sort doesn't allow.
    std::sort(out.begin(), out.end(), [idKey](const Json& a, const Json& b) { return newerFirst(b, a, idKey); });
    return out;
  }
  // A circle comment's replies, one or two levels down, all quote the top-level comment.
  std::vector<Json> circleReplies(const std::string& id) { return children(comments(), "quote_l1", id, "comment_id"); }

  std::vector<Json> sortedPosts(const std::function<bool(const Json&)>& keep, bool byHot) {
    // Returns copies, so the caller's list is independent of later changes to the table. By heat,
    // likes decide and the newer post wins a tie: ids 10 and 11 with 3 likes and 12 with 1 come
    // out as 11, 10, 12. The "top" mark plays no part in the order; it is only sent as a field.
    std::vector<Json> out;
    for (const auto& [id, p] : posts())
      if (keep(p)) out.push_back(p);
    std::sort(out.begin(), out.end(), [byHot](const Json& a, const Json& b) {
      if (byHot && a.value("like_number", 0) != b.value("like_number", 0))
        return a.value("like_number", 0) > b.value("like_number", 0);
      return newerFirst(a, b, "post_id");
    });
    return out;
  }

  Json pageOfPosts(const std::vector<Json>& list, const Request& r, const std::string& user) {
    // Expects a list already filtered and sorted. Only the posts on the requested page are turned
    // into their wire form, and callers take "total" from the full list.
    Json out = Json::array();
    for (const auto& p : chat::pageOf(list, text(r.queryValue("page")), sizeOf(r, 20)))
      out.push_back(shownPost(p, user));
    return out;
  }

  Json newRecord(const char* idKey, const std::string& author) {
    // Posts, topics, comments, questions and answers all draw ids from the same newId(), and the
    // newest-first order rests on those ids growing. The author is stored as a bare user_id, which
    // shown() expands.
    const std::string id = s_.newId();
    return Json{{idKey, id}, {"author", {{"user_id", author}}}, {"created_at", chat::nowSeconds()}, {"like_number", 0}};
  }

  // Deletes the post or question `id` with the comments or answers under it; false when none is held.
  static bool dropWith(Table& parents, Table& children, const char* parentKey, const std::string& id) {
    // Erasing an unknown id removes nothing and returns before the children are looked at, so a
    // failed delete changes no state.
    if (!parents.erase(id)) return false;
    std::erase_if(children, [&](const auto& c) { return c.second.value(parentKey, "") == id; });
    return true;
  }

  // The sender's new post or question in `channel`, with every field sent and the channel's community.
  Json newPost(const char* idKey, const std::string& channel, const Request& r) {
    // Sent fields are laid over the fresh record, so a body can replace a default such as
    // like_number. The channel is written after them, so the one in the path wins over one in the
    // body. For a channel the state doesn't know, no community is added.
    Json post = newRecord(idKey, s_.userOf(r));
    const Json body = r.json();
    if (body.is_object())
      for (auto it = body.begin(); it != body.end(); ++it) post[it.key()] = it.value();
    post["channel_id"] = channel;
    if (auto c = s_.channels.find(channel); c != s_.channels.end())
      post["community_id"] = c->second.value("community_id", "");
    return post;
  }

  // The sender's new comment or answer under `parent` (a post or question), with the sent text, quotes, mentions
  // and files.
  Json newComment(const char* idKey, const char* parentKey, const std::string& parentId, const Json& parent,
                  const Request& r) {
    // Unlike newPost, only the five named fields are taken from the body, so ids, author and
    // counters can't be set by the sender. Nulls are skipped because later reads call
    // value("quote_l1", ""), which throws when the key is present but null.
    Json c = newRecord(idKey, s_.userOf(r));
    c[parentKey] = parentId;
    c["channel_id"] = parent.value("channel_id", "");
    const Json body = r.json();
    if (body.is_object())
      for (const char* key : {"content", "quote_l1", "quote_l2", "mentions", "attachments"})
        if (body.contains(key) && !body[key].is_null()) c[key] = body[key];
    return c;
  }

  FakeState& s_;
};

// Used for missing posts, questions and answers. Circle comments, and a comment sought through
// "focus", answer with code 2023 instead.
Answer missing() { return Answer::fail(2700, "The content was deleted"); }

// Each handler copies the shared pointer, which keeps the ContentState alive as long as the
// handlers. The state behind it is held by plain pointer and must outlive them.
void installCircle(OperationRouter& main, FakeState& state, const std::shared_ptr<ContentState>& cs) {
  FakeState* s = &state;
  main.answer("CircleApi.getPostList", [cs, s](const Request& r) {
    const std::string circle = text(r.params.value("circleId")), topic = text(r.queryValue("topic_id"));
    // An empty topic_id means no topic filter. Only the exact text "true" selects the hot order;
    // anything else gives newest first. The filter may capture locals by reference since
    // sortedPosts finishes with it before returning.
    const auto list = cs->sortedPosts(
        [&](const Json& p) {
          return p.value("channel_id", "") == circle && (topic.empty() || p.value("topic_id", "") == topic);
        },
        r.queryValue("order_by_hot") == "true");
    return Answer::ok(cs->pageOfPosts(list, r, s->userOf(r)));
  });
  // The lookup uses the post id alone, so the circle in the path isn't compared with the post's
  // own channel.
  main.answer("CircleApi.getPostDetail", [cs, s](const Request& r) {
    const auto it = cs->posts().find(text(r.params.value("postId")));
    if (it == cs->posts().end()) return missing();
    return Answer::ok(cs->shownPost(it->second, s->userOf(r)));
  });
  // A shared post's link card: the post by its id alone.
  main.answer("CircleApi.getShareCircleInfo", [cs, s](const Request& r) {
    const auto it = cs->posts().find(text(r.params.value("postId")));
    if (it == cs->posts().end()) return missing();
    return Answer::ok(cs->shownPost(it->second, s->userOf(r)));
  });
  main.answer("CircleApi.getMyPostList", [cs, s](const Request& r) {
    const std::string me = s->userOf(r), community = text(r.queryValue("community_id"));
    // Every stored post needs an "author" object, seeded ones included: the record is const in
    // this filter, and indexing a missing key of a const Json is undefined.
    const auto list = cs->sortedPosts(
        [&](const Json& p) {
          // No community: the user's posts in every community.
          return p["author"].value("user_id", "") == me && (community.empty() || p.value("community_id", "") == community);
        },
        false);
    // "total" counts all matching posts and "list" holds one page: with 45 posts and the default
    // size, total is 45 and the page has at most 20.
    return Answer::ok(Json{{"list", cs->pageOfPosts(list, r, me)}, {"total", list.size()}});
  });
  main.answer("CircleApi.getUserPostList", [cs, s](const Request& r) {
    // The user in the path picks whose posts are listed, while the caller from userOf decides the
    // like marks on them.
    const std::string circle = text(r.params.value("circleId")), user = text(r.params.value("userId"));
    const auto list = cs->sortedPosts(
        [&](const Json& p) { return p["author"].value("user_id", "") == user && p.value("channel_id", "") == circle; },
        false);
    return Answer::ok(Json{{"list", cs->pageOfPosts(list, r, s->userOf(r))}, {"total", list.size()}});
  });
  main.answer("CircleApi.sendPost", [cs, s](const Request& r) {
    const std::string circle = text(r.params.value("circleId"));
    Json post = cs->newPost("post_id", circle, r);
    // Set after newPost has copied the body, so a new post starts at 0 comments whatever was sent.
    post["comment_number"] = 0;
    // The table key must equal the record's post_id: lookups go by the key, sorting and clients by
    // the field.
    cs->posts()[post["post_id"]] = post;
    return Answer::ok(cs->shownPost(post, s->userOf(r)));
  });
  main.answer("CircleApi.editPost", [cs](const Request& r) {
    const auto it = cs->posts().find(text(r.params.value("postId")));
    if (it == cs->posts().end()) return missing();
    // An edit merges: fields in the body replace the stored ones and the rest stay as they were.
    const Json body = r.json();
    if (body.is_object())
      for (auto f = body.begin(); f != body.end(); ++f) {
        if (f.key() == "recommend_at") {
          // The service takes the seconds the heat lasts; 0 ends it.
          const int64_t held = it->second.value("recommend_at", int64_t(0));
          // Stores the moment the heat ends, extending one that is still running. With 100 seconds
          // left, sending 3600 gives now + 3700; when it has run out or was never set, the result
          // is now + 3600.
          const int64_t from = held > chat::nowSeconds() ? held : chat::nowSeconds();
          it->second["recommend_at"] = f.value().get<int64_t>() == 0 ? 0 : from + f.value().get<int64_t>();
        } else {
          it->second[f.key()] = f.value();
        }
      }
    return Answer::ok();
  });
  main.answer("CircleApi.deletePost", [cs](const Request& r) {
    // The comments go with the post; left behind, they could still be reached by their own ids
    // through getComment.
    const bool held = ContentState::dropWith(cs->posts(), cs->comments(), "post_id", text(r.params.value("postId")));
    return held ? Answer::ok() : missing();
  });
  for (const char* op : {"CircleApi.postTop", "CircleApi.postCancelTop"})
    main.answer(op, [cs](const Request& r) {
      const auto it = cs->posts().find(text(r.params.value("postId")));
      if (it == cs->posts().end()) return missing();
      // One handler serves both operations and tells them apart by verb: the table gives postTop
      // POST and postCancelTop DELETE. The value is set, not flipped, so a repeated request
      // changes nothing.
      it->second["top"] = r.method == "POST" ? 1 : 0;
      return Answer::ok();
    });
  for (const char* op : {"CircleApi.postLike", "CircleApi.postCancelLike"})
    main.answer(op, [cs, s](const Request& r) {
      const auto it = cs->posts().find(text(r.params.value("postId")));
      if (it == cs->posts().end()) return missing();
      // The verb again carries the direction. Through toggle, liking twice counts once and
      // cancelling a like that isn't there leaves the count alone.
      toggle(it->second, kLikers, "like_number", s->userOf(r), r.method == "POST");
      return Answer::ok();
    });
  main.answer("CircleApi.getPostLikeList", [cs, s](const Request& r) {
    const auto it = cs->posts().find(text(r.params.value("postId")));
    if (it == cs->posts().end()) return missing();
    // Pages of the likers, oldest first, as the page and size ask.
    const Json all = cs->shownPost(it->second, s->userOf(r))["like_list"];
    // The likers are copied into a vector because pageOf is given one throughout. "is_liked" comes
    // from the full list, so it is right even when the caller isn't on the requested page.
    std::vector<Json> users(all["user"].begin(), all["user"].end());
    Json page = Json::array();
    for (const auto& u : chat::pageOf(users, text(r.queryValue("page")), sizeOf(r, 50))) page.push_back(u);
    return Answer::ok(Json{{"is_liked", all["is_liked"]}, {"user", page}});
  });
  main.answer("CircleApi.getPostComments", [cs, s](const Request& r) {
    const std::string post = text(r.params.value("postId"));
    // Keeps the top-level comments only; replies are reached through the embedded ones or
    // getPostSubComments. These are sorted newest first, the replies inside them oldest first. An
    // unknown post gives an empty list, not an error.
    std::vector<Json> top;
    for (const auto& [id, c] : cs->comments())
      if (c.value("post_id", "") == post && c.value("quote_l1", "").empty()) top.push_back(c);
    std::sort(top.begin(), top.end(), [](const Json& a, const Json& b) { return newerFirst(a, b, "comment_id"); });
    Json out = Json::array();
    for (const auto& c : chat::pageOf(top, text(r.queryValue("page")), sizeOf(r, 20)))
      out.push_back(cs->shownComment(c, s->userOf(r), cs->circleReplies(c.value("comment_id", "")), true));
    Answer a = Answer::ok(out);
    // A scripted wait on the pages after the first, so a client shows them loading.
    auto& hooks = s->tables["content_hooks"];
    // toInt() gives 0 for a missing or non-numeric page, so such a request counts as the first
    // page and isn't held back.
    if (const auto d = hooks.find("comment_page_delay_ms"); d != hooks.end() && r.queryValue("page").toInt() > 1)
      a.delay = std::chrono::milliseconds(d->second.get<int64_t>());
    return a;
  });
  main.answer("CircleApi.getPostSubComments", [cs, s](const Request& r) {
    // An unknown comment gives an empty list. Replies of both levels come as one flat list, so
    // none embeds others.
    const auto replies = cs->circleReplies(text(r.params.value("commentId")));
    Json out = Json::array();
    for (const auto& c : chat::pageOf(replies, text(r.queryValue("page")), sizeOf(r, 20)))
      out.push_back(cs->shown(c, s->userOf(r)));
    return Answer::ok(out);
  });
  main.answer("CircleApi.getComment", [cs, s](const Request& r) {
    const auto it = cs->comments().find(text(r.params.value("commentId")));
    if (it == cs->comments().end()) return Answer::fail(2023, "The comment was deleted");
    // A reply's id works here too, but replies name the top-level comment in "quote_l1", so a
    // reply to that reply isn't counted under it.
    return Answer::ok(cs->shownComment(it->second, s->userOf(r), cs->circleReplies(it->first), true));
  });
  main.answer("CircleApi.sendComment", [cs, s](const Request& r) {
    const std::string postId = text(r.params.value("postId"));
    const auto post = cs->posts().find(postId);
    if (post == cs->posts().end()) return missing();
    auto& hooks = s->tables["content_hooks"];
    // Shared by the refusal and the success path, so a test can hold back either kind of answer
    // for the same time. Without the hook the delay is 0.
    const auto delayOf = [&] {
      const auto d = hooks.find("comment_send_delay_ms");
      return d == hooks.end() ? std::chrono::milliseconds(0) : std::chrono::milliseconds(d->second.get<int64_t>());
    };
    // A scripted refusal stores nothing.
    if (const auto refuse = hooks.find("comment_send_refuse"); refuse != hooks.end() && refuse->second.get<bool>()) {
      Answer a = Answer::fail(1001, "Sending failed");
      a.delay = delayOf();
      return a;
    }
    // The comment is stored and counted before the delayed answer goes out, so a read made during
    // the wait already returns it.
    const Json c = cs->newComment("comment_id", "post_id", postId, post->second, r);
    cs->comments()[c["comment_id"]] = c;
    // Counts replies as well as top-level comments, so this number can be larger than the list
    // getPostComments pages through.
    post->second["comment_number"] = post->second.value("comment_number", int64_t(0)) + 1;
    Answer a = Answer::ok(cs->shown(c, s->userOf(r)));
    a.delay = delayOf();
    return a;
  });
  main.answer("CircleApi.deleteComment", [cs](const Request& r) {
    const std::string id = text(r.params.value("commentId"));
    const auto it = cs->comments().find(id);
    if (it == cs->comments().end()) return Answer::fail(2023, "The comment was deleted");
    // Read before the erase below, which invalidates the iterator.
    const std::string postId = it->second.value("post_id", "");
    const size_t before = cs->comments().size();
    // Replies go along with what they quote. Deleting a top-level comment matches "quote_l1" of
    // both reply levels; deleting a first-level reply matches "quote_l2" of the replies to it.
    std::erase_if(cs->comments(), [&](const auto& c) {
      return c.first == id || c.second.value("quote_l1", "") == id || c.second.value("quote_l2", "") == id;
    });
    int64_t left = 0;
    if (auto post = cs->posts().find(postId); post != cs->posts().end()) {
      // Subtracts as many as were really erased: a post with 5 comments that loses one with two
      // replies goes from 5 to 2. The floor keeps a seeded post with too low a count from going
      // negative, and the answer says 0 when the post isn't held.
      left = std::max<int64_t>(
          0, post->second.value("comment_number", int64_t(0)) - int64_t(before - cs->comments().size()));
      post->second["comment_number"] = left;
    }
    return Answer::ok(Json{{"comment_number", left}});
  });
  for (const char* op : {"CircleApi.commentLike", "CircleApi.commentCancelLike"})
    main.answer(op, [cs, s](const Request& r) {
      const auto it = cs->comments().find(text(r.params.value("commentId")));
      if (it == cs->comments().end()) return Answer::fail(2023, "The comment was deleted");
      toggle(it->second, kLikers, "like_number", s->userOf(r), r.method == "POST");
      return Answer::ok();
    });

  main.answer("CircleApi.getCircleTopic", [cs, s](const Request& r) {
    const std::string circle = text(r.params.value("circleId"));
    Json out = Json::array();
    for (const auto& [id, t] : cs->topics()) {
      if (t.value("circle_id", "") != circle) continue;
      // The totals are worked out from the posts on each read, so posting, liking and deleting
      // need no bookkeeping on the topic.
      int64_t count = 0, likes = 0;
      for (const auto& [pid, p] : cs->posts())
        if (p.value("topic_id", "") == id) {
          ++count;
          likes += p.value("like_number", int64_t(0));
        }
      // Two posts with 3 and 4 likes give post_number 2, post_like_number 7 and post_pv_number 14,
      // the views being made up from the post count. Topics come in the text order of their ids;
      // "position" is sent as a field and doesn't sort them here.
      out.push_back(Json{{"topic_id", id},
                         {"name", t.value("name", "")},
                         {"position", t.value("position", 0)},
                         {"post_number", count},
                         {"post_like_number", likes},
                         {"post_pv_number", count * 7}});
    }
    Answer a = Answer::ok(out);
    const auto& hooks = s->tables["content_hooks"];
    if (const auto d = hooks.find("topic_list_delay_ms"); d != hooks.end())
      a.delay = std::chrono::milliseconds(d->second.get<int64_t>());
    return a;
  });
  main.answer("CircleApi.createTopic", [cs, s](const Request& r) {
    const Json body = r.json();
    // Nothing is stored for a missing or empty name.
    if (!body.is_object() || body.value("name", "").empty()) return Answer::fail(1001, "A topic needs a name");
    const std::string id = s->newId(), circle = text(r.params.value("circleId"));
    cs->topics()[id] = Json{{"circle_id", circle}, {"name", body["name"]}, {"position", body.value("position", 0)}};
    // The answer calls the topic's id "channel_id" and its circle "parent_id", while the table
    // keeps the circle as "circle_id". positionTopic reads topic ids under "channel_id" as well.
    return Answer::ok(Json{{"channel_id", id}, {"name", body["name"]}, {"parent_id", circle}});
  });
  main.answer("CircleApi.deleteTopic", [cs](const Request& r) {
    const std::string id = text(r.params.value("topicId"));
    if (!cs->topics().erase(id)) return Answer::fail(1002, "No such topic");
    // The posts survive their topic and only lose the reference, so they still show in the
    // circle's unfiltered list.
    for (auto& [pid, p] : cs->posts())
      if (p.value("topic_id", "") == id) p.erase("topic_id");
    return Answer::ok();
  });
  // Ids that match no topic are skipped and the answer is still a success. An entry without a
  // position moves its topic to 0.
  main.answer("CircleApi.positionTopic", [cs](const Request& r) {
    const Json body = r.json();
    if (body.is_object() && body.contains("channels"))
      for (const auto& c : body["channels"])
        if (auto it = cs->topics().find(c.value("channel_id", "")); it != cs->topics().end())
          it->second["position"] = c.value("position", 0);
    return Answer::ok();
  });
}

// A question's answers and their comments share one table: an answer has no "quote_l1".
void installQuestions(OperationRouter& main, FakeState& state, const std::shared_ptr<ContentState>& cs) {
  FakeState* s = &state;
  // The pointer leads into the stored table, so writing through it changes what later reads
  // return. It is valid until that question is erased.
  const auto question = [cs](const Request& r) -> Json* {
    const auto it = cs->questions().find(text(r.params.value("threadId")));
    return it == cs->questions().end() ? nullptr : &it->second;
  };
  // For the PATCH routes on top, recommend, favorite and reaction, whose paths carry no thread id;
  // it comes in the body instead.
  const auto bodyQuestion = [cs](const Request& r) -> Json* {
    const Json body = r.json();
    const auto it = cs->questions().find(body.is_object() ? body.value("thread_id", "") : "");
    return it == cs->questions().end() ? nullptr : &it->second;
  };
  // The three question lists share this and differ only in the filter they pass, which also
  // receives the caller's id for the favourites.
  const auto listOf = [cs, s](const Request& r, const std::function<bool(const Json&, const std::string&)>& keep) {
    const std::string me = s->userOf(r), channel = text(r.params.value("channelId"));
    const QString resolve = r.queryValue("resolve"), order = r.queryValue("order");
    std::vector<Json> list;
    for (const auto& [id, q] : cs->questions()) {
      if (q.value("channel_id", "") != channel || !keep(q, me)) continue;
      // No "resolve" means no filter. "true" keeps resolved questions and any other text keeps the
      // unresolved ones; a question without the field counts as unresolved.
      if (!resolve.isEmpty() && q.value("resolved", false) != (resolve == "true")) continue;
      list.push_back(q);
    }
    // With "most_ask" the ask count comes before the pin, so a pinned question with 1 ask stands
    // below an unpinned one with 5. In the other orders pinned questions lead, and "earliest"
    // reverses only the id order within the pinned and unpinned groups.
    std::sort(list.begin(), list.end(), [&](const Json& a, const Json& b) {
      if (order == "most_ask" && a.value("ask_number", 0) != b.value("ask_number", 0))
        return a.value("ask_number", 0) > b.value("ask_number", 0);
      if (a.value("is_top", false) != b.value("is_top", false)) return a.value("is_top", false);
      return order == "earliest" ? newerFirst(b, a, "thread_id") : newerFirst(a, b, "thread_id");
    });
    bool ok = false;
    // This list reads its page size from "limit", so sizeOf, which reads "size", doesn't fit; the
    // fallback of 20 follows the same rule.
    int64_t size = r.queryValue("limit").toLongLong(&ok);
    if (!ok || size <= 0) size = 20;
    Json page = Json::array();
    for (const auto& q : chat::pageOf(list, text(r.queryValue("page")), size)) page.push_back(cs->shown(q, me));
    Answer a = Answer::ok(Json{{"list", page}, {"total", list.size()}});
    // A scripted wait on every question list page, so a client can be left while one is out.
    auto& hooks = s->tables["content_hooks"];
    if (const auto d = hooks.find("question_list_delay_ms"); d != hooks.end())
      a.delay = std::chrono::milliseconds(d->second.get<int64_t>());
    return a;
  };
  main.answer("QuestionAnswerApi.getAllPostList",
              [listOf](const Request& r) { return listOf(r, [](const Json&, const std::string&) { return true; }); });
  main.answer("QuestionAnswerApi.getRecommendPostList", [listOf](const Request& r) {
    // Here recommend_at is the moment of recommending, as postRecommend stores it, and anything
    // above 0 counts. It doesn't run out with time, unlike a circle post's, which holds an end
    // time.
    return listOf(r, [](const Json& q, const std::string&) { return q.value("recommend_at", int64_t(0)) > 0; });
  });
  main.answer("QuestionAnswerApi.getFavoritesPostList", [listOf](const Request& r) {
    return listOf(r, [](const Json& q, const std::string& me) { return holds(q, kFavoriters, me); });
  });
  main.answer("QuestionAnswerApi.getPostDetail", [cs, s, question](const Request& r) {
    // The view is added before the record is shown, so the first reader already gets a view_number
    // of 1.
    Json* q = question(r);
    if (!q) return missing();
    (*q)["view_number"] = q->value("view_number", int64_t(0)) + 1;
    return Answer::ok(cs->shown(*q, s->userOf(r)));
  });
  // A shared question's and answer's link cards, by id alone.
  main.answer("QuestionAnswerApi.getShardQuestionDetail", [cs, s, question](const Request& r) {
    // The card leaves view_number as it is; only getPostDetail counts a view.
    Json* q = question(r);
    if (!q) return missing();
    return Answer::ok(cs->shown(*q, s->userOf(r)));
  });
  main.answer("QuestionAnswerApi.sendQuestion", [cs](const Request& r) {
    const std::string channel = text(r.params.value("channelId"));
    Json q = cs->newPost("thread_id", channel, r);
    // Written after newPost has copied the body, so sent values for these fields don't last. The
    // empty lists make shown() include is_asked and is_favorited from the start.
    q[kAskers] = Json::array();
    q[kFavoriters] = Json::array();
    q["ask_number"] = 0;
    q["answer_number"] = 0;
    cs->questions()[q["thread_id"]] = q;
    return Answer::ok(Json{{"channel_id", channel}, {"thread_id", q["thread_id"]}});
  });
  main.answer("QuestionAnswerApi.editPost", [question](const Request& r) {
    Json* q = question(r);
    if (!q) return missing();
    const Json body = r.json();
    if (body.is_object())
      for (auto it = body.begin(); it != body.end(); ++it) (*q)[it.key()] = it.value();
    return Answer::ok();
  });
  main.answer("QuestionAnswerApi.deletePost", [cs](const Request& r) {
    // Comments under answers carry the question's thread_id too, so this one pass removes both
    // levels.
    const bool held =
        ContentState::dropWith(cs->questions(), cs->answers(), "thread_id", text(r.params.value("threadId")));
    return held ? Answer::ok() : missing();
  });
  main.answer("QuestionAnswerApi.postTop", [bodyQuestion](const Request& r) {
    Json* q = bodyQuestion(r);
    if (!q) return missing();
    (*q)["is_top"] = !q->value("is_top", false);  // the service toggles
    return Answer::ok();
  });
  main.answer("QuestionAnswerApi.postRecommend", [bodyQuestion](const Request& r) {
    // A body without "recommend" reads as false and ends the recommendation by storing 0, which
    // takes the question out of the recommended list.
    Json* q = bodyQuestion(r);
    if (!q) return missing();
    (*q)["recommend_at"] = r.json().value("recommend", false) ? chat::nowSeconds() : 0;
    return Answer::ok();
  });
  main.answer("QuestionAnswerApi.postFavorite", [bodyQuestion, s](const Request& r) {
    Json* q = bodyQuestion(r);
    if (!q) return missing();
    // The direction comes from the body, not the verb, and a repeat of the same value leaves
    // favorite_number alone.
    toggle(*q, kFavoriters, "favorite_number", s->userOf(r), r.json().value("favorite", false));
    return Answer::ok();
  });
  main.answer("QuestionAnswerApi.postReaction", [bodyQuestion, s](const Request& r) {
    Json* q = bodyQuestion(r);
    if (!q) return missing();
    const Json body = r.json();
    // Type 1 is asking the same question and anything else, a missing type included, is a like. So
    // type 1 with reaction true adds the caller to "_askers" and raises ask_number, leaving
    // like_number untouched.
    const bool ask = body.value("type", 0) == 1;
    toggle(*q, ask ? kAskers : kLikers, ask ? "ask_number" : "like_number", s->userOf(r),
           body.value("reaction", false));
    return Answer::ok();
  });

  // An answer counts the comments under it and embeds its first ones; a comment under an answer its first replies.
  const auto page = [cs, s](const Request& r, const std::vector<Json>& list, bool comments) {
    Json out = Json::array();
    for (const auto& a : chat::pageOf(list, text(r.queryValue("page")), sizeOf(r, 20))) {
      const std::string id = a.value("answer_id", "");
      // The flag chooses which quote links the children. Take answer A, a comment C with quote_l1
      // A, and a reply R with quote_l1 A and quote_l2 C: listed as an answer, A counts 2 (C and
      // R); listed as a comment, C counts 1 (R).
      out.push_back(comments
                        ? cs->shownComment(a, s->userOf(r),
                                           ContentState::children(cs->answers(), "quote_l2", id, "answer_id"), true)
                        : cs->shownComment(a, s->userOf(r),
                                           ContentState::children(cs->answers(), "quote_l1", id, "answer_id"), true));
    }
    return Answer::ok(out);
  };
  main.answer("QuestionAnswerApi.getPostComments", [cs, page](const Request& r) {
    const std::string thread = text(r.params.value("threadId"));
    // Only records without "quote_l1" are answers, and they are listed newest first. An unknown
    // question gives an empty list.
    std::vector<Json> list;
    for (const auto& [id, a] : cs->answers())
      if (a.value("thread_id", "") == thread && a.value("quote_l1", "").empty()) list.push_back(a);
    std::sort(list.begin(), list.end(), [](const Json& a, const Json& b) { return newerFirst(a, b, "answer_id"); });
    return page(r, list, false);
  });
  main.answer("QuestionAnswerApi.commentList", [cs, page](const Request& r) {
    const std::string id = text(r.params.value("answerId"));
    if (!cs->answers().count(id)) return missing();
    // The last argument of children drops records with a "quote_l2", so replies to comments don't
    // appear beside the comments themselves; they come embedded in them. The order is oldest
    // first.
    return page(r, ContentState::children(cs->answers(), "quote_l1", id, "answer_id", true), true);
  });
  main.answer("QuestionAnswerApi.getAnswerSubComments", [cs, s](const Request& r) {
    // The comment in the path is matched against "quote_l2", since "quote_l1" names the answer
    // above it. An unknown id gives an empty list.
    const auto list = ContentState::children(cs->answers(), "quote_l2", text(r.params.value("commentId")), "answer_id");
    Json out = Json::array();
    for (const auto& a : chat::pageOf(list, text(r.queryValue("page")), sizeOf(r, 20)))
      out.push_back(cs->shown(a, s->userOf(r)));
    return Answer::ok(out);
  });
  main.answer("QuestionAnswerApi.getShardAnswerDetail", [cs, s](const Request& r) {
    const auto it = cs->answers().find(text(r.params.value("answerId")));
    if (it == cs->answers().end()) return missing();
    // The card passes no replies, so its comment_number is 0 whatever the answer has under it, and
    // no comments are embedded.
    return Answer::ok(cs->shownComment(it->second, s->userOf(r), {}, false));
  });
  main.answer("QuestionAnswerApi.getAnswerDetail", [cs, s](const Request& r) {
    // With "focus", the comment a jump goes to, with its first replies.
    const std::string focus = text(r.queryValue("focus"));
    if (!focus.empty()) {
      // The answer id in the path isn't looked at in this case; the focused comment is found by
      // its own id.
      const auto c = cs->answers().find(focus);
      if (c == cs->answers().end()) return Answer::fail(2023, "The comment was deleted");
      return Answer::ok(cs->shownComment(c->second, s->userOf(r),
                                         ContentState::children(cs->answers(), "quote_l2", focus, "answer_id"), true));
    }
    const auto it = cs->answers().find(text(r.params.value("answerId")));
    if (it == cs->answers().end()) return missing();
    // Counts all comments under the answer, replies included, but embeds none; they are read
    // through commentList.
    return Answer::ok(cs->shownComment(
        it->second, s->userOf(r), ContentState::children(cs->answers(), "quote_l1", it->first, "answer_id"), false));
  });
  main.answer("QuestionAnswerApi.sendComment", [cs, s](const Request& r) {
    const std::string thread = text(r.params.value("threadId"));
    const auto q = cs->questions().find(thread);
    if (q == cs->questions().end()) return missing();
    const Json a = cs->newComment("answer_id", "thread_id", thread, q->second, r);
    // Only an answer raises the count and marks the question resolved. A comment under an answer,
    // which has "quote_l1", is stored without touching the question: 2 answers stay 2.
    if (a.value("quote_l1", "").empty()) {
      q->second["answer_number"] = q->second.value("answer_number", int64_t(0)) + 1;
      q->second["resolved"] = true;
    }
    cs->answers()[a["answer_id"]] = a;
    return Answer::ok(cs->shown(a, s->userOf(r)));
  });
  // One verb and path for both: the service toggles.
  main.answer("QuestionAnswerApi.commentLike", [cs, s](const Request& r) {
    const auto it = cs->answers().find(text(r.params.value("commentId")));
    if (it == cs->answers().end()) return missing();
    // Asks for the opposite of the present state, so repeated calls by one user take like_number
    // from 0 to 1 and back to 0.
    toggle(it->second, kLikers, "like_number", s->userOf(r), !holds(it->second, kLikers, s->userOf(r)));
    return Answer::ok();
  });
  main.answer("QuestionAnswerApi.deleteComment", [cs](const Request& r) {
    const std::string id = text(r.params.value("answerId"));
    const auto it = cs->answers().find(id);
    if (it == cs->answers().end()) return missing();
    // The question's id and the kind of record are read first, because the erase below invalidates
    // the iterator.
    const std::string thread = it->second.value("thread_id", "");
    const bool isAnswer = it->second.value("quote_l1", "").empty();
    std::erase_if(cs->answers(), [&](const auto& a) {
      return a.first == id || a.second.value("quote_l1", "") == id || a.second.value("quote_l2", "") == id;
    });
    int64_t left = 0;
    if (auto q = cs->questions().find(thread); q != cs->questions().end()) {
      // At most one is taken off, since comments under answers were never counted: a question with
      // 2 answers that loses one with four comments goes to 1, and deleting a mere comment leaves
      // 2. "resolved" isn't changed here, so a question whose last answer is deleted stays
      // resolved.
      left = std::max<int64_t>(0, q->second.value("answer_number", int64_t(0)) - (isAnswer ? 1 : 0));
      q->second["answer_number"] = left;
    }
    return Answer::ok(Json{{"answer_number", left}});
  });
}

}  // namespace

// The sample answers go in first and the handlers over stored records after them, under many of
// the same names; keep that order when adding a route. Both installers share one ContentState, and
// `state` must outlive the router's handlers.
void installContentState(OperationRouter& main, FakeState& state) {
  installContentAnswers(main);
  const auto cs = std::make_shared<ContentState>(state);
  installCircle(main, state, cs);
  installQuestions(main, state, cs);
  installActivityState(main, state);
  // An event channel's published events, as the demo sets them in tables["events_exposed"].
  FakeState* s = &state;
  // Uses find instead of indexing, so a read creates no table. What is stored under the channel's
  // id is returned unchanged; a channel with nothing set gets a count of 0 and an empty list, not
  // an error.
  main.answer("EventApi.getEventExposed", [s](const Request& r) {
    const std::string channel = text(r.params.value("channelId"));
    if (const auto t = s->tables.find("events_exposed"); t != s->tables.end())
      if (const auto e = t->second.find(channel); e != t->second.end()) return Answer::ok(e->second);
    return Answer::ok(Json{{"activity_count", 0}, {"list", Json::array()}});
  });
}

}  // namespace korvella::fake
