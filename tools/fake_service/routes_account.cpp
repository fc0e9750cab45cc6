#include "tools/fake_service/routes_account.h"

#include <QtCore/QDateTime>

#include "tools/fake_service/qr_login.h"

namespace korvella::fake {

namespace {

std::string accText(const Json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The "device_id" of the caller's Base64 client properties; empty when it sent none.
std::string deviceIdOf(const Request& r) {
  const QByteArray props = QByteArray::fromBase64(r.header("x-client-properties"));
  const Json json = Json::parse(props.toStdString(), nullptr, false);
  return json.is_object() ? json.value("device_id", "") : std::string();
}

}  // namespace

Json signUpData(FakeState& state, const std::string& userId, const Request& r) {
  const Json& user = state.users.at(userId);
  const FakeAccount& a = state.accounts.at(userId);
  const std::string token = state.signIn(userId);
  if (const std::string device = deviceIdOf(r); !device.empty()) state.tokenDevices[token] = device;
  Json data{{"auth_token", token},
            {"avatar", user.value("avatar", "")},
            {"username", user.value("username", "")},
            {"user_id", userId},
            {"nickname", user.value("nickname", "")}};
  if (!a.email.empty()) data["email"] = a.email;
  if (!a.phone.empty()) {
    data["phone"] = a.phone;
    data["area_code"] = a.areaCode;
  }
  if (!a.email.empty()) data["status"] = a.emailUnverified ? 0 : 1;
  if (a.banExpire != 0) data["ban_expire"] = a.banExpire;
  if (!a.provider.empty()) data[a.provider + "_id"] = a.uid;
  return data;
}

namespace {

// The account that an e-mail address or a phone number (with area code) names.
const FakeAccount* accountFor(const FakeState& state, const Json& body) {
  const std::string email = accText(body, "email");
  const std::string phone = accText(body, "phone");
  for (const auto& [id, a] : state.accounts) {
    if (!email.empty() && a.email == email) return &a;
    if (!phone.empty() && a.phone == phone && body.value("area_code", int64_t(-1)) == a.areaCode) return &a;
  }
  return nullptr;
}

Answer signedOut() { return Answer::fail(1006, "not signed in", 401); }

}  // namespace

void installAccountAnswers(OperationRouter& main, OperationRouter& openPlatform, FakeState& state) {
  FakeState* s = &state;

  main.answer("AccountApi.passwordSignIn", [s](const Request& r) {
    const Json body = r.json();
    const FakeAccount* a = accountFor(*s, body);
    if (!a || a->password != accText(body, "password")) return Answer::fail(1001, "wrong account or password");
    if (a->ipCheck)  // signed in, but the new address must be confirmed with a code
      return Answer::json(Json{{"status", false}, {"code", 1113}, {"message", "ip changed"},
                               {"data", signUpData(*s, a->userId, r)}});
    return Answer::ok(signUpData(*s, a->userId, r));
  });
  main.answer("AccountApi.phoneCodeSignIn", [s](const Request& r) {
    const Json body = r.json();
    const FakeAccount* a = accountFor(*s, body);
    const auto code = s->codes.find(FakeState::codeKey("login", accText(body, "phone")));
    if (!a || code == s->codes.end() || code->second != accText(body, "code")) return Answer::fail(1004, "wrong code");
    s->codes.erase(code);
    return Answer::ok(signUpData(*s, a->userId, r));
  });
  main.answer("AccountApi.thirdPartySignIn", [s](const Request& r) {
    const Json body = r.json();
    for (const auto& [id, a] : s->accounts)
      if (!a.provider.empty() && a.provider == accText(body, "provider") && a.uid == accText(body, "uid"))
        return Answer::ok(signUpData(*s, id, r));
    return Answer::fail(1112, "external account not bound");
  });
  main.answer("AccountApi.thirdPartyRegister", [s](const Request& r) {
    const Json body = r.json();
    for (const auto& [id, u] : s->users)
      if (u.value("username", "") == accText(body, "username")) return Answer::fail(1118, "username taken");
    const std::string id = s->addUser(accText(body, "username"), "", "");
    if (!accText(body, "nickname").empty()) s->users[id]["nickname"] = accText(body, "nickname");
    s->accounts[id].provider = accText(body, "provider");
    s->accounts[id].uid = accText(body, "uid");
    return Answer::ok(signUpData(*s, id, r));
  });
  main.answer("AccountApi.register", [s](const Request& r) {
    const Json body = r.json();
    if (accountFor(*s, body)) return Answer::fail(1118, "already registered");
    const std::string id = s->addUser(accText(body, "username").empty() ? accText(body, "email") : accText(body, "username"),
                                      accText(body, "email"), accText(body, "password"), accText(body, "phone"),
                                      body.value("area_code", int64_t(-1)));
    if (!accText(body, "nickname").empty()) s->users[id]["nickname"] = accText(body, "nickname");
    return Answer::ok(signUpData(*s, id, r));
  });
  main.answer("AccountApi.sendVerificationCodeV1", [s](const Request& r) {
    const Json body = r.json();
    const std::string bType = accText(body, "b_type"), content = accText(body, "content");
    const std::string code = std::to_string(100000 + (int(s->codes.size()) + 1) * 7919 % 900000);
    s->codes[FakeState::codeKey(bType, content)] = code;
    if (s->onCodeSent) s->onCodeSent(bType, content, code);
    return Answer::ok("sent");
  });
  main.answer("AccountApi.checkVerificationCode", [s](const Request& r) {
    const auto code =
        s->codes.find(FakeState::codeKey(r.queryValue("b_type").toStdString(), r.queryValue("content").toStdString()));
    if (code == s->codes.end() || code->second != r.params.value("code").toStdString())
      return Answer::fail(1004, "wrong code");
    return Answer::ok();
  });
  main.answer("AccountApi.resetPwd", [s](const Request& r) {
    const Json body = r.json();
    const std::string content = accText(body, "phone").empty() ? accText(body, "email") : accText(body, "phone");
    const FakeAccount* a = accountFor(*s, body);
    const auto code = s->codes.find(FakeState::codeKey("reset_pwd", content));
    if (!a || code == s->codes.end() || code->second != accText(body, "code")) return Answer::fail(1004, "wrong code");
    s->codes.erase(code);
    s->accounts[a->userId].password = accText(body, "password");
    return Answer::ok();
  });
  main.answer("AccountApi.registerEmailSend", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    if (s->onRegisterEmailSent) s->onRegisterEmailSent(me);
    return Answer::ok();
  });
  main.answer("AccountApi.checkUserExistsStatus", [s](const Request& r) {
    const Json body = r.json();
    const std::string content = accText(body, "check_content");
    const std::string type = accText(body, "check_type");
    const bool byPhone = type == "phone";
    const bool byProvider = type == "google" || type == "apple" || type == "facebook" || type == "x";
    for (const auto& [id, a] : s->accounts)
      if (byProvider ? (!content.empty() && a.provider == type && a.uid == content)
          : byPhone  ? (!a.phone.empty() && a.phone == content &&
                       (!body.contains("area_code") || body.value("area_code", int64_t(-1)) == a.areaCode))
                     : (a.email == content || (s->users.count(id) && s->users.at(id).value("username", "") == content)))
        return Answer::json(Json{{"status", false}, {"code", 1118}, {"message", "already bound"}, {"data", s->users.at(id)}});
    return Answer::ok();
  });
  main.answer("AccountApi.signOut", [s](const Request& r) {
    s->signOut(r.header("authorization").toStdString());
    return Answer::ok();
  });
  main.answer("AccountApi.getSelfInfo", [s](const Request& r) {
    const std::string me = s->userOf(r);
    return me.empty() ? signedOut() : Answer::ok(s->selfInfo(me));
  });
  main.answer("AccountApi.getUserInfo", [s](const Request& r) {
    const auto it = s->users.find(r.params.value("userId").toStdString());
    if (it == s->users.end()) return Answer::fail(1404, "no such user");
    // Asked in a community, a member's record says since when they belong to it, and which roles they hold.
    Json user = it->second;
    const std::string community = r.queryValue("community_id").toStdString();
    if (const auto m = s->members.find(FakeState::memberKey(community, it->first));
        !community.empty() && m != s->members.end()) {
      user["community_joined_at"] = m->second.value("joined_at", int64_t(1700000000));
      if (m->second.contains("roles")) user["role_ids"] = m->second["roles"];
    }
    return Answer::ok(user);
  });
  main.answer("AccountApi.getUserInfoList", [s](const Request& r) {
    Json list = Json::array();
    for (const auto& id : r.queryValue("user_id").split(',', Qt::SkipEmptyParts))
      if (const auto it = s->users.find(id.toStdString()); it != s->users.end()) list.push_back(it->second);
    return Answer::ok(list);
  });
  main.answer("AccountApi.usersGetInfo", [s](const Request& r) {
    for (const auto& [id, u] : s->users)
      if (u.value("username", "") == r.queryValue("username").toStdString()) return Answer::ok(u);
    return Answer::ok();
  });
  // Whether others find the user from their address books; kept on the user record.
  main.answer("AccountApi.setPhoneDiscoverable", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    const Json body = r.json();
    if (body.contains("discoverable")) s->users[me]["phone_discoverable"] = body["discoverable"];
    return Answer::ok();
  });
  main.answer("AccountApi.modifyUserInfo", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    const Json body = r.json();  // items() must not outlive the value it walks
    for (const auto& [k, v] : body.items()) s->users[me][k] = v;  // "phone_hash" is kept with the user
    FakeAccount& a = s->accounts[me];
    if (body.contains("email") && accText(body, "email") != a.email) {
      a.email = accText(body, "email");
      a.emailUnverified = true;
    }
    if (body.contains("phone")) a.phone = accText(body, "phone");
    if (body.contains("area_code") && body["area_code"].is_number_integer()) a.areaCode = body["area_code"].get<int64_t>();
    for (const char* provider : {"google", "apple", "facebook", "x"})
      if (const std::string id = accText(body, (std::string(provider) + "_id").c_str()); !id.empty()) {
        a.provider = provider;
        a.uid = id;
      }
    return Answer::ok();
  });
  main.answer("AccountApi.modifyPassword", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    const Json body = r.json();
    if (s->accounts[me].password != accText(body, "old_password")) return Answer::fail(1001, "wrong password");
    s->accounts[me].password = accText(body, "password");
    return Answer::ok();
  });
  main.answer("AccountApi.verifyPassword", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    return s->accounts[me].password == accText(r.json(), "password") ? Answer::ok() : Answer::fail(1111, "password error");
  });
  main.answer("AccountApi.userUnbind", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    const Json body = r.json();
    const std::string type = accText(body, "type");
    FakeAccount& a = s->accounts[me];
    if (type == "email") {
      a.email.clear();
      a.emailUnverified = false;
    } else if (type == "phone") {
      a.phone.clear();
    } else if (!type.empty() && a.provider == type) {
      a.provider.clear();
      a.uid.clear();
    } else {
      return Answer::fail(1400, "not bound");
    }
    return Answer::ok();
  });
  main.answer("UserApi.renewToken", [s](const Request& r) {
    const std::string me = s->userOf(r);
    return me.empty() ? signedOut() : Answer::ok(Json{{"auth_token", s->signIn(me)}});
  });
  main.answer("UserApi.fcmToken", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    s->pushTokens[me] = accText(r.json(), "fcm_token");
    return Answer::ok();
  });
  main.answer("UserApi.getDeviceList", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    Json list = Json::array();
    bool listed = false;
    std::string here = deviceIdOf(r);
    if (const auto it = s->tokenDevices.find(r.header("authorization").toStdString()); here.empty() && it != s->tokenDevices.end())
      here = it->second;
    for (const auto& d : s->devices[me]) {
      list.push_back(d);
      listed = listed || d.value("device_id", "") == here;
    }
    if (!listed && !here.empty() && s->listCallingDevice)
      list.insert(list.begin(), Json{{"device_id", here}, {"device_model", "Linux desktop"}, {"device_name", "this computer"},
                                     {"device_os", "linux"}, {"last_login_region", "Local"},
                                     {"last_login_at", std::to_string(QDateTime::currentSecsSinceEpoch())}});
    return Answer::ok(list);
  });
  main.answer("UserApi.removeDevice", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    auto& list = s->devices[me];
    const std::string id = r.params.value("deviceId").toStdString();
    for (auto& d : list)
      if (d.value("device_id", "") == id && !d.contains("deleted_at")) {
        d["deleted_at"] = std::to_string(QDateTime::currentSecsSinceEpoch());
        return Answer::ok();
      }
    return Answer::fail(1404, "no such device");
  });
  main.answer("UserApi.checkAccountCancelable", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    bool owns = false;
    for (const auto& [id, c] : s->communities) owns = owns || c.value("owner_id", "") == me;
    return Answer::ok(Json{{"is_safe", s->accounts[me].banExpire == 0}, {"is_own_community", !owns}});
  });
  openPlatform.answer("UserApi.getAppList", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    Json list = Json::array();
    for (const auto& [id, app] : s->apps)
      if (app.value("owner_id", "") == me) list.push_back(app);
    return Answer::ok(list);
  });
  main.answer("UserApi.deleteAccount", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    s->accounts.erase(me);
    for (auto it = s->tokens.begin(); it != s->tokens.end();) it = it->second == me ? s->tokens.erase(it) : std::next(it);
    return Answer::ok();
  });
  main.answer("UserApi.getUserRemarks", [s](const Request& r) {
    Json list = Json::array();
    for (const auto& [id, remark] : s->remarks[s->userOf(r)]) list.push_back(remark);
    return Answer::ok(list);
  });
  main.answer("UserApi.modifyUserRemark", [s](const Request& r) {
    const std::string me = s->userOf(r);
    if (me.empty()) return signedOut();
    const Json body = r.json();
    Json remark{{"user_id", accText(body, "relate_id")}, {"remark", accText(body, "remark")}};
    if (body.contains("intro")) remark["intro"] = body["intro"];
    s->remarks[me][accText(body, "relate_id")] = remark;
    return Answer::ok();
  });
  // The settings document of the caller: a PATCH merges its maps key by key.
  main.answer("UserApi.getUserPref", [s](const Request& r) {
    const Json& doc = s->tables["userSettings"][s->userOf(r)];
    return Answer::ok(doc.is_object() ? doc : Json::object());
  });
  main.answer("UserApi.updateUserPref", [s](const Request& r) {
    Json& doc = s->tables["userSettings"][s->userOf(r)];
    if (!doc.is_object()) doc = Json::object();
    const Json patch = r.json();
    if (!patch.is_object()) return Answer::fail(400, "bad settings");
    doc.merge_patch(patch);
    return Answer::ok();
  });
  installQrLoginAnswers(main, state);
  openPlatform.answer("OauthApi.getOauthCode", [s](const Request& r) {
    const std::string appId = r.queryValue("app_id").toStdString();
    if (!s->apps.count(appId)) return Answer::fail(1404, "no such app");
    return Answer::ok(Json{{"code", "oc-" + appId + "-" + s->newId()}});
  });
}

}  // namespace korvella::fake
