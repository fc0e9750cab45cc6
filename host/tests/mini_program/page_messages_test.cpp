/*
 * Tests the message parser and the resize hit test as plain functions, with no window or browser.
 * readPageMessage turns JSON text from a page into a kind plus a payload or an action, and text it
 * cannot use becomes the ignored kind instead of an error. resizeEdgesAt maps a point to the
 * window edges whose band it lies in.
 */
#include <gtest/gtest.h>

#include "host/src/mini_program/page_messages.h"
#include "host/src/mini_program/resize_band.h"

using korvella::engine::ChannelList;
using korvella::engine::ChannelMap;
using korvella::engine::ChannelValue;
using namespace korvella::host::mini_program;

TEST(PageMessages, BridgeMessagesKeepJsonKinds) {
  const PageMessage message = readPageMessage(QStringLiteral(
      R"({"channel":"nativeBridge","payload":{"i":3,"d":3.0,"e":1e2,"s":"é","t":true,"n":null,"l":[1,"a"],)"
      R"("big":18446744073709551615,"neg":-9007199254740993}})"));
  ASSERT_EQ(message.kind, PageMessage::Kind::bridge);
  // The spelling decides the kind: 3 is an integer, while 3.0 and 1e2 are doubles.
  // 18446744073709551615 is beyond int64 and falls back to double. -9007199254740993 is one past
  // the range where doubles hold every integer, so it would change if it passed through one.
  const ChannelValue expected(ChannelMap{{"i", int64_t(3)},
                                         {"d", 3.0},
                                         {"e", 100.0},
                                         {"s", QStringLiteral("é")},
                                         {"t", true},
                                         {"n", nullptr},
                                         {"l", ChannelList{int64_t(1), "a"}},
                                         {"big", 18446744073709551615.0},
                                         {"neg", int64_t(-9007199254740993)}});
  EXPECT_EQ(message.payload, expected) << message.payload.debugText().toStdString();
  // Checked directly, so that the test does not depend on how equality treats 3 and 3.0.
  EXPECT_TRUE(message.payload["d"].is<double>());
  EXPECT_TRUE(message.payload["i"].is<int64_t>());
}

TEST(PageMessages, EnvelopeCases) {
  struct Case {
    const char* text;
    PageMessage::Kind kind;
    ChannelValue payload;
    const char* action;
  };
  // A missing payload still makes a bridge message, with null, and a missing action reads as
  // empty. An action of the wrong type, such as 7, drops the message instead.
  const Case cases[] = {
      {R"({"channel":"nativeBridge","payload":"hi"})", PageMessage::Kind::bridge, "hi", ""},
      {R"({"channel":"nativeBridge"})", PageMessage::Kind::bridge, nullptr, ""},
      {R"({"channel":"miniProgramHostChrome","action":"close"})", PageMessage::Kind::hostChromeAction, {}, "close"},
      {R"({"channel":"miniProgramHostChrome"})", PageMessage::Kind::hostChromeAction, {}, ""},
      {R"({"channel":"miniProgramHostChrome","action":"drag"})", PageMessage::Kind::drag, {}, ""},
      {R"({"channel":"miniProgramHostChrome","action":7})", PageMessage::Kind::ignored, {}, ""},
      {R"({"channel":5,"payload":1})", PageMessage::Kind::ignored, {}, ""},
      {R"({"payload":1})", PageMessage::Kind::ignored, {}, ""},
      {R"({"channel":"other","payload":1})", PageMessage::Kind::ignored, {}, ""},
      {R"("just text")", PageMessage::Kind::ignored, {}, ""},
      {R"([1,2])", PageMessage::Kind::ignored, {}, ""},
      {R"({"channel":"nativeBridge",)", PageMessage::Kind::ignored, {}, ""},
      {"", PageMessage::Kind::ignored, {}, ""},
  };
  for (const Case& c : cases) {
    const PageMessage message = readPageMessage(QString::fromUtf8(c.text));
    EXPECT_EQ(message.kind, c.kind) << c.text;
    EXPECT_EQ(message.payload, c.payload) << c.text;
    EXPECT_EQ(message.action, QString::fromUtf8(c.action)) << c.text;
  }
}

TEST(PageMessages, DeepNestingIsDroppedNotCrashing) {
  // A hundred thousand levels would exhaust the stack if each one took a recursive call. The 200
  // levels below must still convert, so the limit may not be set lower than that.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const PageMessage message =
      readPageMessage(QString::fromStdString(R"({"channel":"nativeBridge","payload":)" + deep + "}"));
  EXPECT_EQ(message.kind, PageMessage::Kind::ignored);
  EXPECT_TRUE(jsonToChannelValue(Json::parse(std::string(200, '[') + std::string(200, ']'))).has_value());
}

// In the 10 by 10 window at the end, x = 3 lies both in the left band, 0 to 7, and in the right
// band, 2 to 9, so the order of the tests decides.
TEST(ResizeBand, EdgesAndCorners) {
  const QRect window(100, 200, 400, 300);  // right 500, bottom 500 (exclusive)
  struct Case {
    QPoint point;
    Qt::Edges edges;
  };
  // With a band of 8 the left one covers x from 100 to 107 and the right one 492 to 499, so 108
  // and 491 are the first points inside. A point where two bands cross gives both edges, and x =
  // 500 is already outside the window.
  const Case cases[] = {
      {{100, 200}, Qt::TopEdge | Qt::LeftEdge},
      {{499, 200}, Qt::TopEdge | Qt::RightEdge},
      {{107, 499}, Qt::BottomEdge | Qt::LeftEdge},
      {{492, 492}, Qt::BottomEdge | Qt::RightEdge},
      {{100, 300}, Qt::LeftEdge},
      {{107, 300}, Qt::LeftEdge},
      {{108, 300}, {}},
      {{492, 300}, Qt::RightEdge},
      {{491, 300}, {}},
      {{300, 207}, Qt::TopEdge},
      {{300, 208}, {}},
      {{300, 492}, Qt::BottomEdge},
      {{300, 350}, {}},
      {{500, 300}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(resizeEdgesAt(c.point, window, 8), c.edges) << c.point.x() << "," << c.point.y();
  // Narrower than two bands: left and top win.
  EXPECT_EQ(resizeEdgesAt({3, 3}, QRect(0, 0, 10, 10), 8), Qt::TopEdge | Qt::LeftEdge);
}
