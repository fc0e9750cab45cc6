// The success sentence's marked community name: drawn alone, without its markers, and escaped.
#include "app/pages/robot/components/src/robot_pages.h"

#include <gtest/gtest.h>

namespace korvella::robot {
namespace {

TEST(MarkedSentence, TheMarkedStretchIsColouredWithoutItsMarkersAndEverythingIsEscaped) {
  const QColor red(255, 0, 0);
  struct Case {
    const char *sentence, *html;
  };
  // The colour is written as alpha, red, green, blue, so opaque red is #ffff0000. Escaping covers
  // the text inside the markers too, while the font tag itself stays markup. A single ## has no
  // partner and is left in the sentence as it is.
  const Case cases[] = {
      {"Dice has got permission and been added to ##Demo Studio##",
       "Dice has got permission and been added to <font color=\"#ffff0000\">Demo Studio</font>"},
      {"<b>Bot</b> added to ##A & <i>B</i>## now",
       "&lt;b&gt;Bot&lt;/b&gt; added to <font color=\"#ffff0000\">A &amp; &lt;i&gt;B&lt;/i&gt;</font> now"},
      {"no markers ## here", "no markers ## here"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(markedSentence(QString::fromUtf8(k.sentence), red).toStdString(), k.html) << k.sentence;
}

}  // namespace
}  // namespace korvella::robot
