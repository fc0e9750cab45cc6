/*
 * Makes ids, keeps accounts and sign-in tokens, and passes events on to the socket. addUser files
 * a user and its account under one id, signIn issues tokens for that id, and userOfToken leads
 * from a token back to it. The token map answers first; with a token secret set, a token missing
 * from it can still be accepted through its MAC. Events go straight to pushEvent unless they are
 * being held.
 */
#include "tools/fake_service/state.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>

#include <QtCore/QMessageAuthenticationCode>
#include <algorithm>

namespace korvella::fake {

namespace {

constexpr int64_t kIdEpochMs = 1719766800000;
// The demo's history starts here, a message every 13 minutes: its ~450 messages span about four days.
constexpr int64_t kDemoHistoryStartMs = 1796803200000;  // 2026-12-09T08:00Z
constexpr int64_t kDemoMessageStepMs = 13 * 60 * 1000;

}  // namespace

std::string FakeState::newId() {
  if (demoIds) return std::to_string(++nextId_);
  // Two ids made in the same millisecond would be equal; the second becomes the last one plus 1,
  // which also keeps the order if the clock steps back.
  lastTimeId_ = std::max<int64_t>(lastTimeId_ + 1, (QDateTime::currentMSecsSinceEpoch() - kIdEpochMs) << 22);
  return std::to_string(lastTimeId_);
}

std::string FakeState::newMessageId() {
  if (!demoIds) return newId();
  // 0 means the clock has not started: the first message gets the start time, the second 13
  // minutes more, the third 26.
  demoClockMs_ = demoClockMs_ == 0 ? kDemoHistoryStartMs : demoClockMs_ + kDemoMessageStepMs;
  lastTimeId_ = std::max<int64_t>(lastTimeId_ + 1, (demoClockMs_ - kIdEpochMs) << 22);
  return std::to_string(lastTimeId_);
}

std::string FakeState::addUser(const std::string& username, const std::string& email, const std::string& password,
                               const std::string& phone, int64_t areaCode) {
  const std::string id = newId();
  users[id] = Json{{"user_id", id}, {"username", username}, {"nickname", username}, {"avatar", ""}, {"gender", 0},
                   {"bot", 0},      {"introduction", ""}};
  FakeAccount account;
  account.userId = id;
  account.email = email;
  account.phone = phone;
  account.areaCode = areaCode;
  account.password = password;
  accounts[id] = account;
  return id;
}

namespace {

std::string tokenMac(const std::string& secret, const std::string& body) {
  return QMessageAuthenticationCode::hash(QByteArray::fromStdString(body), QByteArray::fromStdString(secret),
                                          QCryptographicHash::Sha256)
      .toHex()
      .left(32)
      .toStdString();
}

// Goes through the whole text even after a difference, so the time taken does not tell where the
// first one is.
bool sameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

std::string FakeState::signIn(const std::string& userId) {
  std::string token = "tok-" + userId + "-" + std::to_string(++tokenSerial_);
  // The MAC covers "tok-<user>-<serial>", the token as it stands before this line; userOfToken
  // cuts the same part out again.
  if (!tokenSecret.empty()) token += "-" + tokenMac(tokenSecret, token);
  tokens[token] = userId;
  return token;
}

void FakeState::signOut(const std::string& token) {
  tokens.erase(token);
  // Erasing is not enough under a secret, as the MAC would still be accepted.
  if (!tokenSecret.empty()) revokedTokens.insert(token);
}

std::string FakeState::userOf(const Request& request) const {
  return userOfToken(request.header("authorization").toStdString());
}

std::string FakeState::userOfToken(const std::string& token) const {
  if (const auto it = tokens.find(token); it != tokens.end()) return it->second;
  // "tok-<user>-<serial>-<mac>", issued by an earlier run under the same secret.
  if (tokenSecret.empty() || revokedTokens.count(token)) return {};
  const size_t mac = token.rfind('-');
  // The token is split from its end. For "tok-100000000000000001-1-<mac>" the last dash is at 24
  // and the one before at 22, so the user id is the 18 characters from 4.
  const size_t serial = mac == std::string::npos || mac == 0 ? std::string::npos : token.rfind('-', mac - 1);
  if (token.rfind("tok-", 0) != 0 || serial == std::string::npos || serial < 4) return {};
  if (!sameText(token.substr(mac + 1), tokenMac(tokenSecret, token.substr(0, mac)))) return {};
  const std::string userId = token.substr(4, serial - 4);
  return accounts.count(userId) ? userId : std::string();  // a deleted account has none
}

Json FakeState::selfInfo(const std::string& userId) const {
  Json out = users.count(userId) ? users.at(userId) : Json{{"user_id", userId}};
  if (const auto a = accounts.find(userId); a != accounts.end()) {
    out["email"] = a->second.email;
    out["phone"] = a->second.phone;
    out["area_code"] = a->second.areaCode;
    out["email_verified"] = !a->second.email.empty() && !a->second.emailUnverified;
    // Accounts without an e-mail get no "status" at all.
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
  // Taken out of the member first, so an event emitted by a handler meanwhile cannot change the
  // list being walked.
  auto held = std::move(heldEvents);
  heldEvents.clear();
  for (const auto& [command, payload] : held)
    if (pushEvent) pushEvent(command, payload);
}

}  // namespace korvella::fake
