// The demo's circle and question channel: posts over three topics with
// pictures, pins, heat, likes and comments with replies; questions open and
// resolved, featured and kept, with answers and their comments.
#include "tools/fake_service/demo_data.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_content.h"

namespace korvella::fake {

namespace {

// The order is tied to the topics "Travel", "Photography" and "Cooking": titles are taken by i % 9
// and topics by i % 3, so each column of three belongs to one topic. Adding or removing titles
// other than in threes would put them under the wrong topic.
const char* const kPostTitles[] = {
    "Travel notes from the coast", "Morning light over the harbour", "A one-pot dinner for busy days",
    "Three days in the mountains", "Street corners at dusk",         "Bread that rises overnight",
    "Packing light for a week",    "Long exposures by the river",    "Soup for a cold evening",
};
// Five texts against nine titles share no common factor, so the 45 posts show 45 different pairs
// of title and text.
const char* const kPostTexts[] = {
    "Sharing a few pictures and what I learned on the way.",
    "Shot on a small camera, no editing beyond cropping.",
    "Quick, cheap and it keeps for two days in the fridge.",
    "Which of these would you try first?",
    "Happy to answer questions in the comments.",
};
const char* const kComments[] = {
    "Love this!",
    "Where was the second one taken?",
    "Saving this for the weekend.",
    "Great colours.",
    "I tried it, it worked out well.",
    "Thanks for sharing.",
    "More of these, please.",
    "How long did it take?",
};
// Eight titles serve 25 questions, so they repeat; the first is used four times, the others three
// times.
const char* const kQuestions[] = {
    "How do I mute one channel only?",        "Can a bot post into a circle?",
    "What size should a banner be?",          "How do roles get their colour?",
    "Is there a dark theme for the desktop?", "How do I move a channel into a category?",
    "Why do some pictures load slowly?",      "Can I edit a post after publishing?",
};
// Answers are picked by position, and the first four questions line up with them: question 2 about
// the banner gets "800 by 400 works well." first.
const char* const kAnswers[] = {
    "Open the channel's menu and pick the option there.",
    "Yes, with the right permission.",
    "800 by 400 works well.",
    "A role's settings have a colour picker.",
};

}  // namespace

// Ids are drawn in the order topics, posts, supporters, comments, questions, so an extra `newId`
// call early on shifts those that follow. The circle and the guild's members and roles must be
// stored beforehand.
void fillDemoContent(FakeState& s, const std::string& circle, const std::string& questionChannel,
                     const std::string& owner, const DemoOptions& options) {
  const std::string community = s.channels[circle].value("community_id", "");
  // Members with roles, so names and colours resolve; the demo user and the friend among them.
  std::vector<std::string> authors;
  for (const auto& [key, m] : s.members)
    if (m.value("community_id", "") == community && m.contains("roles") && !m["roles"].empty())
      authors.push_back(m.value("user_id", ""));
  // Adding the owner last guarantees at least one author, which the modulo in `author` and the
  // `size() - 1` in `likers` rely on.
  authors.push_back(owner);
  // Wraps around, so any index is valid: with four authors, index 5 is the second one.
  const auto author = [&](size_t i) { return Json{{"user_id", authors[i % authors.size()]}}; };
  // Takes the first `n` authors, stopping before the last entry, and appends the owner on request.
  // A small guild therefore yields fewer than `n`, which is why callers take the count from the
  // returned list.
  const auto likers = [&](size_t n, bool withOwner) {
    Json users = Json::array();
    for (size_t k = 0; k < n && k < authors.size() - 1; ++k) users.push_back(authors[k]);
    if (withOwner) users.push_back(owner);
    return users;
  };
  const int64_t now = chat::nowSeconds();

  // Pictures shared by several posts: stored once.
  std::vector<Json> pictures;
  const uint32_t tones[][2] = {{0x2E86DE, 0xA3E4D7}, {0xE67E22, 0xF9E79F}, {0x8E44AD, 0xF5B7B1}, {0x27AE60, 0xD5F5E3}};
  for (size_t i = 0; i < std::size(tones); ++i) {
    const std::string key = "korvella-files-prod/public/circle/demo-" + std::to_string(i) + ".png";
    const QByteArray png = demoBannerPng(640, 480, tones[i][0], tones[i][1]);
    // The address falls back to a placeholder without a store, but the size recorded below is
    // still that of the real picture.
    const std::string url = options.storeFile ? options.storeFile(key, png, "image/png") : "http://127.0.0.1/" + key;
    pictures.push_back(Json{{"filename", "demo-" + std::to_string(i) + ".png"},
                            {"url", url},
                            {"size", png.size()},
                            {"width", 640},
                            {"height", 480},
                            {"content_type", "image/png"}});
  }

  auto& topics = s.tables["circle_topics"];
  std::vector<std::string> topicIds;
  for (const char* name : {"Travel", "Photography", "Cooking"}) {
    const std::string id = s.newId();
    // The position is the number of topics made so far: 0, 1, 2.
    topics[id] = Json{{"circle_id", circle}, {"name", name}, {"position", int(topicIds.size())}};
    topicIds.push_back(id);
  }

  auto& posts = s.tables["circle_posts"];
  std::vector<std::string> postIds;
  auto& comments = s.tables["circle_comments"];
  // An empty `quote` makes a top-level comment, otherwise the id of the comment replied to. `line`
  // is a running number that picks the text and moves the time on by one minute per comment, so a
  // reply made after its comment is also dated after it.
  const auto addComment = [&](const std::string& postId, size_t by, const std::string& quote, size_t line) {
    const std::string id = s.newId();
    Json c{{"comment_id", id},
           {"post_id", postId},
           {"channel_id", circle},
           {"author", author(by)},
           {"content", kComments[line % std::size(kComments)]},
           {"created_at", now - 3600 + int64_t(line) * 60},
           {"like_number", 0}};
    if (!quote.empty()) c["quote_l1"] = quote;
    if (line % 4 == 1) {
      c[kContentLikers] = likers(line % 5 + 1, false);
      c["like_number"] = c[kContentLikers].size();
    }
    comments[id] = c;
    return id;
  };
  // Posts are made oldest first, three hours apart: the first is 135 hours old, the last 3 hours.
  // Later code relies on `postIds.back()` being the newest.
  for (size_t i = 0; i < 45; ++i) {
    const std::string id = s.newId();
    Json p{{"post_id", id},
           {"channel_id", circle},
           {"community_id", community},
           {"author", author(i)},
           {"title", kPostTitles[i % std::size(kPostTitles)]},
           {"content", kPostTexts[i % std::size(kPostTexts)]},
           {"post_type", "image"},
           {"topic_id", topicIds[i % topicIds.size()]},
           {"created_at", now - int64_t(45 - i) * 3 * 3600},
           {"comment_number", 0}};
    // The remainder decides the pictures: 0 gives one, 1 gives two, 2 none. Post 4 gets pictures 0
    // and 1, and the first one doubles as its cover.
    if (i % 3 != 2) {
      Json attached = Json::array();
      for (size_t k = 0; k <= i % 3; ++k) attached.push_back(pictures[(i + k) % pictures.size()]);
      // Stored as JSON text rather than as a nested array.
      p["attachments"] = attached.dump();
      p["cover"] = attached[0].dump();
    }
    if (i == 44 || i == 40) p["top"] = 1;  // the service sends numbers
    // Applies to posts 5, 16, 27 and 38. In a post the field is the time at which the heat ends,
    // whereas the questions below carry a past time.
    if (i % 11 == 5) p["recommend_at"] = now + 3 * 24 * 3600;  // hot for three more days
    p[kContentLikers] = likers(i % 7, i % 4 == 0);
    p["like_number"] = p[kContentLikers].size();
    posts[id] = p;
    postIds.push_back(id);
  }
  // The newest picture post is liked by 120 supporters: more than two pages of the like list.
  const char* const kSupporterNames[] = {"Ada", "Bea", "Cai", "Dev", "Eli", "Fay", "Gus", "Hal", "Ivy", "Jun"};
  Json supporters = Json::array();
  // Supporters are added as users but not as guild members. Names combine ten first names with a
  // running number, from "Ada 1" to "Jun 12", so none repeats.
  for (size_t k = 0; k < 120; ++k) {
    const std::string id = s.newId();
    const std::string name =
        std::string(kSupporterNames[k % std::size(kSupporterNames)]) + " " + std::to_string(k / 10 + 1);
    s.users[id] = Json{{"user_id", id},    {"username", "supporter" + std::to_string(k)},
                       {"nickname", name}, {"avatar", ""},
                       {"gender", 0},      {"bot", 0}};
    supporters.push_back(id);
  }
  s.tables["demo"]["circlePost"] = postIds.back();
  // Replaces the likers the loop gave this post, so the count has to be set again as well.
  posts[postIds.back()][kContentLikers] = supporters;
  posts[postIds.back()]["like_number"] = supporters.size();

  // The newest posts carry the talk: one with more comments than a page, replies embedded and paged.
  size_t line = 0;
  // `i` counts back from the newest post. That one gets 30 top-level comments, the next ones 3, 4,
  // 5, 2 and so on.
  for (size_t i = 0; i < 10; ++i) {
    const std::string& postId = postIds[postIds.size() - 1 - i];
    const size_t count = i == 0 ? 30 : 2 + i % 4;
    for (size_t k = 0; k < count; ++k) {
      const std::string top = addComment(postId, k + i, "", line++);
      // The last comment of a post gets eight replies, and of the others those with k = 1, 4, 7
      // and so on get two. On the newest post that is 10 * 2 + 8 = 28 replies.
      const size_t replies = k + 1 == count ? 8 : k % 3 == 1 ? 2 : 0;  // the newest has more than it embeds
      for (size_t r = 0; r < replies; ++r) addComment(postId, k + r + 1, top, line++);
      // Replies count too, so the newest post ends at 30 + 28 = 58.
      posts[postId]["comment_number"] = posts[postId].value("comment_number", 0) + int64_t(1 + replies);
    }
  }

  auto& questions = s.tables["questions"];
  auto& answers = s.tables["answers"];
  std::string longThread;  // the featured question that gains 25 answers below
  for (size_t i = 0; i < 25; ++i) {
    const std::string id = s.newId();
    // Question 16 is chosen because it is both featured (16 % 5 is 1) and resolved; changing
    // either condition below means choosing another index.
    if (i == 16) longThread = id;
    // Questions 0, 3, 6 up to 24 stay open and get no answers.
    const bool resolved = i % 3 != 0;
    Json q{{"thread_id", id},
           {"channel_id", questionChannel},
           {"community_id", community},
           {"author", author(i + 2)},
           {"title", kQuestions[i % std::size(kQuestions)]},
           {"content", "I looked in the settings but could not find it."},
           {"created_at", now - int64_t(25 - i) * 5 * 3600},
           {"resolved", resolved},
           {"answer_number", 0},
           {"view_number", int64_t(10 + i * 3)}};
    // Hits questions 1, 6, 11, 16 and 21.
    if (i % 5 == 1) q["recommend_at"] = now - 3600;  // featured
    if (i == 24) q["is_top"] = true;
    // Covers on some, one a video; one seen by its author only.
    if (i % 4 == 0 || i == 23) q["cover"] = pictures[i % pictures.size()].dump();
    if (i == 23) q["has_video"] = 1;
    if (i == 22) q["display"] = 1;
    q[kContentLikers] = likers(i % 4, false);
    q["like_number"] = q[kContentLikers].size();
    // Those who ask the same are drawn like the likers, with the owner among them on questions 0,
    // 7, 14 and 21.
    q[kContentAskers] = likers(i % 6, i % 7 == 0);
    q["ask_number"] = q[kContentAskers].size();
    q[kContentFavoriters] = i % 4 == 2 ? Json::array({owner}) : Json::array();
    questions[id] = q;
    // The question is stored before this point, so open ones are kept with an answer count of 0.
    if (!resolved) continue;
    // One to three answers: question 1 gets two, question 2 gets three. They are dated ten minutes
    // after the question.
    for (size_t a = 0; a < 1 + i % 3; ++a) {
      const std::string answerId = s.newId();
      Json ans{{"answer_id", answerId},
               {"thread_id", id},
               {"channel_id", questionChannel},
               {"author", author(i + a)},
               {"content", kAnswers[(i + a) % std::size(kAnswers)]},
               {"created_at", now - int64_t(25 - i) * 5 * 3600 + 600},
               {"like_number", 0}};
      ans[kContentLikers] = likers(a + i % 3, a == 0);
      ans["like_number"] = ans[kContentLikers].size();
      answers[answerId] = ans;
      // Counted on the stored entry, because `q` was copied into the table above and changes to it
      // would no longer arrive there.
      questions[id]["answer_number"] = questions[id].value("answer_number", 0) + 1;
      questions[id]["comment_number"] = questions[id]["answer_number"];
      // Only the first answer gets comments, two of them.
      for (size_t c = 0; c < (a == 0 ? 2u : 0u); ++c) {
        const std::string commentId = s.newId();
        // Comments on answers live in the same table as the answers and are told apart by
        // `quote_l1`; they do not raise `answer_number`.
        answers[commentId] = Json{{"answer_id", commentId},
                                  {"thread_id", id},
                                  {"channel_id", questionChannel},
                                  {"author", author(i + c + 1)},
                                  {"content", kComments[(i + c) % std::size(kComments)]},
                                  {"quote_l1", answerId},
                                  {"created_at", now - 1800},
                                  {"like_number", 0}};
      }
    }
  }

  // One featured question answered at length: 25 answers, the newest with pictures and five replies (three come
  // with the answer page, the rest are paged), the asker first among those who reply.
  Json& asked = questions[longThread];
  // The loop above already gave this question two answers, so 23 more are made here. Starting at
  // `had` keeps the total at 25 if that number changes.
  const int64_t had = asked.value("answer_number", int64_t(0));
  for (int64_t n = had; n < 25; ++n) {
    const std::string answerId = s.newId();
    Json ans{{"answer_id", answerId},
             {"thread_id", longThread},
             {"channel_id", questionChannel},
             {"author", author(size_t(n) + 3)},
             {"content", kAnswers[size_t(n) % std::size(kAnswers)]},
             {"created_at", now - 3000 + n * 60},
             {"like_number", n % 4}};
    if (n == 24) {
      Json shown = Json::array();
      // Five pictures out of four stored ones, so the first appears twice.
      for (size_t p = 0; p < 5; ++p) shown.push_back(pictures[p % pictures.size()]);
      ans["attachments"] = shown.dump();
      for (size_t c = 0; c < 5; ++c) {
        const std::string replyId = s.newId();
        // Replies are dated ten to six minutes ago, later than the answer itself, which is 26
        // minutes old.
        answers[replyId] = Json{{"answer_id", replyId},
                                {"thread_id", longThread},
                                {"channel_id", questionChannel},
                                {"author", c == 0 ? asked["author"] : author(c + 5)},
                                {"content", kComments[c % std::size(kComments)]},
                                {"quote_l1", answerId},
                                {"created_at", now - 600 + int64_t(c) * 60},
                                {"like_number", 0}};
      }
    }
    answers[answerId] = ans;
  }
  // Set outright to the loop's upper bound, so this number and the bound have to change together.
  // The five replies are left out, as with the other questions.
  asked["answer_number"] = 25;
  asked["comment_number"] = 25;
}

}  // namespace korvella::fake
