/*
 * Wires the chat answer groups onto one router over one shared FakeState, and holds the small
 * readers and builders that those groups use while answering. The text and list readers turn
 * absent or wrongly typed input into a fallback or an empty list, so a handler can read a body
 * that is not an object without checking it first.
 */
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_forms.h"

#include <QtCore/QDateTime>

namespace korvella::fake {

void installChatAnswers(OperationRouter& main, FakeState& state) {
  installMessageAnswers(main, state);
  installDmAnswers(main, state);
  installCommunityAnswers(main, state);
  installFormAnswers(main, state);
}

namespace chat {

std::string callerOf(const FakeState& state, const Request& request) {
  const std::string user = state.userOf(request);
  return user.empty() ? std::string("1") : user;
}

// The made record is not stored, so asking for an unknown id leaves the state as it was. Id "7"
// gives the name "user7".
Json userJson(FakeState& state, const std::string& userId) {
  auto it = state.users.find(userId);
  if (it != state.users.end()) return it->second;
  return Json{{"user_id", userId}, {"username", "user" + userId}, {"nickname", "user" + userId},
              {"avatar", ""},      {"gender", 0},                 {"bot", 0}};
}

// Position 0 puts it below the roles createRole makes, which start at 1.
Json everyoneRole(const std::string& communityId) {
  return Json{{"community_id", communityId},
              {"role_id", communityId},
              {"name", "@everyone"},
              {"color", 0},
              {"mentionable", false},
              {"visible", false},
              {"permissions", "1024"},
              {"position", 0},
              {"type", 1}};
}

Answer notFound(const char* what) { return Answer::fail(1004, QStringLiteral("%1 not found").arg(what)); }

int64_t nowSeconds() { return QDateTime::currentSecsSinceEpoch(); }

std::string textOr(const Json& obj, const char* key, const std::string& fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::vector<std::string> textList(const Json& obj, const char* key) {
  std::vector<std::string> out;
  if (!obj.is_object()) return out;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_array()) return out;
  for (const auto& v : *it)
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

// Text that does not start with a number, or a number below 1, means page 1. With 5 items, page
// "2" and size 2 start at index 2 and give items 2 and 3; a page past the end is an empty array.
Json pageOf(const std::vector<Json>& items, const std::string& page, int64_t size) {
  int64_t number = 1;
  try {
    if (!page.empty()) number = std::max<int64_t>(1, std::stoll(page));
  } catch (...) {
  }
  if (size <= 0) size = 50;
  Json out = Json::array();
  const size_t from = size_t((number - 1) * size);
  for (size_t i = from; i < items.size() && i < from + size_t(size); ++i) out.push_back(items[i]);
  return out;
}

bool userMatches(const Json& user, const std::string& keyword) {
  if (keyword.empty()) return true;
  for (const char* key : {"nickname", "username", "community_nickname"})
    if (textOr(user, key).find(keyword) != std::string::npos) return true;
  return false;
}

}  // namespace chat
}  // namespace korvella::fake
