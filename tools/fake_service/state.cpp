#include "tools/fake_service/state.h"

namespace korvella::fake {

std::string FakeState::newId() { return std::to_string(++nextId_); }

std::string FakeState::addUser(const std::string& username, const std::string& email, const std::string& password,
                               const std::string& phone, int64_t areaCode) {
  const std::string id = newId();
  users[id] = Json{{"user_id", id},   {"username", username}, {"nickname", username},
                   {"avatar", ""},    {"gender", 0},          {"bot", 0},
                   {"introduction", ""}};
  FakeAccount account;
  account.userId = id;
  account.email = email;
  account.phone = phone;
  account.areaCode = areaCode;
  account.password = password;
  accounts[id] = account;
  return id;
}

std::string FakeState::signIn(const std::string& userId) {
  const std::string token = "tok-" + userId + "-" + std::to_string(++tokenSerial_);
  tokens[token] = userId;
  return token;
}

std::string FakeState::userOf(const Request& request) const {
  const auto it = tokens.find(request.header("authorization").toStdString());
  return it == tokens.end() ? std::string() : it->second;
}

Json FakeState::selfInfo(const std::string& userId) const {
  Json out = users.count(userId) ? users.at(userId) : Json{{"user_id", userId}};
  if (const auto a = accounts.find(userId); a != accounts.end()) {
    out["email"] = a->second.email;
    out["phone"] = a->second.phone;
    out["area_code"] = a->second.areaCode;
    out["email_verified"] = !a->second.email.empty() && !a->second.emailUnverified;
    if (!a->second.email.empty()) out["status"] = a->second.emailUnverified ? 0 : 1;
    if (a->second.banExpire != 0) out["ban_expire"] = a->second.banExpire;
    if (!a->second.deviceDeletedAt.empty()) out["device_deleted_at"] = a->second.deviceDeletedAt;
  }
  return out;
}

}  // namespace korvella::fake

namespace korvella::fake {

void FakeState::emitEvent(int command, const QByteArray& payload) {
  if (holdEvents) {
    heldEvents.emplace_back(command, payload);
    return;
  }
  if (pushEvent) pushEvent(command, payload);
}

void FakeState::releaseEvents() {
  holdEvents = false;
  auto held = std::move(heldEvents);
  heldEvents.clear();
  for (const auto& [command, payload] : held)
    if (pushEvent) pushEvent(command, payload);
}

}  // namespace korvella::fake
