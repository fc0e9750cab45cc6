/*
 * Fills the `formItems` table, which holds a list of role questions per community, for the owner's
 * guild and for "Demo Open House". Each list is built from nested helper calls: answers carry the
 * role ids they grant, and questions wrap the answers and take a new id. The guild grants roles
 * the caller passes in, while the open house first gets four roles of its own, whose ids then go
 * into its answers. The open house must already be recorded under `tables["demo"]`.
 */
#include "tools/fake_service/demo_data.h"

#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace {

// An answer granting `roles` ({"role_ids": [...]} as the text the service keeps).
Json answer(const std::string& content, const char* type, int sort, const std::vector<std::string>& roles) {
  // `ext` is text inside the JSON, not a nested object, so a reader has to parse it a second time
  // to get at `role_ids`.
  return Json{{"content", content}, {"type", type}, {"sort", sort}, {"ext", Json{{"role_ids", roles}}.dump()}};
}

// `sort` is given by hand and matches the order of the `push_back` calls, so both have to change
// when a question is moved. The questions below pass 0 as `maxSelectable` unless they are
// checkboxes.
Json question(FakeState& s, const std::string& community, const std::string& title, const char* type, int sort,
              int maxSelectable, Json answers) {
  return Json{{"id", s.newId()},
              {"title", title},
              {"type", type},
              {"sort", sort},
              {"max_selectable", maxSelectable},
              {"answers", std::move(answers)},
              {"community_id", community}};
}

// Stores the role at once and returns its id, so answers built afterwards can name it. It grants
// no permissions of its own.
std::string role(FakeState& s, const std::string& community, const std::string& name, int64_t color, int position) {
  const std::string id = s.newId();
  s.roles[id] = Json{{"community_id", community}, {"role_id", id},       {"name", name},   {"color", color},
                     {"mentionable", true},       {"visible", true},     {"permissions", "0"},
                     {"position", position},      {"type", 0}};
  return id;
}

}  // namespace

// `roles` needs three entries in the order moderators, helpers, artists; `at` throws when one is
// missing.
void fillDemoClaimRoles(FakeState& s, const std::string& community, const std::vector<std::string>& roles) {
  // The owner's guild: two questions to edit and reorder, and one of a kind this client does not show.
  Json& mine = s.tables["formItems"][community];
  // Starting from an empty array replaces earlier questions of the community instead of adding to
  // them.
  mine = Json::array();
  mine.push_back(question(s, community, "What brings you to Korvella Demo?", "radio", 0, 0,
                          Json::array({answer("I help other members", "radio", 0, {roles.at(1)}),
                                       answer("I draw and share artwork", "radio", 1, {roles.at(2)})})));
  // Two of the three answers may be picked: choosing the first and the third names the moderators'
  // and the artists' roles.
  mine.push_back(question(s, community, "Which parts of the guild do you want to join?", "checkbox", 1, 2,
                          Json::array({answer("Keeping the peace", "checkbox", 0, {roles.at(0)}),
                                       answer("Welcoming newcomers", "checkbox", 1, {roles.at(1)}),
                                       answer("The art corner", "checkbox", 2, {roles.at(2)})})));
  // Without answers, this one has no role to grant.
  mine.push_back(question(s, community, "A poll from a newer client", "unknown", 2, 0, Json::array()));

  // "Demo Open House" hands roles to whoever answers; it was switched on a day before anyone joins now.
  const std::string house = s.tables["demo"]["openHouse"].get<std::string>();
  // Positions run down from 4 to 1 in the order of creation, and colours are 0xRRGGBB.
  const std::string explorers = role(s, house, "Explorers", 0x1ABC9C, 4);
  const std::string creators = role(s, house, "Creators", 0xE91E63, 3);
  const std::string earlyBirds = role(s, house, "Early birds", 0xF1C40F, 2);
  const std::string nightOwls = role(s, house, "Night owls", 0x5865F2, 1);
  // The field holds a time in seconds, not a flag; 86400 seconds is the one day.
  s.communities[house]["claim_role"] = chat::nowSeconds() - 86400;
  Json& theirs = s.tables["formItems"][house];
  theirs = Json::array();
  // Both answers lead to the same role, so whichever is chosen gives "Explorers".
  theirs.push_back(question(s, house, "How did you find the open house?", "radio", 0, 0,
                            Json::array({answer("A friend invited me", "radio", 0, {explorers}),
                                         answer("I was exploring communities", "radio", 1, {explorers})})));
  theirs.push_back(question(s, house, "What would you like to do here?", "checkbox", 1, 2,
                            Json::array({answer("Meet people", "checkbox", 0, {explorers}),
                                         answer("Share what I make", "checkbox", 1, {creators}),
                                         answer("Just look around", "checkbox", 2, {explorers})})));
  // Here the choice matters: mornings give "Early birds", late nights "Night owls".
  theirs.push_back(question(s, house, "When are you usually around?", "radio", 2, 0,
                            Json::array({answer("Mornings", "radio", 0, {earlyBirds}),
                                         answer("Late at night", "radio", 1, {nightOwls})})));
}

}  // namespace korvella::fake
