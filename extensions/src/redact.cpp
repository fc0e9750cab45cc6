#include "extensions/src/redact.h"

#include <cstring>

#include <QtCore/QRegularExpression>

namespace korvella::log {

namespace {

// key: value / key=value / "key":"value" for secret-bearing keys, including
// "Authorization: Bearer abc" where the value holds a space.
const QRegularExpression& secretPair() {
  static const QRegularExpression re(
      QStringLiteral(R"re(((?:["']?)\b(?:authorization|x-signature|signature|secret|[a-z_-]*token|[a-z_-]*password|passwd|pwd|[a-z_-]*code|captcha|private_?key|mnemonic|phone_?hash(?:es)?)\b["']?\s*[:=]\s*["']?)((?:bearer\s+)?[^"',&\s}\]]+))re"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}

// Everything after '?' in a URL, up to whitespace or a quote.
const QRegularExpression& urlQuery() {
  static const QRegularExpression re(QStringLiteral(R"re(\b([a-z][a-z0-9+.-]*://[^\s?#"'<>]*)\?[^\s#"'<>]*)re"),
                                     QRegularExpression::CaseInsensitiveOption);
  return re;
}

bool mayHoldSecret(std::string_view line) {
  // Cheap pre-check so ordinary lines skip the regular expressions; memchr
  // scans a word at a time where a loop over the characters would not.
  const char* p = line.data();
  const size_t n = line.size();
  return n != 0 && (std::memchr(p, ':', n) || std::memchr(p, '=', n) || std::memchr(p, '?', n));
}

}  // namespace

std::string redact(std::string_view line) {
  if (!mayHoldSecret(line)) return std::string(line);
  QString text = QString::fromUtf8(line.data(), qsizetype(line.size()));
  text.replace(urlQuery(), QStringLiteral("\\1?***"));
  text.replace(secretPair(), QStringLiteral("\\1***"));
  return text.toStdString();
}

}  // namespace korvella::log
