// The circle, activity and question-and-answer operations and their sample
// answers.
#pragma once

#include <vector>

#include "tools/fake_service/operations.h"
#include "tools/fake_service/state.h"

namespace korvella::fake {

// Rows appended to the operation table.
const std::vector<Operation>& contentOperations();

// Answers with small well-formed records, so a client reads real data.
void installContentAnswers(OperationRouter& main);

// The circle and question routes over `state` (tables "circle_posts", "circle_comments", "circle_topics",
// "questions", "answers"): posting, commenting, liking, pinning and deleting change what later reads return.
// tables["content_hooks"]["comment_send_delay_ms"] holds back a circle comment's answer.
// tables["content_hooks"]["question_list_delay_ms"] holds back every question list page.
// tables["content_hooks"]["topic_list_delay_ms"] holds back a circle's topic list.
void installContentState(OperationRouter& main, FakeState& state);

// The user ids a stored post, comment, question or answer keeps for the fake alone (never sent): who liked it,
// who asked the same question, who keeps it among their favourites.
inline constexpr const char* kContentLikers = "_likers";
inline constexpr const char* kContentAskers = "_askers";
inline constexpr const char* kContentFavoriters = "_favoriters";

}  // namespace korvella::fake
