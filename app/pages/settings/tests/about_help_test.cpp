// The about page's version row and update target, and the document tables of the about page and the help
// centre.
#include <gtest/gtest.h>

#include "app/pages/settings/src/about_help_models.h"

namespace {

using namespace korvella;
using settings::DocumentStruct;

// Builds an upgrade answer from the three fields the about page's rules are tested on. `download`
// stays optional so that a missing address and an empty one can be told apart.
std::optional<models::Upgrade> offer(bool isUpgrade, std::string version, std::optional<std::string> download) {
  models::Upgrade u;
  u.isUpgrade = isUpgrade;
  u.version = std::move(version);
  u.download = std::move(download);
  return u;
}

TEST(AboutVersionRow, ReadsUpdateToOnlyWhenOffered) {
  struct Case {
    std::optional<models::Upgrade> upgrade;
    QString installed;
    QString trailing;
    bool offered;
  };
  // The isUpgrade flag decides, not a comparison of versions: 9.9.9 without the flag still shows
  // the installed 1.4.0. An unknown installed version leaves the bare word "Version", and it no
  // longer matters once an update is offered, as the last row shows.
  const Case cases[] = {
      {std::nullopt, "1.4.0", "Version1.4.0", false},
      {std::nullopt, "", "Version", false},
      {offer(false, "9.9.9", std::nullopt), "1.4.0", "Version1.4.0", false},
      {offer(true, "1.5.0", std::nullopt), "1.4.0", "Update toVersion1.5.0", true},
      {offer(true, "1.5.0", "https://dl.example/x"), "", "Update toVersion1.5.0", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settings::versionRowTrailing(c.upgrade, c.installed), c.trailing);
    EXPECT_EQ(settings::updateOffered(c.upgrade), c.offered);
  }
}

// Without an offer the target is empty even when a download address is present. With one, a
// missing and an empty address both lead to the host's "/download" page, and a given address is
// used as it stands.
TEST(AboutVersionRow, TapGoesToTheDownloadOrTheStorePage) {
  const QString host = "https://web.example";
  EXPECT_EQ(settings::updateTarget(std::nullopt, host), QString());
  EXPECT_EQ(settings::updateTarget(offer(false, "2.0.0", "https://dl.example/x"), host), QString());
  EXPECT_EQ(settings::updateTarget(offer(true, "2.0.0", std::nullopt), host), "https://web.example/download");
  EXPECT_EQ(settings::updateTarget(offer(true, "2.0.0", ""), host), "https://web.example/download");
  EXPECT_EQ(settings::updateTarget(offer(true, "2.0.0", "https://dl.example/x"), host), "https://dl.example/x");
}

TEST(AboutDocuments, FourDocumentsUnderTheDocsFolder) {
  const auto docs = settings::aboutDocuments("https://web.example");
  const std::vector<DocumentStruct> expected = {{"Agreement", "https://web.example/docs/agreement"},
                                                {"Privacy", "https://web.example/docs/privacy"},
                                                {"Guidelines", "https://web.example/docs/guidelines"},
                                                {"Cancellation", "https://web.example/docs/cancellation"}};
  // Vector equality also pins the order and the number of documents, so adding or moving one means
  // changing this list.
  EXPECT_EQ(docs, expected);
}

// Checks all section names and sizes, 17 documents in total, but only three documents in full: the
// first of the first section, the first of "Conversation" and the last of "Me".
TEST(HelpCenter, FiveSectionsInOrderWithTheirDocuments) {
  const auto sections = settings::getUrls("https://docs.example");
  QStringList names;
  std::vector<size_t> counts;
  for (const auto& s : sections) {
    names << s.name;
    counts.push_back(s.documents.size());
  }
  EXPECT_EQ(names, (QStringList{"Overall", "Community", "Friend", "Conversation", "Me"}));
  EXPECT_EQ(counts, (std::vector<size_t>{2, 5, 2, 5, 3}));
  EXPECT_EQ(sections[0].documents[0], (DocumentStruct{"Product Introduction", "https://docs.example/docs/introduction"}));
  EXPECT_EQ(sections[3].documents[0], (DocumentStruct{"FAQs on Attach Msg", "https://docs.example/docs/attarchment"}));
  EXPECT_EQ(sections[4].documents[2], (DocumentStruct{"Pvt profile related qs.", "https://docs.example/docs/profile"}));
}

// A title of only spaces and tabs counts as blank, just like an empty one, so testing for an empty
// string alone would fail the second case.
TEST(HelpCenter, ABlankTitleShowsTheAddress) {
  EXPECT_EQ(settings::helpRowTitle({"Friends", "u"}), "Friends");
  EXPECT_EQ(settings::helpRowTitle({"  \t", "https://docs.example/docs/x"}), "https://docs.example/docs/x");
  EXPECT_EQ(settings::helpRowTitle({"", "https://docs.example/docs/x"}), "https://docs.example/docs/x");
}

}  // namespace
