// What the in-app web page loads, shows in its header and copies.
#include <gtest/gtest.h>

#include <QtCore/QVariant>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "app/pages/web_page/web_page.h"

namespace korvella::web_page {
namespace {

TEST(WebPage, LoadsOnlyWebAddresses) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"https://korvella.app/terms", true},
      {"http://127.0.0.1:8080/radar", true},
      {"HTTPS://korvella.app", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mp://forecast", false},
      {"https://", false},
      {"korvella.app/terms", false},
      {"", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(webPageCanLoad(url), ok) << url;
}

// A null title and one never set both read as empty, and the leading button follows the history
// flag in both directions.
TEST(WebPage, HeaderFollowsTitleAndHistory) {
  WebPageModel page;
  page.setWebUrl("https://a.example/p");
  EXPECT_EQ(page.title(), "");
  page.setPageTitle(QVariant());
  EXPECT_EQ(page.title(), "");
  page.setPageTitle(QStringLiteral("User Agreement"));
  EXPECT_EQ(page.title(), "User Agreement");
  EXPECT_EQ(page.leadingButton(), "close");
  page.setCanGoBack(true);
  EXPECT_EQ(page.leadingButton(), "back");
  page.setCanGoBack(false);
  EXPECT_EQ(page.leadingButton(), "close");
}

// Keys match only at the start of a line, so "page-title: " and "web-url: " are passed over. Only
// the first "url: " is cut off, so the ": " inside the address survives.
TEST(WebPage, TakesTheRoutesOwnAddressAndTitle) {
  WebPageModel page;
  // The query's own keys come first; a title that is blank stays blank.
  page.setRouteParameters("page-title: Q\nweb-url: https://q.example\ntitle: \nurl: https://a.example/p?x=1: 2");
  EXPECT_EQ(page.webUrl(), "https://a.example/p?x=1: 2");
  EXPECT_EQ(page.title(), "");
  page.setRouteParameters("title: User Agreement\nurl: https://korvella.app/docs/agreement");
  EXPECT_EQ(page.title(), "User Agreement");
  EXPECT_TRUE(page.canLoad());
}

// Going back and forth in the browser changes only the history flag, not the stored address.
TEST(WebPage, CopyLinkCopiesTheOpenedAddress) {
  WebPageModel page;
  page.setWebUrl("https://a.example/first");
  page.setCanGoBack(true);  // the page has followed a link since
  page.copyLink();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://a.example/first");
}

}  // namespace
}  // namespace korvella::web_page
