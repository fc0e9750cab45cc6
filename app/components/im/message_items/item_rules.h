// Sizing, layout and text decisions of the message items (images, media grids, voice clips, files, calls,
// check-ins and rich text), free of any view so that tables can test them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QColor>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::im::items {

// ---- single images ----
// `tall` is a picture more than 2.5 times as high as wide.
enum class ImageAspectType { normal, wide, tall };
ImageAspectType imageAspectType(double width, double height);

struct SizeBounds {
  double minWidth = 0, maxWidth = qInf(), minHeight = 0, maxHeight = qInf();
};
// The size of the resized copy of chat images: 320 on the desktop, else 240.
QSizeF imageCachedSize(bool desktop);
// Width and height each between 100 and the cached size.
SizeBounds singleImageConstraints(bool desktop);
// Both sides finite and greater than 0.
bool isValidSize(double width, double height);
// Scales to fit within the bounds keeping the ratio where it can, then clamps into them.
QSizeF fitPreservingAspect(QSizeF size, const SizeBounds& bounds);
// Extreme pictures are capped per side (shown cropped); the rest fit into the cached size.
QSizeF regularDisplaySize(double width, double height, QSizeF cached);
// The size in chat messages; placed in an adaptive box of that preferred size.
QSizeF chatImageSize(double width, double height, bool unconstrained, QSizeF cached);
// The size in circle posts for the width offered.
QSizeF circleImageSize(double width, double height, bool unconstrained, double maxWidth, QSizeF cached);
// The adaptive box: its size within the incoming bounds, and its height for a given width.
QSizeF adaptiveBoxSize(QSizeF preferred, const SizeBounds& incoming);
double adaptiveIntrinsicHeight(QSizeF preferred, double width);
// The pill's catalogue key on extreme pictures, empty when none is shown.
QString aspectLabelKey(double width, double height, bool unconstrained, bool video);

// ---- media grids ----
struct GridSection {
  enum class Kind { single, pair, triple, grid };
  Kind kind = Kind::grid;
  int first = 0;  // index of its first attachment in the media list
  int count = 0;
  int columns = 0;     // grids only
  double aspect = 0;   // width / height of the row (pair, triple, a lone full-width cell) or of one grid cell
};
std::vector<GridSection> mediaArrangement(int count);
// The forced size of a lone picture in the block's bounds (absent sides count as 100).
QSizeF singleMediaSize(std::optional<double> width, std::optional<double> height, double maxWidth, double maxHeight);
// A cell's picture: the forced size (else the attachment's own, else 0) fitted into the constraints' maximum.
QSizeF mediaCellSize(std::optional<QSizeF> forced, std::optional<double> width, std::optional<double> height,
                     bool desktop);

// ---- voice clips ----
int getTargetLength(double durationSecs, int maxDuration = 60, int maxUnits = 24, int minUnits = 5);
std::vector<int> resampleWave(const std::vector<int>& values, int target);
// The bars' heights as fractions (0..1) from the recorder's waveform text.
std::vector<double> waveformSamples(const QString& blurHash, double durationSecs);
int visibleBarCount(double width, int samples);
double barHeight(double sample);  // of 25, at least a third
// The played part of bar `index` of `count` at animation value `progress`, 0..1.
double barFill(double progress, int index, int count);
// Colour of a gradient at `t` (stops empty: evenly spaced).
QColor colorAtPosition(const std::vector<QColor>& colors, const std::vector<double>& stops, double t);
// The played colour of a bar starting at `start`; `unplayed` before the animation reaches it.
QColor playedColor(double progress, double start, const std::vector<QColor>& gradient, const QColor& unplayed);
// Whole seconds (halves away from zero) and a double quote.
QString voiceDurationText(double seconds);

// ---- files ----
struct FileKind {
  QString icon;   // design picture path
  QString label;
};
FileKind fileIconAndExtension(const QString& mimeType, const QString& fileName);
// One decimal cut, no trailing ".0", suffix K, M, B or T.
QString shortNumber(double value);
QString fileSizeText(int64_t bytes);
// Files that run code when opened (programs, installers, scripts, launchers, archives of code).
bool runsCode(const QString& fileName, const QString& mimeType);

// ---- calls ----
// mm:ss below an hour, else hh:mm:ss; negative counts as zero.
QString formatDuration(int64_t seconds);
enum class GroupJoinState { joined, connecting, join };
GroupJoinState groupJoinState(const QString& currentRoomId, const QString& channelId,
                              const QString& localParticipant, const QString& ownUserId);
QString attendeeCountText(int attendees);

// ---- check-ins ----
// Description `index` (message id modulo 5) of the five defaults: its catalogue key.
QString checkInDefaultDescriptionKey(int64_t messageId);
// Shown after five avatars when more than five entries, all five users and a count above 5.
bool showCheckInCounter(int entries, int avatars, int count);
QString checkInCounterText(int count);
// The mini program of a mission, the id encoded as a query value.
QUrl checkInMiniProgramUrl(const QString& robotHost, const QString& missionId);

// ---- rich text ----
// Drops sender-chosen fonts, sizes and colours and puts every image, video and divider on its own line.
// `ownLine`, when given, is a line the client wrote itself (a command's failure under its local notice):
// an insert of exactly that text keeps its colour.
Json sanitizeDelta(const Json& ops, const std::string& ownLine = {});
bool isBlockEmbedInsert(const Json& op);
// Anything besides line breaks and dividers.
bool hasWidthBearingContent(const Json& ops);

// A colour of a run: every "#" dropped, then trimmed; six hexadecimal digits are opaque, eight are ARGB;
// anything else is no colour (invalid).
QColor parseHexColor(const QString& text);

// How one run of a line is drawn. Only values of the right type count: true booleans, string links and
// colours.
struct InlineRunStyle {
  bool bold = false, italic = false, underline = false, strike = false;
  bool link = false;  // drawn in the link colour, underlined
  QString href;       // the link's address; "" draws the link style and does nothing when tapped
  QColor color;       // invalid: the block's colour (links always keep the link colour)
  QColor background;  // invalid: none
  bool operator==(const InlineRunStyle&) const = default;
};
InlineRunStyle applyInlineAttributes(const Json& attrs);

// The type of an embed map and its value: the first of "image", "video", "divider", "mention", "channel",
// "emoji" it holds; else a string "custom" (its "data" unless null, else the whole map); else its first key.
struct EmbedTypeValue {
  std::string type;
  Json value;
};
EmbedTypeValue extractEmbedTypeAndValue(const Json& embed);

// What an inline embed shows. Mentions and channels need a non-empty id; a mention's sign is the run's
// "sign", else the value's, else "!". The view shows an emoji name outside the set as text.
struct InlineEmbed {
  enum class Kind { nothing, mention, channel, emoji };
  Kind kind = Kind::nothing;
  QString id;       // mention, channel
  QString sign;     // mention: "!" or "@" for a user, "&" for a role
  QString emoji;    // emoji name
  bool operator==(const InlineEmbed&) const = default;
};
InlineEmbed inlineEmbed(const Json& embed, const Json& attrs);

}  // namespace korvella::im::items
