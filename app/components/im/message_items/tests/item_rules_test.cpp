/*
 * Holds the message items' layout, labelling and parsing rules to tables of inputs and expected
 * results: picture and grid sizes, voice bars, file kinds, call and check-in texts, and rich-text
 * deltas. The tests call the rules as plain functions and build no item on screen. Each one keeps
 * its own data, so they can run in any order; they share just a tolerance and a size check. Most
 * walk a table row by row and print the failing row's input.
 */
#include "app/components/im/message_items/item_rules.h"

#include <gtest/gtest.h>

namespace korvella::im::items {
namespace {

// Expected sizes are written to two decimals, so 213.33 stands for 213.333...; the gap of about
// 0.003 has to pass.
constexpr double kEps = 0.01;
// Checks the two sides separately, so a wrong width doesn't hide a wrong height, and prints the
// whole size either way.
void expectSize(QSizeF got, double w, double h) {
  EXPECT_NEAR(got.width(), w, kEps) << got.width() << "x" << got.height();
  EXPECT_NEAR(got.height(), h, kEps) << got.width() << "x" << got.height();
}

TEST(SingleImageSize, ChatSizesAndLabels) {
  struct Case {
    double w, h;
    bool unconstrained;
    ImageAspectType type;
    double outW, outH;
    const char* label;
  };
  // The box that yields the 320 limit in the table below; the same call with false gives the
  // smaller one used at the end of this test.
  const QSizeF desktop = imageCachedSize(true);
  // A normal picture is scaled by its longer side: 1200x800 times 320/1200 gives 320x213.33. Past
  // a ratio of 2.5 it becomes a full 320 square with a label, as 3000x1000 (ratio 3) does. A small
  // picture such as 50x50 isn't enlarged, and unusable dimensions fall back to 100x100.
  const Case cases[] = {
      {1200, 800, false, ImageAspectType::normal, 320, 213.33, ""},
      {3000, 1000, false, ImageAspectType::wide, 320, 320, "landscapeLongImage"},
      {1000, 3000, false, ImageAspectType::tall, 320, 320, "longImage"},
      {1000, 2500, false, ImageAspectType::normal, 128, 320, ""},  // exactly 2.5
      {2500, 1000, false, ImageAspectType::normal, 320, 128, ""},
      {800, 0, false, ImageAspectType::normal, 100, 100, ""},  // invalid
      {qInf(), 10, false, ImageAspectType::normal, 100, 100, ""},
      {qQNaN(), 10, false, ImageAspectType::normal, 100, 100, ""},
      {50, 50, false, ImageAspectType::normal, 50, 50, ""},
      {3000, 1000, true, ImageAspectType::wide, 3000, 1000, ""},  // unconstrained: own size, no label
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.w).arg(c.h).toStdString());
    // Rows with an infinite or NaN width check the fallback size alone. The 800x0 row is finite,
    // so it must also come out as normal and without a label.
    if (std::isfinite(c.w)) {
      EXPECT_EQ(imageAspectType(c.w, c.h), c.type);
    }
    expectSize(chatImageSize(c.w, c.h, c.unconstrained, desktop), c.outW, c.outH);
    if (std::isfinite(c.w)) {
      EXPECT_EQ(aspectLabelKey(c.w, c.h, c.unconstrained, false), QString::fromLatin1(c.label));
    }
  }
  EXPECT_EQ(aspectLabelKey(3000, 1000, false, true), QString());  // videos carry the play button instead
  // The other box limits the longer side to 240: 1200x800 times 0.2 is 240x160.
  expectSize(chatImageSize(1200, 800, false, imageCachedSize(false)), 240, 160);
}

TEST(SingleImageSize, AdaptiveBoxShrinksAsAWholeInANarrowBubble) {
  // The preferred size here is 320x213.33, and the checks below squeeze that result, not the
  // original 1200x800.
  const QSizeF preferred = chatImageSize(1200, 800, false, imageCachedSize(true));
  // The bounds read minimum width, maximum width, minimum height, maximum height. A maximum width
  // of 160 halves 320, so the height halves too, to 106.67. The 600 bound on the next line leaves
  // the size alone instead of stretching it.
  expectSize(adaptiveBoxSize(preferred, {0, 160, 0, qInf()}), 160, 106.67);
  expectSize(adaptiveBoxSize(preferred, {0, 600, 0, qInf()}), 320, 213.33);
  // The height asked for a given width has to agree with the box laid out above, or the row would
  // reserve the wrong space. An unbounded width gives the preferred height.
  EXPECT_NEAR(adaptiveIntrinsicHeight(preferred, 160), 106.67, kEps);
  EXPECT_NEAR(adaptiveIntrinsicHeight(preferred, qInf()), 213.33, kEps);
  expectSize(adaptiveBoxSize(preferred, {50, 50, 60, 60}), 50, 60);  // tight bounds win
}

TEST(SingleImageSize, CirclePosts) {
  // With the flag set the width becomes the given one. The height shrinks along with it, 200x400
  // at width 100 giving 100x200, but doesn't grow: 200x100 at width 400 stays 100 high.
  expectSize(circleImageSize(200, 100, true, 400, imageCachedSize(true)), 400, 100);
  expectSize(circleImageSize(200, 400, true, 100, imageCachedSize(true)), 100, 200);
  // Without the flag the 400 is ignored and the chat limit of 320 applies again.
  expectSize(circleImageSize(1200, 800, false, 400, imageCachedSize(true)), 320, 213.33);
}

TEST(MediaGrid, ArrangementAndCellIndices) {
  using K = GridSection::Kind;
  struct Case {
    int n;
    std::vector<std::tuple<K, int, int, int>> sections;  // kind, first, count, columns
  };
  // Counts that don't fill rows of three put their remainder in front: 5 is a pair and then 3
  // cells, 7 is one cell and then 6, 8 is a pair and then 6. Four is the exception with two
  // columns. Pairs and triples report 0 columns, and an empty list still yields one section, with
  // no cells.
  const Case cases[] = {
      {1, {{K::single, 0, 1, 0}}},
      {2, {{K::pair, 0, 2, 0}}},
      {3, {{K::triple, 0, 3, 0}}},
      {4, {{K::grid, 0, 4, 2}}},
      {5, {{K::pair, 0, 2, 0}, {K::grid, 2, 3, 3}}},
      {6, {{K::grid, 0, 6, 3}}},
      {7, {{K::grid, 0, 1, 1}, {K::grid, 1, 6, 3}}},
      {8, {{K::pair, 0, 2, 0}, {K::grid, 2, 6, 3}}},
      {9, {{K::grid, 0, 9, 3}}},
      {10, {{K::grid, 0, 10, 3}}},
      {0, {{K::grid, 0, 0, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const auto got = mediaArrangement(c.n);
    // Has to stop the test on a mismatch, because the loop runs to the size of the result and
    // would otherwise index past the end of the expected sections.
    ASSERT_EQ(got.size(), c.sections.size());
    int covered = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      const auto& [kind, first, count, columns] = c.sections[i];
      EXPECT_EQ(got[i].kind, kind);
      EXPECT_EQ(got[i].first, first);
      EXPECT_EQ(got[i].first, covered);  // cells number on from the previous section
      EXPECT_EQ(got[i].count, count);
      EXPECT_EQ(got[i].columns, columns);
      covered += got[i].count;
    }
    EXPECT_EQ(covered, std::max(c.n, 0));
  }
  // Aspects are ratios, so kEps would be too loose: 1.33 would pass for 4/3. Index 0 of seven
  // items is the lone cell on top.
  EXPECT_NEAR(mediaArrangement(4)[0].aspect, 1.52, 1e-9);
  EXPECT_NEAR(mediaArrangement(7)[0].aspect, 4.0 / 3, 1e-9);
}

TEST(MediaGrid, SinglePictureSizes) {
  const QSizeF wide = singleMediaSize(4000, 1000, 296, qInf());
  expectSize(wide, 296, 100);  // 296 x 74 raised to the minimum height
  expectSize(mediaCellSize(wide, 4000, 1000, true), 296, 100);
  // A picture of unknown dimensions gets a 100 square, so it still takes up space before its size
  // is known.
  expectSize(singleMediaSize(std::nullopt, std::nullopt, 296, qInf()), 100, 100);
  expectSize(mediaCellSize(singleMediaSize(1000, 1000, 296, qInf()), 1000, 1000, true), 296, 296);
  // Grid cells without a forced size fit their own size into the 320 maximum.
  expectSize(mediaCellSize(std::nullopt, 640, 320, true), 320, 160);
  // With neither a forced size nor dimensions there is nothing to compute from, and the cell
  // reports zero instead of the 100 fallback above.
  expectSize(mediaCellSize(std::nullopt, std::nullopt, std::nullopt, true), 0, 0);
}

TEST(VoiceWave, BarCountsAndResampling) {
  // The bar count grows with the length in seconds but is held between 5 and 24, so an empty clip
  // still draws bars and ten minutes draw no more than one minute does.
  EXPECT_EQ(getTargetLength(0), 5);
  EXPECT_EQ(getTargetLength(1), 5);
  EXPECT_EQ(getTargetLength(4), 5);
  EXPECT_EQ(getTargetLength(30), 14);
  EXPECT_EQ(getTargetLength(60), 24);
  EXPECT_EQ(getTargetLength(600), 24);

  // 300 units, 14 buckets of 21 or 22; each value the rounded mean of its bucket.
  std::vector<int> values;
  // Each value equals its index, so a bar's mean reveals which indices its bucket took.
  for (int i = 0; i < 300; ++i) values.push_back(i);
  const auto bars = resampleWave(values, 14);
  // Stops here on a wrong count, since the checks below read up to index 13.
  ASSERT_EQ(bars.size(), 14u);
  EXPECT_EQ(bars[0], 10);   // 0..20: mean 10
  EXPECT_EQ(bars[1], 31);   // 21..41
  // The mean of 278 to 299 is 288.5, which rounds up to 289.
  EXPECT_EQ(bars[13], 289);  // 278..299

  EXPECT_EQ(resampleWave({1, 2, 3, 4}, 2), (std::vector<int>{2, 4}));  // halves away from zero
  // With fewer values than bars the last value is repeated to fill up; with no values, as below,
  // the bars are zero.
  EXPECT_EQ(resampleWave({7, 8, 9}, 5), (std::vector<int>{7, 8, 9, 9, 9}));
  EXPECT_EQ(resampleWave({}, 5), (std::vector<int>{0, 0, 0, 0, 0}));

  // One UTF-16 unit is one sample. The length of 3 must be passed, because the second sample is
  // zero and would otherwise end the string after the first.
  const auto two = waveformSamples(QString::fromUtf16(u"\u00ff\u0000\u00aa", 3), 2);
  ASSERT_EQ(two.size(), 5u);
  // A full sample draws 25 high and a zero sample a third of that, so silence stays visible. The
  // three samples are padded to the five bars of a two-second clip, which is why the last bar
  // equals the third.
  EXPECT_DOUBLE_EQ(barHeight(two[0]), 25);
  EXPECT_DOUBLE_EQ(barHeight(two[1]), 25.0 / 3);
  EXPECT_DOUBLE_EQ(two[2], 1.0);  // 170 is already full
  EXPECT_DOUBLE_EQ(two[4], two[2]);

  // A small first argument cuts the count, 60 showing 7 of the 14 bars; a large one stops at 14
  // rather than asking for bars that don't exist.
  EXPECT_EQ(visibleBarCount(60, 14), 7);
  EXPECT_EQ(visibleBarCount(600, 14), 14);
}

TEST(VoiceWave, FillAndColours) {
  // Each of 4 bars covers a quarter of the progress. At 0.125 the first bar is half full, at 0.25
  // it is done and the second is still empty, and at 1 the last is full.
  EXPECT_DOUBLE_EQ(barFill(0, 0, 4), 0);
  EXPECT_DOUBLE_EQ(barFill(0.125, 0, 4), 0.5);
  EXPECT_DOUBLE_EQ(barFill(0.25, 1, 4), 0);
  EXPECT_DOUBLE_EQ(barFill(1, 3, 4), 1);
  const std::vector<QColor> gradient = {QColor(0, 0, 0), QColor(200, 100, 0)};
  // A position the progress hasn't passed keeps the unplayed grey, and zero progress colours
  // nothing even at position 0. Once passed, the middle of the gradient gives red 100, halfway
  // from 0 to 200.
  EXPECT_EQ(playedColor(0, 0, gradient, Qt::gray), QColor(Qt::gray));
  EXPECT_EQ(playedColor(0.5, 0.75, gradient, Qt::gray), QColor(Qt::gray));
  EXPECT_EQ(playedColor(1, 0.5, gradient, Qt::gray).red(), 100);
  // Before the first stop the first colour holds. Between stops it is mixed: 0.4 lies halfway from
  // 0.2 to 0.6, so green is half of 100.
  EXPECT_EQ(colorAtPosition(gradient, {0.2, 0.6}, 0.1), gradient[0]);
  EXPECT_EQ(colorAtPosition(gradient, {0.2, 0.6}, 0.4).green(), 50);
  // Half a second rounds up, to 3 here.
  EXPECT_EQ(voiceDurationText(2.5), QStringLiteral("3\""));
  EXPECT_EQ(voiceDurationText(0), QStringLiteral("0\""));
}

TEST(FileItem, SizesAndKinds) {
  // Kilobytes count 1024 bytes, so 1023 stays in bytes and 1536 is 1.5K. A million bytes is
  // already 1M, although dividing by 1024 twice would give about 0.95. A whole number drops its
  // ".0", and 1999999999 reads 1.9B, not 2B.
  const std::pair<int64_t, const char*> sizes[] = {
      {0, "0B"},        {512, "512B"},    {1000, "1000B"}, {1023, "1023B"},         {1024, "1K"},
      {1536, "1.5K"},   {2047, "2K"},     {1000000, "1M"}, {1234567, "1.2M"},       {1999999999, "1.9B"},
      {5200000000000, "5.2T"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(fileSizeText(bytes), QString::fromLatin1(text)) << bytes;

  struct Kind {
    const char *mime, *name, *label;
  };
  // The type decides and the name can't replace it: report.PDF without a type is Unknown. The
  // download type is the case that also needs the name, where setup.EXE matches in capitals and
  // setup.msi doesn't.
  const Kind kinds[] = {
      {"application/pdf", "report.PDF", "PDF"},
      {"", "report.PDF", "Unknown"},
      {"application/x-msdownload", "setup.EXE", "EXE"},
      {"application/x-msdownload", "setup.msi", "Unknown"},
      {"text/csv", "a.csv", "CSV"},
      {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "a.docx", "DOC"},
      {"application/vnd.ms-excel", "a.xls", "XLS"},
      {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "a.xlsx", "Unknown"},
      {"APPLICATION/PDF", "a.pdf", "Unknown"},  // types compare exactly
  };
  for (const Kind& k : kinds) {
    const FileKind got = fileIconAndExtension(QString::fromLatin1(k.mime), QString::fromLatin1(k.name));
    EXPECT_EQ(got.label, QString::fromLatin1(k.label)) << k.name;
    // The icon file is named after the label, except that Unknown maps to "File Unknown".
    EXPECT_EQ(got.icon, QStringLiteral("assets/svg/%1.svg").arg(got.label == "Unknown" ? "File Unknown" : got.label));
  }
}

TEST(FileItem, FilesThatRunCode) {
  // Either sign is enough: an ending such as .msi with no type, or an executable type on a name
  // without an ending. A harmless type doesn't clear a bad ending, as run.sh shows. Just the last
  // ending counts, so archive.sh.txt is a text file.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"setup.EXE", "application/octet-stream", true}, {"setup.msi", "", true},
      {"run.sh", "text/plain", true},                  {"tool.AppImage", "", true},
      {"app.desktop", "", true},                       {"lib.jar", "", true},
      {"noext", "application/x-executable", true},     {"noext", "application/x-shellscript", true},
      {"report.pdf", "application/pdf", false},        {"notes.txt", "text/plain", false},
      {"photo.jpg", "image/jpeg", false},              {"archive.sh.txt", "text/plain", false},
  };
  for (const auto& [name, mime, runs] : cases)
    EXPECT_EQ(runsCode(QString::fromLatin1(name), QString::fromLatin1(mime)), runs) << name;
}

TEST(CallItem, DurationsAndJoinStates) {
  // 3725 is 1 hour, 2 minutes and 5 seconds. Under an hour the hours are left out, and a negative
  // duration shows as zero.
  EXPECT_EQ(formatDuration(3725), QStringLiteral("01:02:05"));
  EXPECT_EQ(formatDuration(3726), QStringLiteral("01:02:06"));
  EXPECT_EQ(formatDuration(59), QStringLiteral("00:59"));
  EXPECT_EQ(formatDuration(303), QStringLiteral("05:03"));
  EXPECT_EQ(formatDuration(-5), QStringLiteral("00:00"));
  // A call with no known attendee still shows one.
  EXPECT_EQ(attendeeCountText(0), QStringLiteral("1"));
  EXPECT_EQ(attendeeCountText(3), QStringLiteral("3"));
  // The first two values are the session's room and this item's channel, the last two the
  // session's participant and the user. The rooms must match before the participant matters; a
  // matching room with an empty participant means the join is still under way.
  EXPECT_EQ(groupJoinState("c1", "c1", "me", "me"), GroupJoinState::joined);
  EXPECT_EQ(groupJoinState("c1", "c1", "", "me"), GroupJoinState::connecting);
  EXPECT_EQ(groupJoinState("c2", "c1", "me", "me"), GroupJoinState::join);
  EXPECT_EQ(groupJoinState("", "c1", "", "me"), GroupJoinState::join);
}

TEST(CheckInItem, CounterAndMissionAddress) {
  // Four check-ins with four avatars need no counter; it appears once there are more and the five
  // avatars are complete.
  EXPECT_FALSE(showCheckInCounter(4, 4, 4));
  EXPECT_FALSE(showCheckInCounter(6, 4, 1200));  // a gap among the five avatars
  EXPECT_TRUE(showCheckInCounter(6, 5, 1200));
  // Four-digit counts become dots, while 999 is still written out.
  EXPECT_EQ(checkInCounterText(1200), QStringLiteral("..."));
  EXPECT_EQ(checkInCounterText(999), QStringLiteral("999"));
  EXPECT_EQ(checkInDefaultDescriptionKey(7), QStringLiteral("checkInDes2"));
  // The mission id holds characters with a meaning in addresses. Left unescaped, "&" would start
  // another parameter and "#" would cut off the rest as a fragment, which the last check rules
  // out.
  const QUrl url = checkInMiniProgramUrl("https://bots.example/", "a&b=1#c");
  EXPECT_EQ(url.toString(QUrl::FullyEncoded),
            QStringLiteral("https://bots.example/check-in?mode=compact&missionId=a%26b%3D1%23c"));
  EXPECT_EQ(url.fragment(), QString());
}

TEST(RichTextDelta, CleanUp) {
  // Covers text with kept and dropped attributes, neighbouring images, a custom block, a custom
  // inline mention, a retain and a divider in one pass, so their interplay is tested too.
  const Json in = Json::parse(R"([
    {"insert": "bold red", "attributes": {"bold": true, "color": "#f00"}},
    {"insert": "sized", "attributes": {"size": "large", "font": "serif"}},
    {"insert": {"image": "a.png"}},
    {"insert": {"image": "b.png"}},
    {"insert": "after"},
    {"insert": {"custom": "{\"video\":1}"}},
    {"insert": {"custom": "{\"mention\":1}"}},
    {"retain": 3, "attributes": {"background": "#fff"}},
    {"insert": {"divider": true}}
  ])");
  // Colour, size, font and background go, and an attribute map left empty goes with them. Images
  // and the custom video get a line of their own, with one line break between neighbours rather
  // than two. The mention stays inline, and the divider gets no added breaks.
  const Json want = Json::parse(R"([
    {"insert": "bold red", "attributes": {"bold": true}},
    {"insert": "sized"},
    {"insert": "\n"}, {"insert": {"image": "a.png"}},
    {"insert": "\n"}, {"insert": {"image": "b.png"}}, {"insert": "\n"},
    {"insert": "after"},
    {"insert": "\n"}, {"insert": {"custom": "{\"video\":1}"}}, {"insert": "\n"},
    {"insert": {"custom": "{\"mention\":1}"}},
    {"retain": 3},
    {"insert": {"divider": true}}
  ])");
  EXPECT_EQ(sanitizeDelta(in), want) << sanitizeDelta(in).dump();

  // The text around the video already has its line breaks, so cleaning must add none and return
  // the input unchanged.
  const Json framed = Json::parse(R"([{"insert": "a\n"}, {"insert": {"video": "v"}}, {"insert": "\nb"}])");
  EXPECT_EQ(sanitizeDelta(framed), framed);
  // An embed at the very start or end needs no outer break: image, break, "x", break, image make
  // five ops.
  const Json ends = Json::parse(R"([{"insert": {"image": "a"}}, {"insert": "x"}, {"insert": {"image": "b"}}])");
  EXPECT_EQ(sanitizeDelta(ends).size(), 5u);
  EXPECT_EQ(sanitizeDelta(ends).front(), ends[0]);
  EXPECT_EQ(sanitizeDelta(ends).back(), ends[2]);
}

TEST(RichTextDelta, OnlyTheClientsOwnLineKeepsItsColour) {
  const Json red = Json::parse(R"({"insert": "\nfailed\n", "attributes": {"color": "#FFF24949", "size": 9}})");
  const Json other = Json::parse(R"({"insert": "failed", "attributes": {"color": "#FF00FF00", "bold": true}})");
  // The own line sits second, so index 1 below is the one that may keep its colour.
  const Json ops = Json::array({other, red});
  // Without an own line every colour goes.
  EXPECT_EQ(sanitizeDelta(ops)[1], Json::parse(R"({"insert": "\nfailed\n"})"));
  // The op whose text equals the given line keeps its colour but still loses its size. The other
  // one, lacking the line breaks and in another colour, keeps just its bold.
  const Json kept = sanitizeDelta(ops, "\nfailed\n");
  EXPECT_EQ(kept[1], Json::parse(R"({"insert": "\nfailed\n", "attributes": {"color": "#FFF24949"}})"));
  EXPECT_EQ(kept[0], Json::parse(R"({"insert": "failed", "attributes": {"bold": true}})"));
}

TEST(RichTextRuns, HexColours) {
  // Six digits get full opacity, while eight start with the alpha, so 80112233 is half
  // transparent. Spaces around the text and repeated "#" are dropped. "+1234567" is eight
  // characters that a number parser would accept, so the digits themselves have to be checked.
  const struct {
    const char* text;
    QRgb argb;  // 0: no colour
  } cases[] = {
      {"#FF0000", 0xFFFF0000},   {"ff0000", 0xFFFF0000},  {" #00ff00 ", 0xFF00FF00}, {"##0000ff", 0xFF0000FF},
      {"#80112233", 0x80112233}, {"#fff", 0},             {"#12345", 0},             {"#GG0000", 0},
      {"0x12345678", 0},         {"+1234567", 0},         {"", 0},                   {"red", 0},
  };
  for (const auto& c : cases) {
    const QColor got = parseHexColor(c.text);
    EXPECT_EQ(got.isValid(), c.argb != 0) << c.text;
    // Rows without a colour stop at the validity check, because an invalid colour's value says
    // nothing.
    if (c.argb) {
      EXPECT_EQ(got.rgba(), c.argb) << c.text;
    }
  }
}

TEST(RichTextRuns, InlineAttributes) {
  const auto style = [](const char* json) { return applyInlineAttributes(Json::parse(json)); };
  InlineRunStyle boldItalic;
  boldItalic.bold = boldItalic.italic = true;
  // An attribute counts only when it is the boolean true, so "yes" and 1 leave the run without
  // underline and strike.
  EXPECT_EQ(style(R"({"bold": true, "italic": true, "underline": "yes", "strike": 1})"), boldItalic);

  InlineRunStyle lines;
  lines.underline = lines.strike = true;
  lines.color = QColor::fromRgba(0xFF123456);
  lines.background = QColor::fromRgba(0x40ABCDEF);
  EXPECT_EQ(style(R"({"underline": true, "strike": true, "color": "#123456", "background": "#40abcdef"})"), lines);

  // A link keeps the link colour whatever its "color", is always underlined, and struck only when asked.
  InlineRunStyle link;
  link.link = link.underline = true;
  link.href = "https://a.test/x";
  EXPECT_EQ(style(R"({"link": "https://a.test/x", "color": "#ff0000", "underline": false})"), link);
  link.strike = true;
  // Unlike "color", a background still applies to a link, and it may come without the "#".
  link.background = QColor::fromRgba(0xFF00FF00);
  EXPECT_EQ(style(R"({"link": "https://a.test/x", "strike": true, "background": "00ff00"})"), link);

  // An empty link still draws as one; a link or colour of the wrong type counts as absent.
  EXPECT_TRUE(style(R"({"link": ""})").link);
  EXPECT_EQ(style(R"({"link": 3, "color": 255, "background": true})"), InlineRunStyle{});
  EXPECT_EQ(style(R"({"color": "#abc"})"), InlineRunStyle{});
  EXPECT_EQ(applyInlineAttributes(Json()), InlineRunStyle{});
}

TEST(RichTextEmbeds, TypesAndWhatTheyShow) {
  using K = InlineEmbed::Kind;
  // Mentions, channels and emoji each come as a bare string or as a map, and the custom form wraps
  // them in "data". A mention without a sign gets "!". An empty, missing or non-string id makes
  // the embed nothing instead of a broken mention.
  const struct {
    const char* embed;
    const char* attrs;
    K kind;
    const char* id;
    const char* sign;
    const char* emoji;
  } cases[] = {
      {R"({"mention": {"id": "42", "sign": "&"}})", "{}", K::mention, "42", "&", ""},
      {R"({"mention": "800000001"})", "{}", K::mention, "800000001", "!", ""},
      // The run's sign beats the value's; an unknown sign is a user's.
      {R"({"mention": {"id": "7", "sign": "&"}})", R"({"sign": "@"})", K::mention, "7", "@", ""},
      {R"({"mention": {"id": "7", "sign": "&&"}})", "{}", K::mention, "7", "!", ""},
      {R"({"mention": ""})", "{}", K::nothing, "", "", ""},
      {R"({"mention": {"id": 42}})", "{}", K::nothing, "", "", ""},
      {R"({"channel": "111111111"})", "{}", K::channel, "111111111", "", ""},
      {R"({"channel": {"id": "222222222"}})", "{}", K::channel, "222222222", "", ""},
      {R"({"channel": {}})", "{}", K::nothing, "", "", ""},
      {R"({"emoji": "ok"})", "{}", K::emoji, "", "", "ok"},
      {R"({"emoji": {"emoji": "heart"}})", "{}", K::emoji, "", "", "heart"},
      {R"({"custom": "emoji", "data": "smile"})", "{}", K::emoji, "", "", "smile"},
      {R"({"custom": "mention", "data": {"id": "9", "sign": "&"}})", "{}", K::mention, "9", "&", ""},
      {R"({"foo": 1})", "{}", K::nothing, "", "", ""},
      {R"({})", "{}", K::nothing, "", "", ""},
  };
  for (const auto& c : cases) {
    const InlineEmbed got = inlineEmbed(Json::parse(c.embed), Json::parse(c.attrs));
    EXPECT_EQ(got, (InlineEmbed{c.kind, c.id, c.sign, c.emoji})) << c.embed << " " << c.attrs;
  }
  // The first known key wins; a custom type's value is the whole map without "data".
  EXPECT_EQ(extractEmbedTypeAndValue(Json::parse(R"({"emoji": "x", "image": "a.png"})")).type, "image");
  // A null "data" counts as absent, so the value is the whole map, null key included.
  const Json custom = Json::parse(R"({"custom": "poll", "data": null})");
  EXPECT_EQ(extractEmbedTypeAndValue(custom).value, custom);
  // A key outside the known ones still comes back as the type; it is inlineEmbed that turns it
  // into nothing.
  EXPECT_EQ(extractEmbedTypeAndValue(Json::parse(R"({"foo": 1})")).type, "foo");
}

TEST(RichTextDelta, WidthBearingContent) {
  // Line breaks and a set divider have no width of their own, even when the divider's value is the
  // string "true".
  EXPECT_FALSE(hasWidthBearingContent(Json::parse(R"([{"insert": "\n\n"}, {"insert": {"divider": "true"}}])")));
  EXPECT_TRUE(hasWidthBearingContent(Json::parse(R"([{"insert": "\nx\n"}])")));
  EXPECT_TRUE(hasWidthBearingContent(Json::parse(R"([{"insert": {"image": "a"}}])")));
  // A divider that is switched off isn't treated as one and counts as content.
  EXPECT_TRUE(hasWidthBearingContent(Json::parse(R"([{"insert": {"divider": false}}])")));
}

}  // namespace
}  // namespace korvella::im::items
