// The one demo data set of the fake service's --demo run: accounts a person
// can sign in with and a small community. Later areas add their own data here.
#pragma once

#include <string>
#include <vector>

#include "tools/fake_service/state.h"

namespace korvella::fake {

// An account of the demo, as printed on the console.
struct DemoAccount {
  std::string label;  // what the account shows off
  std::string email;
  std::string phone;  // "+44 7700900123" style, empty when none
  std::string password;
};

// Fills `state` and answers the accounts to print.
std::vector<DemoAccount> fillDemo(FakeState& state);
// The searchable part: public communities (a few joined by `owner`), named group chats and the system
// conversations of `owner`.
void fillDemoSearch(FakeState& state, const std::string& owner, const std::string& friendId);

}  // namespace korvella::fake
