/*
 * Serves a fixed list of emoji names and the address of each one's picture from a single object,
 * built on the first call of instance(). The constructor fills two parallel lists, so the index
 * that indexOf finds among the names also picks the address. A name outside the list still gets an
 * address of the same form, put together on each call.
 */
#include "app/inlines/emojis.h"

#include <algorithm>

namespace korvella::inlines {

namespace {
// The order here becomes the order of allList(); the tests pin the count and the first, third and
// last entries.
constexpr const char* kNames[] = {
    "ok",          "thumbs_up",     "hand_ok",      "muscle",    "heart_hand", "applause",    "fist_bump",
    "plus_one",    "get",           "blush",        "laugh",     "smile",      "support",     "whimper",
    "obsessed",    "show_off",      "adoration",    "tongue",    "terror",     "dog_safe",    "sob",
    "frantic",     "toasted",       "awkward",      "angry",     "knock",      "apathy",      "lol",
    "disbelief",   "kiss",          "scrunch",      "dizzy",     "sleep",      "strive",      "question",
    "party",       "shocked",       "sweat",        "facepalm",  "hug",        "thanks",      "done",
    "see_no_evil", "speak_no_evil", "hear_no_evil", "handshake", "fist_greet", "disapproval", "thumbs_down",
    "cheers",      "watermelon",    "rose",         "heart",     "confetti",   "clown",       "monster",
    "pin",         "lightbulb",     "flame",        "rainbow",   "poop",       "sun",         "moon",
    "check_mark",  "cross_mark",    "100",          "eyes",      "yes",        "no",          "number_1",
    "number_2",    "number_3",      "number_4",     "option_A",  "option_B",   "option_C",    "option_D"};
}  // namespace

const Emojis& Emojis::instance() {
  static const Emojis emojis;
  return emojis;
}

Emojis::Emojis() {
  for (const char* name : kNames) {
    names_.append(QString::fromLatin1(name));
    // Appended in step with names_, since getAssetUrl reads urls_ at an index found in names_.
    urls_.append(QStringLiteral("qrc:/korvella/") + getAssetPath(names_.back()));
  }
}

qsizetype Emojis::indexOf(QStringView name) const {
  // A plain scan: most names differ in length, which settles them at once.
  for (qsizetype i = 0; i < names_.size(); ++i)
    if (names_[i].size() == name.size() && names_[i] == name) return i;
  return -1;
}

bool Emojis::containName(QStringView name) const { return indexOf(name) >= 0; }

QString Emojis::getAssetPath(const QString& name) {
  return QStringLiteral("assets/images/emoji/") + name + QStringLiteral(".png");
}

QString Emojis::getAssetUrl(const QString& name) {
  // The set's own addresses are made once: rich text asks for them for every emoji it draws.
  const Emojis& set = instance();
  if (const qsizetype i = set.indexOf(name); i >= 0) return set.urls_[i];
  return QStringLiteral("qrc:/korvella/") + getAssetPath(name);
}

int Emojis::decodeWidth(double size, double devicePixelRatio, double decodeSize) {
  // Both casts cut towards zero, the logical width first: 10.9 at a ratio of 2 gives 10 * 2 = 20,
  // not 21. A decodeSize of zero or less falls back to size.
  const int logical = static_cast<int>(decodeSize > 0 ? decodeSize : size);
  return static_cast<int>(logical * devicePixelRatio);
}

}  // namespace korvella::inlines
