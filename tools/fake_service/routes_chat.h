// Answers of the chat operations (messages, calls, direct messages, group
// chats, communities, members, invitations, channels, subscriptions, roles),
// served from FakeState in the wire form the service sends.
#pragma once

#include <string>
#include <vector>

#include "tools/fake_service/operations.h"
#include "tools/fake_service/state.h"

namespace korvella::fake {

class MeetingRelay;
// The meeting service's signalling relay of the state, started on first use.
MeetingRelay& meetingRelay(FakeState& state);

// All of them on the main host.
void installChatAnswers(OperationRouter& main, FakeState& state);
void installMessageAnswers(OperationRouter& main, FakeState& state);
void installDmAnswers(OperationRouter& main, FakeState& state);
void installCommunityAnswers(OperationRouter& main, FakeState& state);

// Helpers the chat answers share.
namespace chat {

// The signed-in user of the request, or "1" when it carries no known token
// (tests that do not sign in act as that user).
std::string callerOf(const FakeState& state, const Request& request);
// The user's wire form; a plain one is made for an id the state lacks.
Json userJson(FakeState& state, const std::string& userId);
// Answer for a missing object.
Answer notFound(const char* what);
int64_t nowSeconds();
// Text, or `fallback` when the key is absent, null or not text.
std::string textOr(const Json& obj, const char* key, const std::string& fallback = {});
// Elements of a text array (others skipped).
std::vector<std::string> textList(const Json& obj, const char* key);
// A page of `items` by page number ("1"-based text) and size.
Json pageOf(const std::vector<Json>& items, const std::string& page, int64_t size);
// The everyone role of a community, which shares the community's id.
Json everyoneRole(const std::string& communityId);
// Keyword match on the user's names (an empty keyword matches every user).
bool userMatches(const Json& user, const std::string& keyword);

}  // namespace chat

}  // namespace korvella::fake
