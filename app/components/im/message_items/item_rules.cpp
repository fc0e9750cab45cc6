/*
 * Pure functions that turn raw message data (picture sizes, wave text, file names, JSON rich text)
 * into sizes, colours, keys and small structs. Most keep no state; runsCode alone holds static
 * lookup sets, filled once. Picture sizing runs through fitPreservingAspect or containSize, voice
 * bars go from waveform text through getTargetLength and resampleWave to fractions, and rich text
 * passes through sanitizeOperation before line breaks are placed around block embeds. Bad input
 * usually leads to a fallback value instead of an error.
 */
#include "app/components/im/message_items/item_rules.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QUrlQuery>

#include "app/utils/format/date_time_formatter.h"

namespace korvella::im::items {

namespace {
// Compared with a strict ">", so a picture of exactly 250 by 100 still counts as normal.
constexpr double kAspectLimit = 2.5;
constexpr double kMinSide = 100;

// When lo is greater than hi the result is lo. std::clamp has undefined behaviour for such bounds,
// so it can't simply take this function's place.
double clampTo(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }
QSizeF clampInto(QSizeF s, const SizeBounds& b) {
  return {clampTo(s.width(), b.minWidth, b.maxWidth), clampTo(s.height(), b.minHeight, b.maxHeight)};
}
// Only ever shrinks: 640 by 480 in bounds of 320 by 320 gets the scale min(0.5, 0.67) and becomes
// 320 by 240, while 50 by 40 comes back untouched.
QSizeF containSize(QSizeF bounds, QSizeF image) {
  if (image.width() <= bounds.width() && image.height() <= bounds.height()) return image;
  // Reached when one side is too large and the other is zero or less; dividing by that side below
  // would give a useless scale.
  if (image.width() <= 0 || image.height() <= 0) return image;
  const double scale = std::min(bounds.width() / image.width(), bounds.height() / image.height());
  return {image.width() * scale, image.height() * scale};
}
}  // namespace

ImageAspectType imageAspectType(double width, double height) {
  // Written as a negated ">" so that NaN is caught along with zero and negative sides.
  if (!(width > 0) || !(height > 0)) return ImageAspectType::normal;
  if (width / height > kAspectLimit) return ImageAspectType::wide;
  if (height / width > kAspectLimit) return ImageAspectType::tall;
  return ImageAspectType::normal;
}

QSizeF imageCachedSize(bool desktop) { return desktop ? QSizeF(320, 320) : QSizeF(240, 240); }

SizeBounds singleImageConstraints(bool desktop) {
  const QSizeF c = imageCachedSize(desktop);
  return {kMinSide, c.width(), kMinSide, c.height()};
}

bool isValidSize(double width, double height) {
  return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

QSizeF fitPreservingAspect(QSizeF size, const SizeBounds& b) {
  // Bounds that leave no room on either axis decide the size alone, and the picture's ratio plays
  // no part.
  if (b.minWidth >= b.maxWidth && b.minHeight >= b.maxHeight) return {b.minWidth, b.minHeight};
  double w = size.width(), h = size.height();
  // Without two positive sides there is no ratio to keep, so each side is clamped by itself.
  if (!(w > 0) || !(h > 0)) return clampInto(size, b);
  const double r = w / h;
  // The maximums come first and the minimums after, each step deriving the other side from the
  // ratio. With bounds of 100 to 320 on both sides, 1000 by 500 becomes 320 by 160 and needs no
  // further step.
  if (w > b.maxWidth) {
    w = b.maxWidth;
    h = w / r;
  }
  if (h > b.maxHeight) {
    h = b.maxHeight;
    w = h * r;
  }
  if (w < b.minWidth) {
    w = b.minWidth;
    h = w / r;
  }
  if (h < b.minHeight) {
    h = b.minHeight;
    w = h * r;
  }
  // The minimum steps can push a side over its maximum again. With bounds of 100 to 320, 1000 by
  // 200 goes to 320 by 64, then to 500 by 100, and this clamp ends at 320 by 100, giving up the
  // ratio.
  return clampInto({w, h}, b);
}

QSizeF regularDisplaySize(double width, double height, QSizeF cached) {
  // The type is taken before missing sides are replaced, so a picture with an unknown side counts
  // as normal. A width of 0 and a height of 5000 is then fitted as 100 by 5000 instead of being
  // capped per side.
  const ImageAspectType type = imageAspectType(width, height);
  if (!(width > 0)) width = kMinSide;
  if (!(height > 0)) height = kMinSide;
  // Each side is capped independently: 2000 by 400 with a cached size of 320 by 320 gives 320 by
  // 320, and 2000 by 200 gives 320 by 200.
  if (type != ImageAspectType::normal) return {std::min(width, cached.width()), std::min(height, cached.height())};
  return fitPreservingAspect({width, height}, {0, cached.width(), 0, cached.height()});
}

QSizeF chatImageSize(double width, double height, bool unconstrained, QSizeF cached) {
  // Tested before the unconstrained case, so that a NaN, infinite or zero side can't reach the
  // layout as a size.
  if (!isValidSize(width, height)) return {kMinSide, kMinSide};
  if (unconstrained) return {width, height};
  return regularDisplaySize(width, height, cached);
}

QSizeF circleImageSize(double width, double height, bool unconstrained, double maxWidth, QSizeF cached) {
  // The width is the full width offered, but the height never exceeds the picture's own: 200 by
  // 100 in a width of 400 gives 400 by 100, where the ratio alone would give 200.
  if (unconstrained && isValidSize(width, height)) return {maxWidth, std::min(height, maxWidth * height / width)};
  return regularDisplaySize(width, height, cached);
}

QSizeF adaptiveBoxSize(QSizeF preferred, const SizeBounds& incoming) {
  return fitPreservingAspect(preferred, incoming);
}

double adaptiveIntrinsicHeight(QSizeF preferred, double width) {
  // Below the preferred width the height shrinks in proportion: 300 by 150 at a width of 200 gives
  // 100. An infinite or wider width keeps the preferred height.
  if (std::isfinite(width) && width < preferred.width()) return preferred.height() * width / preferred.width();
  return preferred.height();
}

QString aspectLabelKey(double width, double height, bool unconstrained, bool video) {
  if (video || unconstrained) return {};
  switch (imageAspectType(width, height)) {
    case ImageAspectType::wide:
      return QStringLiteral("landscapeLongImage");
    case ImageAspectType::tall:
      return QStringLiteral("longImage");
    case ImageAspectType::normal:
      break;
  }
  return {};
}

// Sections are listed top to bottom, and their first and count values cover the attachments in
// order without gaps. Callers draw from these indexes, so a changed split must still add up to n.
std::vector<GridSection> mediaArrangement(int n) {
  using K = GridSection::Kind;
  constexpr double kRow = 4.0 / 3.0;
  switch (n) {
    case 1:
      return {{K::single, 0, 1, 0, 0}};
    case 2:
      return {{K::pair, 0, 2, 0, kRow}};
    case 3:
      return {{K::triple, 0, 3, 0, kRow}};
    case 4:
      return {{K::grid, 0, 4, 2, 1.52}};
    case 5:
    case 8:
      // Two cells lead and the rest fill rows of three: 5 is 2 + 3 and 8 is 2 + 6, which leaves no
      // row partly empty.
      return {{K::pair, 0, 2, 0, kRow}, {K::grid, 2, n - 2, 3, 1}};
    case 7:
      // One full-width cell leads, followed by two rows of three.
      return {{K::grid, 0, 1, 1, kRow}, {K::grid, 1, 6, 3, 1}};
    default:
      // Six and nine fill whole rows here. Zero or a negative count still returns one section,
      // with a count of 0, so the result is never an empty vector.
      return {{K::grid, 0, std::max(n, 0), 3, 1}};
  }
}

QSizeF singleMediaSize(std::optional<double> width, std::optional<double> height, double maxWidth, double maxHeight) {
  double w = width.value_or(kMinSide), h = height.value_or(kMinSide);
  // Scales down only, and only with positive sides, since both are divisors here.
  if ((w > maxWidth || h > maxHeight) && w > 0 && h > 0) {
    const double scale = std::min(maxWidth / w, maxHeight / h);
    w *= scale;
    h *= scale;
  }
  // The lower limit is applied last and wins over the ratio and the maximum: 1000 by 200 in 300 by
  // 300 scales to 300 by 60 and comes out as 300 by 100.
  return {std::max(w, kMinSide), std::max(h, kMinSide)};
}

QSizeF mediaCellSize(std::optional<QSizeF> forced, std::optional<double> width, std::optional<double> height,
                     bool desktop) {
  // A forced size replaces both sides together; it is not mixed with the attachment's own width or
  // height.
  const QSizeF own(forced ? forced->width() : width.value_or(0), forced ? forced->height() : height.value_or(0));
  const SizeBounds c = singleImageConstraints(desktop);
  return containSize({c.maxWidth, c.maxHeight}, own);
}

int getTargetLength(double d, int maxDuration, int maxUnits, int minUnits) {
  if (d <= 1) return minUnits;
  const double clamped = std::min(std::max(d, 0.0), double(maxDuration));
  // Maps 1 to maxDuration seconds linearly onto minUnits to maxUnits, rounded down. With the
  // defaults, 30 seconds gives 5 + floor(19 * 29 / 59) = 14 and 60 seconds or more gives 24.
  const int n = minUnits + int(std::floor((maxUnits - minUnits) * (clamped - 1) / (maxDuration - 1)));
  return std::clamp(n, minUnits, maxUnits);
}

std::vector<int> resampleWave(const std::vector<int>& values, int target) {
  const int len = int(values.size());
  const int last = values.empty() ? 0 : values.back();
  // Too few values are kept as they are and padded at the end with the last one, or with 0 when
  // there are none.
  if (len <= target) {
    std::vector<int> out = values;
    out.resize(size_t(std::max(target, 0)), last);
    return out;
  }
  std::vector<int> out;
  out.reserve(size_t(target));
  for (int i = 0; i < target; ++i) {
    // Cuts the values into neighbouring ranges of nearly equal size that cover them all: 10 values
    // for 4 targets are split at 0, 2, 5, 7 and 10. The product is computed in 64 bits so that
    // long input can't overflow it.
    const int from = int(int64_t(len) * i / target), to = int(int64_t(len) * (i + 1) / target);
    if (to <= from) {
      out.push_back(last);
      continue;
    }
    double sum = 0;
    for (int k = from; k < to; ++k) sum += values[size_t(k)];
    out.push_back(int(std::round(sum / (to - from))));
  }
  return out;
}

std::vector<double> waveformSamples(const QString& blurHash, double durationSecs) {
  std::vector<int> units;
  units.reserve(size_t(blurHash.size()));
  // Each UTF-16 code unit of the text is one sample; nothing is decoded.
  for (QChar c : blurHash) units.push_back(c.unicode());
  std::vector<double> out;
  // The factor 120 / 80 raises samples by half before the cap: a unit of 85 gives 0.5, and 170 or
  // more gives 1.
  for (int v : resampleWave(units, getTargetLength(durationSecs))) out.push_back(std::min(v / 255.0 * 120 / 80, 1.0));
  return out;
}

int visibleBarCount(double width, int samples) {
  // Each bar takes 8 units of width, so 100 holds 12. An infinite or NaN width can't be converted
  // to int, so it stands for no limit and all samples fit.
  const int fit = std::isfinite(width) ? int(std::floor(std::max(width, 0.0) / 8)) : samples;
  return std::min(fit, samples);
}

// Samples below a third all get the same height of about 8.3, so silence still shows as a bar.
double barHeight(double sample) { return std::max(sample * 25, 25.0 / 3); }

double barFill(double p, int index, int count) {
  if (count <= 0) return 0;
  // Each bar covers an equal share of 0 to 1. With 4 bars, bar 1 runs from 0.25 to 0.5, so a
  // progress of 0.3 fills a fifth of it.
  const double start = double(index) / count, end = double(index + 1) / count;
  if (p <= start) return 0;
  return clampTo((p - start) / (end - start), 0, 1);
}

QColor colorAtPosition(const std::vector<QColor>& colors, const std::vector<double>& given, double t) {
  if (colors.empty()) return {};
  if (colors.size() == 1) return colors.front();
  std::vector<double> stops = given;
  // Stops that don't match the colours in number are ignored and spread evenly: three colours sit
  // at 0, 0.5 and 1. Stops that are given must be in ascending order for the search below.
  if (stops.size() != colors.size()) {
    stops.clear();
    for (size_t i = 0; i < colors.size(); ++i) stops.push_back(double(i) / double(colors.size() - 1));
  }
  if (t <= stops.front()) return colors.front();
  if (t >= stops.back()) return colors.back();
  for (size_t i = 0; i + 1 < stops.size(); ++i) {
    // With ascending stops, two equal neighbours cause no division by zero: a t on that value is
    // already taken by the pair before them or by the check against the first stop.
    if (stops[i] <= t && t <= stops[i + 1]) {
      const double f = (t - stops[i]) / (stops[i + 1] - stops[i]);
      const QColor a = colors[i].toRgb(), b = colors[i + 1].toRgb();
      return QColor::fromRgbF(
          float(a.redF() + (b.redF() - a.redF()) * f), float(a.greenF() + (b.greenF() - a.greenF()) * f),
          float(a.blueF() + (b.blueF() - a.blueF()) * f), float(a.alphaF() + (b.alphaF() - a.alphaF()) * f));
    }
  }
  return colors.back();
}

QColor playedColor(double p, double start, const std::vector<QColor>& gradient, const QColor& unplayed) {
  // Dividing by the progress stretches the whole gradient over the played part, so colours shift
  // as the clip plays: a bar at 0.25 has the middle colour at progress 0.5 and the first quarter's
  // at 1. The test for p > 0 guards the division.
  if (p > 0 && p >= start) return colorAtPosition(gradient, {}, clampTo(start / p, 0, 1));
  return unplayed;
}

QString voiceDurationText(double seconds) {
  const double s = std::isfinite(seconds) ? seconds : 0;
  return QString::number(int64_t(std::round(s))) + QLatin1Char('"');
}

FileKind fileIconAndExtension(const QString& mime, const QString& fileName) {
  // The name serves as both label and file name of the picture, so a new kind needs an SVG with
  // exactly that name.
  const auto kind = [](const char* name) {
    return FileKind{QStringLiteral("assets/svg/%1.svg").arg(QLatin1String(name)), QString::fromLatin1(name)};
  };
  if (mime == QLatin1String("text/csv")) return kind("CSV");
  if (mime == QLatin1String("application/msword") ||
      mime == QLatin1String("application/vnd.openxmlformats-officedocument.wordprocessingml.document"))
    return kind("DOC");
  // The only kind that needs the file name as well: this MIME type without an .exe ending falls
  // through to Unknown.
  if (mime == QLatin1String("application/x-msdownload") && fileName.toLower().endsWith(QLatin1String(".exe")))
    return kind("EXE");
  if (mime == QLatin1String("application/pdf")) return kind("PDF");
  if (mime == QLatin1String("application/vnd.ms-excel")) return kind("XLS");
  if (mime == QLatin1String("application/vnd.ms-powerpoint")) return kind("PPT");
  return {QStringLiteral("assets/svg/File Unknown.svg"), QStringLiteral("Unknown")};
}

namespace {
QString cutToTenths(int64_t value, int64_t divisor, const char* suffix) {
  // Cutting keeps a value from reaching the next unit early: 999999 with divisor 1000 gives 9999
  // tenths and "999.9K", where rounding would print "1000K".
  const int64_t tenths = value * 10 / divisor;  // cut, not rounded
  QString text = QString::number(tenths / 10);
  if (tenths % 10 != 0) text += QLatin1Char('.') + QString::number(tenths % 10);
  return text + QLatin1String(suffix);
}
}  // namespace

QString shortNumber(double value) {
  // The fraction goes before the unit is chosen, so 999.9 prints as "999".
  const int64_t v = int64_t(std::trunc(value));
  const int64_t a = v < 0 ? -v : v;
  if (a < 1000) return QString::number(v);
  if (a < 1000000) return cutToTenths(v, 1000, "K");
  if (a < 1000000000) return cutToTenths(v, 1000000, "M");
  if (a < 1000000000000) return cutToTenths(v, 1000000000, "B");
  return cutToTenths(v, 1000000000000, "T");
}

QString fileSizeText(int64_t bytes) {
  // Up to 1023 the exact count is shown. Larger sizes use the thousands of shortNumber, so 1024
  // prints as "1K" and 1536 as "1.5K".
  if (bytes <= 1023) return QString::number(bytes) + QLatin1Char('B');
  return shortNumber(double(bytes));
}

bool runsCode(const QString& fileName, const QString& mimeType) {
  // Entries must be lower case and without a dot, because the name is lowered and cut after its
  // last dot before the lookup.
  static const QSet<QString> extensions = {
      "exe", "msi",      "msix",    "msp",     "appx", "bat", "cmd",     "com",        "scr",  "pif", "cpl",
      "ps1", "psm1",     "vbs",     "vbe",     "js",   "jse", "wsf",     "wsh",        "hta",  "lnk", "reg",
      "jar", "jnlp",     "sh",      "bash",    "zsh",  "ksh", "csh",     "fish",       "run",  "bin", "out",
      "elf", "appimage", "desktop", "deb",     "rpm",  "apk", "flatpak", "flatpakref", "snap", "py",  "pyw",
      "pl",  "rb",       "php",     "command", "app",  "dmg", "pkg",     "so",         "dll"};
  static const QSet<QString> types = {"application/x-msdownload",
                                      "application/x-ms-dos-executable",
                                      "application/x-dosexec",
                                      "application/vnd.microsoft.portable-executable",
                                      "application/x-msi",
                                      "application/x-ms-installer",
                                      "application/x-executable",
                                      "application/x-pie-executable",
                                      "application/x-sharedlib",
                                      "application/x-elf",
                                      "application/x-sh",
                                      "application/x-shellscript",
                                      "text/x-shellscript",
                                      "text/x-sh",
                                      "application/x-desktop",
                                      "application/x-appimage",
                                      "application/vnd.appimage",
                                      "application/java-archive",
                                      "application/x-java-archive",
                                      "application/x-java-jnlp-file",
                                      "application/vnd.debian.binary-package",
                                      "application/x-deb",
                                      "application/x-rpm",
                                      "application/x-redhat-package-manager",
                                      "application/vnd.android.package-archive",
                                      "application/x-bat",
                                      "application/x-python",
                                      "text/x-python",
                                      "application/x-perl",
                                      "text/x-perl",
                                      "application/x-ruby",
                                      "application/javascript",
                                      "text/javascript",
                                      "application/x-apple-diskimage"};
  const QString name = fileName.trimmed().toLower();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Either sign is enough: a matching ending returns true whatever the MIME type says. Only the
  // last ending counts, so "notes.txt.sh" matches by "sh", and so does a bare ".sh".
  if (dot >= 0 && extensions.contains(name.mid(dot + 1))) return true;
  return types.contains(mimeType.trimmed().toLower());
}

QString formatDuration(int64_t seconds) {
  return utils::DateTimeFormatter::formatDuration(std::chrono::seconds(std::max<int64_t>(seconds, 0)));
}

GroupJoinState groupJoinState(const QString& currentRoomId, const QString& channelId, const QString& localParticipant,
                              const QString& ownUserId) {
  // The empty check has to be here: with no current room and no channel, the two empty strings
  // would compare equal and read as the same room.
  if (channelId.isEmpty() || currentRoomId != channelId) return GroupJoinState::join;
  // An empty own id must not match an empty participant, which would report joined before the
  // connection is up.
  if (!ownUserId.isEmpty() && localParticipant == ownUserId) return GroupJoinState::joined;
  return GroupJoinState::connecting;
}

QString attendeeCountText(int attendees) { return QString::number(attendees > 0 ? attendees : 1); }

QString checkInDefaultDescriptionKey(int64_t messageId) {
  // In C++ the remainder takes the sign of the dividend, so a negative id needs the second step:
  // -7 % 5 is -2, plus 5 is 3. The index stays within 0 to 4.
  const int64_t index = ((messageId % 5) + 5) % 5;
  return QStringLiteral("checkInDes%1").arg(index);
}

bool showCheckInCounter(int entries, int avatars, int count) { return entries > 5 && avatars == 5 && count > 5; }

QString checkInCounterText(int count) { return count <= 999 ? QString::number(count) : QStringLiteral("..."); }

QUrl checkInMiniProgramUrl(const QString& robotHost, const QString& missionId) {
  QString base = robotHost;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  QUrl url(base + QStringLiteral("/check-in"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("mode"), QStringLiteral("compact"));
  // QUrlQuery takes values in percent-encoded form, so the id is encoded first; "a&b" goes in as
  // "a%26b" and stays one value.
  query.addQueryItem(QStringLiteral("missionId"), QString::fromLatin1(QUrl::toPercentEncoding(missionId)));
  url.setQuery(query);
  return url;
}

namespace {
const char* const kDroppedAttributes[] = {"font", "size", "small", "color", "background"};

Json sanitizeOperation(const Json& op, const std::string& ownLine) {
  if (!op.is_object()) return op;
  const auto attrs = op.find("attributes");
  // An operation without attributes has nothing to drop and is passed on whole.
  if (attrs == op.end() || !attrs->is_object() || attrs->empty()) return op;
  const auto insert = op.find("insert");
  // Must equal the complete insert text; a line that merely contains ownLine loses its colour like
  // any other.
  const bool own = !ownLine.empty() && insert != op.end() && insert->is_string() &&
                   insert->get_ref<const std::string&>() == ownLine;
  Json kept = *attrs;
  for (const char* key : kDroppedAttributes)
    if (!(own && std::string_view(key) == "color")) kept.erase(key);
  Json out = Json::object();
  // The operation is rebuilt from one of the three keys, looked for in this order, and other keys
  // are left behind. Attributes that end up empty are omitted, and a retain or delete that isn't a
  // number becomes 0.
  if (op.contains("insert")) {
    out["insert"] = op["insert"];
    if (!kept.empty()) out["attributes"] = kept;
  } else if (op.contains("retain")) {
    out["retain"] = op["retain"].is_number() ? op["retain"] : Json(0);
    if (!kept.empty()) out["attributes"] = kept;
  } else if (op.contains("delete")) {
    out["delete"] = op["delete"].is_number() ? op["delete"] : Json(0);
  } else {
    return op;
  }
  return out;
}

bool isInsert(const Json& op) { return op.is_object() && op.contains("insert"); }
}  // namespace

bool isBlockEmbedInsert(const Json& op) {
  if (!isInsert(op)) return false;
  const Json& data = op["insert"];
  if (!data.is_object()) return false;
  static const char* const kinds[] = {"divider", "image", "video"};
  // The key alone decides; its value isn't looked at.
  for (const char* kind : kinds)
    if (data.contains(kind)) return true;
  const auto custom = data.find("custom");
  if (custom != data.end() && custom->is_string()) {
    const std::string& text = custom->get_ref<const std::string&>();
    // A custom embed matches by substring, so a type such as "my-image" counts as a block too.
    for (const char* kind : kinds)
      if (text.find(kind) != std::string::npos) return true;
  }
  return false;
}

Json sanitizeDelta(const Json& ops, const std::string& ownLine) {
  Json out = Json::array();
  if (!ops.is_array()) return out;
  const Json lineBreak = Json{{"insert", "\n"}};
  for (size_t i = 0; i < ops.size(); ++i) {
    const Json op = sanitizeOperation(ops[i], ownLine);
    if (!isBlockEmbedInsert(op)) {
      out.push_back(op);
      continue;
    }
    // Looks at the output, not the input, so a break already added after the previous embed isn't
    // doubled: "a", image, image, "b" becomes "a", break, image, break, image, break, "b". An
    // embed that comes first gets no break before it.
    if (!out.empty() && isInsert(out.back())) {
      const Json& data = out.back()["insert"];
      if (!(data.is_string() && !data.get_ref<const std::string&>().empty() &&
            data.get_ref<const std::string&>().back() == '\n'))
        out.push_back(lineBreak);
    }
    out.push_back(op);
    // The next operation can be read before it is sanitized, because sanitizing leaves the insert
    // as it is. An embed at the very end gets no break after it.
    if (i + 1 < ops.size() && isInsert(ops[i + 1])) {
      const Json& next = ops[i + 1]["insert"];
      if (!(next.is_string() && !next.get_ref<const std::string&>().empty() &&
            next.get_ref<const std::string&>().front() == '\n'))
        out.push_back(lineBreak);
    }
  }
  return out;
}

bool hasWidthBearingContent(const Json& ops) {
  if (!ops.is_array()) return false;
  for (const Json& op : ops) {
    if (!isInsert(op)) continue;
    const Json& data = op["insert"];
    if (data.is_string()) {
      // A space is enough to count as content; only strings made up of line breaks, or empty ones,
      // don't.
      for (char c : data.get_ref<const std::string&>())
        if (c != '\n') return true;
    } else if (data.is_object()) {
      const auto divider = data.find("divider");
      // Only true or "true" marks a divider; a divider key with another value counts as content.
      const bool isDivider = divider != data.end() && ((divider->is_boolean() && divider->get<bool>()) ||
                                                       (divider->is_string() && divider->get<std::string>() == "true"));
      if (!isDivider) return true;
    } else {
      return true;
    }
  }
  return false;
}

QColor parseHexColor(const QString& text) {
  QString hex = text;
  hex.remove(QLatin1Char('#'));
  hex = hex.trimmed();
  if (hex.size() == 6) hex.prepend(QLatin1String("FF"));
  if (hex.size() != 8) return {};
  // Plain digits only: toUInt would also take a sign or a "0x".
  for (QChar c : hex)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return {};
  // Eight checked digits always fit 32 bits, so the conversion can't fail. fromRgba keeps the
  // alpha byte, which the QColor constructor taking a QRgb would ignore.
  return QColor::fromRgba(hex.toUInt(nullptr, 16));
}

InlineRunStyle applyInlineAttributes(const Json& attrs) {
  InlineRunStyle s;
  if (!attrs.is_object()) return s;
  const auto on = [&](const char* key) {
    const auto it = attrs.find(key);
    return it != attrs.end() && it->is_boolean() && it->get<bool>();
  };
  const auto text = [&](const char* key) -> std::optional<QString> {
    const auto it = attrs.find(key);
    if (it == attrs.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
  };
  s.bold = on("bold");
  s.italic = on("italic");
  // An empty string still counts as a link. A link is underlined whatever its "underline" says,
  // and its "color" is not read.
  if (const auto link = text("link")) {
    s.link = true;
    s.href = *link;
    s.underline = true;
    s.strike = on("strike");
  } else {
    s.underline = on("underline");
    s.strike = on("strike");
    if (const auto c = text("color")) s.color = parseHexColor(*c);
  }
  if (const auto b = text("background")) s.background = parseHexColor(*b);
  return s;
}

EmbedTypeValue extractEmbedTypeAndValue(const Json& embed) {
  // The empty case must leave here, since the last line reads the first entry.
  if (!embed.is_object() || embed.empty()) return {"unknown", Json()};
  static const char* const kinds[] = {"image", "video", "divider", "mention", "channel", "emoji"};
  for (const char* kind : kinds)
    if (const auto it = embed.find(kind); it != embed.end()) return {kind, *it};
  if (const auto custom = embed.find("custom"); custom != embed.end() && custom->is_string()) {
    const auto data = embed.find("data");
    return {custom->get<std::string>(), data != embed.end() && !data->is_null() ? *data : embed};
  }
  return {embed.begin().key(), embed.begin().value()};
}

InlineEmbed inlineEmbed(const Json& embed, const Json& attrs) {
  const auto [type, value] = extractEmbedTypeAndValue(embed);
  const auto stringOf = [](const Json& j, const char* key) -> QString {
    if (!j.is_object()) return {};
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
  };
  // The value may be the id itself or an object that holds it under "id".
  const QString id = value.is_string() ? QString::fromStdString(value.get<std::string>()) : stringOf(value, "id");
  InlineEmbed out;
  if (type == "mention" || type == "channel") {
    if (id.isEmpty()) return out;
    out.kind = type == "mention" ? InlineEmbed::Kind::mention : InlineEmbed::Kind::channel;
    out.id = id;
    if (out.kind == InlineEmbed::Kind::mention) {
      // A string sign in the attributes hides the value's sign even when it is not a valid one:
      // "#" in the attributes and "&" in the value end as "!".
      const auto sign = attrs.is_object() && attrs.contains("sign") && attrs["sign"].is_string()
                            ? QString::fromStdString(attrs["sign"].get<std::string>())
                            : stringOf(value, "sign");
      // A sign is one character; anything else reads as absent (a user).
      out.sign = sign == QLatin1String("@") || sign == QLatin1String("&") || sign == QLatin1String("!")
                     ? sign
                     : QStringLiteral("!");
    }
    return out;
  }
  if (type == "emoji") {
    out.kind = InlineEmbed::Kind::emoji;
    // The kind stays emoji even if no name is found; the name is then empty.
    out.emoji = value.is_string() ? QString::fromStdString(value.get<std::string>()) : stringOf(value, "emoji");
  }
  return out;
}

}  // namespace korvella::im::items
