/*
 * Turns text, names, times and counts into the forms used for display, search and sorting. Nearly
 * everything here is a stateless function; the shared state is the one Pinyin object, which keeps
 * the spelling of each non-ASCII character it has met. pinyinForm, the sort key and the alphabet
 * tag all go through its form(), which cuts a text into pieces, asks spelling() for the non-ASCII
 * ones and writes the result in one go. A mutex covers the kept spellings and the transliterator,
 * which is built on first need.
 */
#include "business_layer/src/utils/text_utils.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <QtCore/QTextBoundaryFinder>
#include <QtCore/QVarLengthArray>

#include <unicode/translit.h>
#include <unicode/uscript.h>
#include <unicode/utypes.h>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

bool isNotBlank(const std::optional<QString>& text) { return text && !text->isEmpty(); }

const QRegularExpression& urlPattern() {
  static const QRegularExpression p(QStringLiteral(
      "(http|mp)s?:\\/\\/[a-zA-Z\\d@:._+~#=-]{1,256}\\.[a-z\\d]{2,18}\\b([-a-zA-Z\\d!@:_+.~#?&\\/=%,${}]*)"));
  return p;
}

bool isUrl(const QString& text) { return urlPattern().match(text).hasMatch(); }

// Only letter case is ignored; the characters must still stand together and in order. An empty
// `other` is found in every text.
bool fuzzyContains(const QString& text, const QString& other) { return text.toLower().contains(other.toLower()); }

bool isSelf(const std::string& userId) { return userId == loggedInUserId(); }

QString ellipse(const QString& text) {
  // Boundaries are counted in grapheme clusters, so the cut cannot split a surrogate pair or part
  // a letter from its combining marks.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int clusters = 0;
  qsizetype cut = -1;
  while (finder.toNextBoundary() != -1) {
    ++clusters;
    // The cut is noted at the tenth cluster but used only once an eleventh turns up: a text of
    // exactly ten comes back whole, and a long text is not scanned further.
    if (clusters == 10) cut = finder.position();
    if (clusters > 10) return text.left(cut) + QLatin1String("...");
  }
  return text;
}

QStringList splitWhitespace(const QString& text) {
  static const QRegularExpression ws(QStringLiteral("\\s+"));
  // Empty parts are kept, so " a b" gives "", "a" and "b".
  return text.split(ws);
}

QString removeLinkBreaking(const QString& text, const QString& replaceWith) {
  // A whole run counts as one break: "\r\n" or several empty lines become a single `replaceWith`.
  static const QRegularExpression breaks(QStringLiteral("[\\n\\r]+"));
  QString out = text;
  return out.replace(breaks, replaceWith);
}

// The parameters are taken by value because the coroutine outlives the call: its frame must own
// the text and the pattern while a replacer is awaited.
QCoro::Task<QString> replaceAllMappedAsync(QString text, QRegularExpression pattern, AsyncReplacer replace) {
  QString out;
  qsizetype last = 0;
  auto it = pattern.globalMatch(text);
  while (it.hasNext()) {
    const auto match = it.next();
    // First the untouched text since the previous match, then the replacement. For "a1b2" with
    // digits matched, the steps add "a", the answer for "1", "b" and the answer for "2"; the tail
    // after the loop is empty.
    out += QStringView(text).mid(last, match.capturedStart() - last);
    out += co_await replace(match);
    last = match.capturedEnd();
  }
  out += QStringView(text).mid(last);
  co_return out;
}

MentionSign MentionSign::fromString(const QString& text) { return {text.left(1), text.mid(1)}; }
MentionSign MentionSign::fromFullString(const QString& text) {
  // Below four characters there is no room for an id, and the length size - 4 would be negative.
  // For "@{!u1}" the sign is the character at index 2 and the id the 6 - 4 = 2 characters from
  // index 3, "u1".
  if (text.size() < 4) return {text.mid(2, 1), {}};
  return {text.mid(2, 1), text.mid(3, text.size() - 4)};
}
QString MentionSign::toFullString() const { return QStringLiteral("@{") + sign + id + QLatin1Char('}'); }
// Writes "@" whatever the stored sign is, so a user and a role mention with the same id give the
// same text.
QString MentionSign::toStringWithoutPrefix() const { return QStringLiteral("@{@") + id + QLatin1Char('}'); }
QString MentionSign::toString() const { return sign + id; }
bool MentionSign::isUser() const { return sign == QLatin1String("!") || sign == QLatin1String("@"); }
bool MentionSign::isRole() const { return sign == QLatin1String("&"); }

QString MentionChannel::toFullString() const { return QStringLiteral("${#") + channelId + QLatin1Char('}'); }

QString MentionChannelUtils::getDisplayText(const std::string& channelId, const std::string& communityId, bool global) {
  const auto channel = channelOf(channelId);
  if (channel && (global || channel->communityId == communityId)) return QString::fromStdString(channel->name);
  return l10n::tr().channelNotFound();
}

namespace {

// Han-Latin, then "ü" as "v", then Latin-ASCII, with tone marks dropped.
// One transliterator for the process; spellings are kept per character, so
// each character goes through it once.
class Pinyin {
 public:
  static Pinyin& instance() {
    static Pinyin p;
    return p;
  }

  // With `lower`, the form comes lower-cased, as QString::toLower would make
  // it: ASCII is lowered as it is copied and each spelling is kept lowered.
  QString form(const QString& text, bool lower = false) {
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    // A name of ASCII alone (most Latin names) spells itself: no lock, no spelling looked up.
    qsizetype ascii = 0;
    while (ascii < size && chars[ascii].unicode() < 0x80) ++ascii;
    if (ascii == size && !lower) return text;
    // The pieces first (runs of ASCII, spellings, the spaces between syllables), then the form written once at
    // its length: one allocation, no appends.
    struct Piece {
      // Points into the caller's text, the static space or a kept spelling; nothing is copied
      // until the end, so all three must stay in place until then.
      const QChar* data;
      qsizetype size;
      bool ascii;
    };
    static const QChar space(u' ');
    QVarLengthArray<Piece, 16> pieces;
    qsizetype length = 0;
    auto add = [&](const QChar* data, qsizetype n, bool isAscii) {
      pieces.push_back({data, n, isAscii});
      length += n;
    };
    std::unique_lock lock(mutex_, std::defer_lock);
    // Held until the function returns, since the pieces point into spellings guarded by it. ASCII
    // text that only needs lowering gets by without it.
    if (ascii < size) lock.lock();
    bool previousHan = false;
    for (qsizetype i = 0; i < size;) {
      char32_t c = chars[i].unicode();
      if (c < 0x80) {
        qsizetype end = i + 1;
        while (end < size && chars[end].unicode() < 0x80) ++end;
        add(chars + i, end - i, true);
        // ASCII between two Chinese characters ends the run, so no space is put after it: "李明"
        // gives "li ming", but "李a明" gives "liaming".
        previousHan = false;
        i = end;
        continue;
      }
      qsizetype width = 1;
      // A surrogate pair is looked up as one character; a lone surrogate stays one unit wide and
      // is spelt on its own.
      if (QChar::isHighSurrogate(c) && i + 1 < size && chars[i + 1].isLowSurrogate()) {
        c = QChar::surrogateToUcs4(chars[i], chars[i + 1]);
        width = 2;
      }
      const Spelling& spelt = spelling(c, QStringView(text).mid(i, width));
      const QString& shown = lower ? spelt.lowered : spelt.text;
      // A character whose spelling is empty adds no space either, which avoids two spaces in a
      // row.
      if (spelt.han && previousHan && !shown.isEmpty()) add(&space, 1, false);
      add(shown.constData(), shown.size(), false);
      previousHan = spelt.han;
      i += width;
    }
    // Left uninitialised because the pieces add up to exactly `length` and overwrite every
    // character.
    QString out(length, Qt::Uninitialized);
    QChar* o = out.data();
    for (const Piece& p : pieces) {
      if (p.ascii && lower) {
        for (qsizetype k = 0; k < p.size; ++k) {
          const char16_t u = p.data[k].unicode();
          o[k] = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u);
        }
      } else {
        std::copy_n(p.data, p.size, o);
      }
      o += p.size;
    }
    return out;
  }

 private:
  Pinyin() = default;

  // Made at the first character past ASCII: building it takes about 7 MiB (its rules, and the ICU data they read),
  // which a user whose names are all ASCII never needs.
  void makeTransliterator() {
    // Set before the attempt, so a failed build is logged once and not tried again for each new
    // character.
    made_ = true;
    UParseError parseError;
    UErrorCode err = U_ZERO_ERROR;
    // The order matters: NFD splits "ǚ" into "u", the diaeresis and the tone mark, the "v" rules
    // use up the diaeresis, and only then are the remaining marks removed. Removing marks first
    // would turn "lǚ" into "lu" instead of "lv".
    const icu::UnicodeString rules = icu::UnicodeString::fromUTF8(
        ":: Han-Latin ;"
        ":: NFD ;"
        "u \\u0308 > v ;"
        "U \\u0308 > V ;"
        ":: [:Mn:] Remove ;"
        ":: NFC ;"
        ":: Latin-ASCII ;");
    translit_.reset(icu::Transliterator::createFromRules("korvella-pinyin", rules, UTRANS_FORWARD, parseError, err));
    if (U_FAILURE(err) || !translit_) {
      translit_.reset();
      log::error(std::string("pinyin: the transliterator is not available: ") + u_errorName(err));
    }
  }

  struct Spelling {
    QString text;
    QString lowered;
    bool han = false;
  };

  // Where a character's spelling is kept: a slot in a page of 256 characters for the basic plane, which every
  // name's characters look up, and a map for the rest. -1 is a character not spelt yet.
  int32_t& slotOf(char32_t c) {
    if (c > 0xFFFF) return astral_.try_emplace(c, -1).first->second;
    // For U+674E the page is 0x67 and the slot in it 0x4E.
    auto& page = pages_[c >> 8];
    if (!page) {
      page = std::make_unique<std::array<int32_t, 256>>();
      // Zero is a valid index into the spellings, so a new page must be filled with -1.
      page->fill(-1);
    }
    return (*page)[c & 0xFF];
  }

  // The caller must hold the mutex. The returned reference stays good after the lookup, because
  // spellings are only appended.
  const Spelling& spelling(char32_t c, QStringView original) {
    int32_t& slot = slotOf(c);
    if (slot >= 0) return spellings_[size_t(slot)];
    // The character itself is the fallback when there is no transliterator.
    QString spelt = original.toString();
    if (!made_) makeTransliterator();
    if (translit_) {
      icu::UnicodeString s(reinterpret_cast<const UChar*>(original.utf16()), int32_t(original.size()));
      translit_->transliterate(s);
      spelt = QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length()).trimmed();
    }
    UErrorCode err = U_ZERO_ERROR;
    // Decided by the script of the original character, since its Latin spelling no longer shows
    // where spaces belong.
    const bool han = uscript_getScript(UChar32(c), &err) == USCRIPT_HAN;
    QString lowered = spelt.toLower();
    // Taken before the append, so it is the index the new entry is about to get: 0 for the first.
    slot = int32_t(spellings_.size());
    return spellings_.emplace_back(Spelling{std::move(spelt), std::move(lowered), han});
  }

  std::mutex mutex_;
  bool made_ = false;
  std::unique_ptr<icu::Transliterator> translit_;
  // Looked up per character of every name sorted: a page index and a slot, not a hash and a division.
  std::array<std::unique_ptr<std::array<int32_t, 256>>, 256> pages_;
  std::unordered_map<char32_t, int32_t> astral_;
  // A deque, because growing at the back leaves references to its elements valid; form() holds
  // pointers into earlier spellings while it adds new ones.
  std::deque<Spelling> spellings_;
};

}  // namespace

QString pinyinForm(const QString& text) { return Pinyin::instance().form(text); }

namespace {

QString sortKeyOfTrimmed(const QString& trimmed) {
  if (trimmed.isEmpty()) return QString();
  QString form = Pinyin::instance().form(trimmed, true);
  // A name whose characters all spell to nothing still gets a key to sort by.
  if (form.isEmpty()) return trimmed.toLower();
  return form;  // moved out: no shared copy to count up and down
}

}  // namespace

QString contactDisplayNameSortKey(const QString& name) {
  // Most names have no space around them: no trimmed copy to make.
  if (!name.isEmpty() && (name.front().isSpace() || name.back().isSpace())) return sortKeyOfTrimmed(name.trimmed());
  return sortKeyOfTrimmed(name);
}

QString contactAlphabetTag(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("#");
  // The first character alone decides: "李明" gives "L" and "élan" gives "E", while a digit or a
  // sign falls to "#".
  const QString form = pinyinForm(trimmed.left(1));
  if (form.isEmpty()) return QStringLiteral("#");
  const QChar letter = form[0].toUpper();
  return letter >= QLatin1Char('A') && letter <= QLatin1Char('Z') ? QString(letter) : QStringLiteral("#");
}

// Pads but does not cut: 5 gives "05" and 125 gives "125".
QString _twoDigits(int64_t n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// Minutes do not roll over into hours: 3725 seconds give "62:05".
QString formatMmSs(Duration d) {
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(d).count();
  return _twoDigits(seconds / 60) + QLatin1Char(':') + _twoDigits(seconds % 60);
}

QString formatHhMmSs(Duration d) {
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(d).count();
  const int64_t days = seconds / 86400;
  const QString hms = _twoDigits(seconds / 3600 % 24) + QLatin1Char(':') + _twoDigits(seconds / 60 % 60) +
                      QLatin1Char(':') + _twoDigits(seconds % 60);
  // Days lead only when there are some: 3661 seconds give "01:01:01" and 90061 give "1:01:01:01".
  if (days == 0) return hms;
  return QString::number(days) + QLatin1Char(':') + hms;
}

QString formatHumanFriendly(Duration d) {
  using namespace std::chrono;
  const auto& t = l10n::tr();
  // Exactly zero stands for "never" and must be caught first, or it would read as zero seconds.
  if (d.count() == 0) return t.never();
  // The largest unit that fits at least once wins and the rest is dropped: 36 hours give 1 day, 90
  // minutes give 1 hour.
  if (const auto n = duration_cast<hours>(d).count() / 24; n >= 1) return t.durationDays(QString::number(n));
  if (const auto n = duration_cast<hours>(d).count(); n >= 1) return t.durationHours(QString::number(n));
  if (const auto n = duration_cast<minutes>(d).count(); n >= 1) return t.durationMinutes(QString::number(n));
  return t.durationSeconds(QString::number(duration_cast<seconds>(d).count()));
}

QString formatNum(int64_t n) {
  const auto shortened = [](double x, QLatin1String unit) {
    QString s = QString::number(x, 'f', 1);
    // A round value loses its decimal: 2000 gives "2K", 1500 gives "1.5K". Negative counts end up
    // as "0" below.
    if (s.endsWith(QLatin1String(".0"))) s.chop(2);
    return s + unit;
  };
  if (n >= 1'000'000) return shortened(double(n) / 1'000'000, QLatin1String("M"));
  if (n >= 1'000) return shortened(double(n) / 1'000, QLatin1String("K"));
  if (n >= 0) return QString::number(n);
  return QStringLiteral("0");
}

QString showMax99(int64_t n) { return n < 100 ? QString::number(n) : QStringLiteral("99+"); }

}  // namespace korvella::bl
