/*
 * Lays out, draws and caches the fixed texts under a circle card's cover. The setters store a
 * value and run relayout, which measures the lines and fixes their places in item coordinates.
 * updateScene then copies lines, places and colours into a CardFaceScene, so drawing never reads
 * the item's own fields. Both the cached node and the plain paint path end in CardFaceScene::draw,
 * so a new visual part needs a place in the scene, in updateScene, in draw and in pictureKey.
 */
#include "app/pages/circle/src/circle_card_face.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <utility>

#include "kvl_design/src/components/painted/pictured_scene.h"
#include "kvl_design/src/components/painted/scene_painter.h"
#include "kvl_design/src/components/painted/wrapped_lines.h"

namespace korvella::circle {

namespace {

// The text face's heart signs: the icon font has no heart.
const QString kHeartFilled(QChar(0x2665)), kHeartOutline(QChar(0x2661));

}  // namespace

void CardFaceScene::draw(QPainter& painter) const {
  QPointF at = titleAt;
  for (const design::ElidedLine& line : titleLines) {
    line.draw(painter, at, title);
    at.ry() += CircleCardFace::kTitleLineHeight;
  }
  topicLine.draw(painter, topicAt, topic);
  // The disc from the one picture every face shares: filling an antialiased ellipse costs more than the texts.
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
  painter.drawImage(discRect, design::discPicture(disc, discRect.width(), dpr));
  authorLine.draw(painter, authorAt, author);
  heartLine.draw(painter, heartAt, heart);
  likesLine.draw(painter, likesAt, likes);
}

// Positions are left out because relayout derives them from the texts, the width and fixed
// measures; a position that came to depend on anything else would have to join the key.
CardFaceKey CardFaceScene::pictureKey(QSizeF itemSize, qreal dpr, int painted) const {
  CardFaceKey k{itemSize, dpr, painted, title.rgba(), topic.rgba(), disc.rgba(), author.rgba(), heart.rgba(),
                likes.rgba(), {}, topicLine.text(), authorLine.text(), heartLine.text(), likesLine.text()};
  // The newline keeps the break in the key: "ab" over "c" and "a" over "bc" would otherwise both
  // give "abc".
  for (const design::ElidedLine& line : titleLines) k.titleLines += line.text() + QLatin1Char('\n');
  return k;
}

design::PictureStore<CardFaceKey>& CardFaceScene::pictures() {
  static auto* store = new design::PictureStore<CardFaceKey>(96);
  return *store;
}

CircleCardFace::CircleCardFace(QQuickItem* parent)
    : design::LaidOutPaintedItem(parent),
      titleFont_(design::sharedRowFont({}, 14, QFont::DemiBold)),
      topicFont_(design::sharedRowFont({}, 14, QFont::Medium)),
      authorFont_(design::sharedRowFont({}, 12, QFont::Medium)),
      heartFont_(design::sharedRowFont({}, int(kHeartSize), QFont::Normal)),
      likesFont_(design::sharedRowFont({}, 14, QFont::Normal)) {
  setAntialiasing(true);
}

// Repeats relayout's sums without an item, so the two must change together. Two title lines with a
// topic give 48 + 24 + 28 = 100; neither gives 28.
qreal CircleCardFace::faceHeight(int lines, bool topic) {
  return (lines > 0 ? kTitleTop + lines * kTitleLineHeight : 0) + (topic ? kTopicGap + kTopicHeight : 0) + kRowGap +
         kRowHeight;
}

void CircleCardFace::setText(QString& field, const QString& value) {
  if (field == value) return;
  field = value;
  // Laid out before the signal, so a binding on titleLineCount reads the new count.
  relayout();
  emit textsChanged();
}

void CircleCardFace::setLiked(bool v) {
  if (v == liked_) return;
  liked_ = v;
  relayout();
  emit textsChanged();
}

// Colours change no measure, so a repaint is enough and the lines stay as laid out.
void CircleCardFace::setColors(const QVariant& v) {
  colors_ = v;
  text02_ = design::themeToken(v, "text02");
  text03_ = design::themeToken(v, "text03");
  primary02_ = design::themeToken(v, "primary02");
  fill01_ = design::themeToken(v, "fill01");
  red_ = design::themeToken(v, "redPrimary");
  update();
  emit colorsChanged();
}

void CircleCardFace::relayout() {
  if (!isComponentComplete()) return;
  const qreal w = width();
  qreal y = 0;

  // The title from the top of each 20-pixel line, as a Text of fixed line height places its lines.
  if (title_ != wrappedTitle_ || w != wrappedWidth_) {
    // Remembers what was wrapped, so a new like count or heart does not wrap the title again. The
    // width starts at -1, which no real width equals, so the first pass always gets here.
    wrappedTitle_ = title_;
    wrappedWidth_ = w;
    titleLines_.clear();
    if (!title_.isEmpty()) titleLines_ = design::wrappedElidedLines(title_, titleFont_, w, 2);
  }
  if (!titleLines_.empty()) y += kTitleTop;
  titleAt_ = {0, y};
  y += kTitleLineHeight * qreal(titleLines_.size());

  // The topic centred on its 20-pixel line.
  topicLine_.set(topic_, topicFont_, w);
  if (!topic_.isEmpty()) {
    y += kTopicGap;
    topicAt_ = {0, y + (kTopicHeight - topicLine_.height()) / 2};
    y += kTopicHeight;
  }

  // The author row: the disc, the name cut before the heart and the count at the right, each centred on the row.
  y += kRowGap;
  discRect_ = {0, y, kAvatarSize, kAvatarSize};
  // The row is measured from the right, since the heart's place depends on the count's width and
  // the name gets what is left. With w = 200 and a count 30 wide, the heart's box starts at 150,
  // the count at 170, and the name has 150 - 8 - 26 = 116.
  likesLine_.set(likes_, likesFont_, -1);
  heartLine_.set(liked_ ? kHeartFilled : kHeartOutline, heartFont_, -1);
  const qreal likesWidth = likesLine_.naturalWidth();
  const qreal likeRowHeight = std::max(kHeartSize, likesLine_.height());
  const qreal likeRowX = w - (kHeartSize + 4 + likesWidth);
  const qreal likeRowY = y + design::centredStart(kRowHeight, likeRowHeight);
  const qreal heartTop = likeRowY + design::centredStart(likeRowHeight, kHeartSize);
  heartAt_ = {likeRowX + (kHeartSize - heartLine_.naturalWidth()) / 2,
              heartTop + (kHeartSize - heartLine_.height()) / 2};
  likesAt_ = {likeRowX + kHeartSize + 4, likeRowY};
  const qreal authorX = kAvatarSize + 6;
  // On a narrow card the remainder can fall below zero, hence the clamp.
  authorLine_.set(authorName_, authorFont_, std::max<qreal>(0, likeRowX - 8 - authorX));
  authorAt_ = {authorX, y + design::centredStart(kRowHeight, authorLine_.height())};
  y += kRowHeight;

  setImplicitHeight(y);
  update();
}

void CircleCardFace::updateScene(CardFaceScene& scene) const {
  scene.size = size();
  scene.title = text02_;
  scene.topic = primary02_;
  scene.disc = fill01_;
  scene.author = text03_;
  // Chosen here so that the liked state reaches the picture's key through the colour as well as
  // the sign.
  scene.heart = liked_ ? red_ : text03_;
  scene.likes = text02_;
  scene.titleLines = titleLines_;
  scene.topicLine = topicLine_;
  scene.authorLine = authorLine_;
  scene.heartLine = heartLine_;
  scene.likesLine = likesLine_;
  scene.titleAt = titleAt_;
  scene.topicAt = topicAt_;
  scene.authorAt = authorAt_;
  scene.heartAt = heartAt_;
  scene.likesAt = likesAt_;
  scene.discRect = discRect_;
}

void CircleCardFace::paint(QPainter* painter) {
  CardFaceScene scene;
  updateScene(scene);
  scene.draw(*painter);
}

QSGNode* CircleCardFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  // A null node from the helper leaves the item to the ordinary painted node, which calls paint.
  if (QSGNode* node = design::updatePicturedSceneNode<CardFaceScene>(
          *this, old, [&](CardFaceScene& scene) { updateScene(scene); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::circle
