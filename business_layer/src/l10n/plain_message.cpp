/*
 * Renders a message pattern by recursive descent: reading text leads to an argument, an argument
 * may open a list of cases, and the chosen case is read as text again. These steps move one shared
 * cursor, at_, and append to one shared buffer, out_. A pass with write off moves the cursor and
 * checks the syntax but appends nothing. A construct outside the supported subset sets failed_,
 * and the caller then gets nullopt rather than partial text.
 */
#include "business_layer/src/l10n/plain_message.h"

#include <vector>

namespace korvella::l10n::detail {

namespace {

// These are the code points of Unicode's Pattern_White_Space, so a no-break space is not skipped.
bool isPatternWhiteSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0x200e || c == 0x200f || c == 0x2028 || c == 0x2029;
}
bool isWordChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// A recursive descent over the pattern. Each sub-message is read once to find its
// end and once more, when chosen, to write it; `fail` stops everything at the first
// construct left to ICU.
class PlainFormatter {
 public:
  // Only views are kept, so the pattern, names and values must outlive the formatter. The cursor
  // and buffer are never reset, so one object serves one run().
  PlainFormatter(QStringView pattern, std::span<const char16_t* const> names, std::span<const MessageArg> values)
      : p_(pattern), names_(names), values_(values) {}

  std::optional<QString> run() {
    message(Context{}, true);
    if (failed_ || at_ < p_.size()) return std::nullopt;
    return out_;
  }

 private:
  struct Context {
    int depth = 0;
    bool directlyInPlural = false;  // "#" stands for the number here
    bool underPlural = false;       // "#" in a deeper select: left to ICU
    // Points into a local of the choice() call that built this context, so it is valid only during
    // that call. Null outside a plural, or when the number has no plain digits.
    const QString* number = nullptr;
  };

  bool fail() {
    failed_ = true;
    return false;
  }
  bool atEnd() const { return at_ >= p_.size(); }
  // Yields 0 past the end, which equals no syntax character, so callers can look ahead without a
  // bounds check.
  char16_t peek(qsizetype ahead = 0) const { return at_ + ahead < p_.size() ? p_[at_ + ahead].unicode() : 0; }
  void skipSpace() {
    while (!atEnd() && isPatternWhiteSpace(peek())) ++at_;
  }
  QStringView word() {
    const qsizetype from = at_;
    while (!atEnd() && isWordChar(peek())) ++at_;
    return p_.sliced(from, at_ - from);
  }
  // 999 gives "999"; 1000 and -1 give nullopt, since grouping and minus signs depend on the
  // language.
  static std::optional<QString> digits(qint64 v) {
    if (v < 0 || v > 999) return std::nullopt;
    return QString::number(v);
  }

  // Text and arguments up to the closing brace of a sub-message (depth > 0) or the end.
  bool message(const Context& context, bool write) {
    while (!failed_) {
      // Running out of text is the normal end at depth 0, but means an unclosed brace inside a
      // sub-message.
      if (atEnd()) return context.depth == 0 || fail();
      const char16_t c = peek();
      if (c == u'\'') {
        // A doubled apostrophe writes one, and a single one before ordinary text, as in "don't",
        // stands for itself.
        const char16_t next = peek(1);
        if (next == u'\'') {
          at_ += 2;
        } else if (next == u'{' || next == u'}' || next == u'#' || next == u'|') {
          return fail();  // a quoted part
        } else {
          ++at_;
        }
        if (write) out_ += QLatin1Char('\'');
      } else if (c == u'{') {
        ++at_;
        if (!argument(context, write)) return false;
      } else if (c == u'}') {
        if (context.depth == 0) return fail();
        ++at_;
        return true;
      } else if (c == u'#' && (context.directlyInPlural || context.underPlural)) {
        if (!context.directlyInPlural) return fail();
        ++at_;
        if (write) {
          // Checked only while writing, so a plural of 1000 still formats if the chosen case has
          // no "#".
          if (context.number == nullptr) return fail();
          out_ += *context.number;
        }
      } else {
        ++at_;
        if (write) out_ += QChar(c);
      }
    }
    return false;
  }

  const MessageArg* value(QStringView name) const {
    // The first matching name wins, and surplus names or values are ignored.
    for (size_t i = 0; i < names_.size() && i < values_.size(); ++i)
      if (name == QStringView(names_[i])) return &values_[i];
    return nullptr;
  }

  bool argument(const Context& context, bool write) {
    skipSpace();
    const QStringView name = word();
    if (name.isEmpty() || (name[0] >= u'0' && name[0] <= u'9')) return fail();
    const MessageArg* arg = value(name);
    if (arg == nullptr) return fail();
    skipSpace();
    const auto* number = std::get_if<qint64>(arg);
    if (peek() == u'}') {
      ++at_;
      if (!write) return true;
      if (number == nullptr) {
        out_ += std::get<QString>(*arg);
        return true;
      }
      const auto text = digits(*number);
      if (!text) return fail();
      out_ += *text;
      return true;
    }
    if (peek() != u',') return fail();
    ++at_;
    skipSpace();
    const QStringView type = word();
    skipSpace();
    if (type == u"number") {
      if (peek() != u'}' || number == nullptr) return fail();
      ++at_;
      if (!write) return true;
      const auto text = digits(*number);
      if (!text) return fail();
      out_ += *text;
      return true;
    }
    const bool plural = type == u"plural";
    if ((!plural && type != u"select") || peek() != u',') return fail();
    // A plural needs an integer and a select needs a string; choice() relies on this when it calls
    // std::get.
    if (plural ? number == nullptr : !std::holds_alternative<QString>(*arg)) return fail();
    ++at_;
    return choice(context, write, plural, *arg);
  }

  // The cases of a select or plural argument; writes the chosen one.
  bool choice(const Context& context, bool write, bool plural, const MessageArg& arg) {
    Context inner;
    inner.depth = context.depth + 1;
    inner.directlyInPlural = plural;
    // Passed down through further nesting, so "#" inside a select inside a plural is still noticed
    // and refused.
    inner.underPlural = context.underPlural || context.directlyInPlural;
    std::optional<QString> numberText;
    if (plural) {
      numberText = digits(std::get<qint64>(arg));
      if (numberText) inner.number = &*numberText;
    }
    qsizetype chosen = -1, other = -1;
    while (!failed_) {
      skipSpace();
      if (peek() == u'}') {
        ++at_;
        break;
      }
      bool matches = false, isOther = false;
      if (plural && peek() == u'=') {
        ++at_;
        const QStringView explicitValue = word();
        bool ok = false;
        const qint64 n = explicitValue.toLongLong(&ok);
        if (!ok || explicitValue.isEmpty() || explicitValue[0] < u'0' || explicitValue[0] > u'9') return fail();
        matches = n == std::get<qint64>(arg);
      } else {
        const QStringView key = word();
        if (key.isEmpty()) return fail();
        isOther = key == u"other";
        if (plural && !isOther) return fail();  // a keyword needs the language's plural rules
        matches = !plural && !isOther && key == std::get<QString>(arg);
      }
      skipSpace();
      if (peek() != u'{') return fail();
      ++at_;
      const qsizetype start = at_;
      if (!message(inner, false)) return false;
      // Of duplicate cases the first counts. The loop goes on after a match, because the remaining
      // cases must be checked and the end found.
      if (matches && chosen < 0) chosen = start;
      if (isOther && other < 0) other = start;
    }
    if (failed_ || other < 0) return fail();
    if (!write) return true;
    // The cursor goes back to the chosen case, then on past the whole list. With 5, "=1{one file}
    // other{# files}" leaves chosen at -1, so the "other" text is reread and gives "5 files".
    const qsizetype end = at_;
    at_ = chosen >= 0 ? chosen : other;
    if (!message(inner, true)) return false;
    at_ = end;
    return true;
  }

  QStringView p_;
  std::span<const char16_t* const> names_;
  std::span<const MessageArg> values_;
  qsizetype at_ = 0;
  bool failed_ = false;
  QString out_;
};

}  // namespace

std::optional<QString> formatPlainMessage(QStringView pattern, std::span<const char16_t* const> names,
                                          std::span<const MessageArg> values) {
  return PlainFormatter(pattern, names, values).run();
}

}  // namespace korvella::l10n::detail
