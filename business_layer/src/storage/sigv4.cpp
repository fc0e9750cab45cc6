/*
 * Derives the Authorization header value for a request in stages, each a function of its arguments
 * with no state kept between calls. The request is brought to its canonical text, the hash of that
 * text goes into the string to sign, and a key derived from the secret and the scope signs it. The
 * header lines and the list of signed names come from the same sorted map, so their names and
 * order agree. The caller passes the time and the scope separately and must keep both on the same
 * UTC day.
 */
#include "business_layer/src/storage/sigv4.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace korvella::bl::sigv4 {

namespace {

// Explicit ranges keep the result independent of the locale, and bytes of multi-byte UTF-8
// characters fall outside them.
bool unreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

// Trims and folds runs of spaces into one, as the canonical form requires.
QByteArray foldSpaces(const QByteArray& value) {
  QByteArray out;
  bool space = false;
  for (char c : value.trimmed()) {
    if (c == ' ' || c == '\t') {
      space = true;
      continue;
    }
    // A run is written only once a later character follows it, so "a \t b" becomes "a b".
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

std::map<QByteArray, QByteArray> canonicalHeaderMap(const SigV4Request& request) {
  std::map<QByteArray, QByteArray> headers;
  for (const auto& [name, value] : request.headers) {
    // Names that differ only in case share one slot: "X-A: 1" and "x-a: 2" give "1,2" under "x-a",
    // in request order.
    QByteArray& slot = headers[name.toLower().trimmed()];
    slot = slot.isEmpty() ? foldSpaces(value) : slot + "," + foldSpaces(value);
  }
  return headers;
}

}  // namespace

QByteArray uriEncode(QByteArrayView text, bool keepSlash) {
  static const char* hex = "0123456789ABCDEF";
  QByteArray out;
  out.reserve(text.size());
  for (char c : text) {
    if (unreserved(c) || (keepSlash && c == '/')) {
      out += c;
    } else {
      // Where char is signed, a byte such as 0xC3 would be negative and index before the table; as
      // unsigned it gives "%C3".
      const auto b = static_cast<unsigned char>(c);
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 0xF];
    }
  }
  return out;
}

QByteArray sha256Hex(QByteArrayView data) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(data.data()), size_t(data.size()), digest);
  return QByteArray(reinterpret_cast<const char*>(digest), SHA256_DIGEST_LENGTH).toHex();
}

QByteArray hmacSha256(QByteArrayView key, QByteArrayView data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
            size_t(data.size()), out, &length))
    throw std::runtime_error("HMAC-SHA256 failed");
  return QByteArray(reinterpret_cast<const char*>(out), int(length));
}

QByteArray amzDate(const QDateTime& utc) { return utc.toUTC().toString("yyyyMMdd'T'HHmmss'Z'").toLatin1(); }

QByteArray signedHeaders(const SigV4Request& request) {
  QByteArrayList names;
  for (const auto& [name, value] : canonicalHeaderMap(request)) names << name;
  return names.join(';');
}

QByteArray canonicalRequest(const SigV4Request& request) {
  std::vector<std::pair<QByteArray, QByteArray>> query;
  // Names and values are encoded before sorting because the canonical order is that of the encoded
  // bytes; equal names are then ordered by value.
  for (const auto& [k, v] : request.query) query.emplace_back(uriEncode(k, false), uriEncode(v, false));
  std::sort(query.begin(), query.end());
  QByteArrayList queryParts;
  for (const auto& [k, v] : query) queryParts << k + "=" + v;
  QByteArray headers;
  for (const auto& [name, value] : canonicalHeaderMap(request)) headers += name + ":" + value + "\n";
  // Each header line already ends in a newline, so the one added after them makes the blank line
  // that closes the header block.
  return request.method + "\n" + (request.path.isEmpty() ? QByteArray("/") : request.path) + "\n" +
         queryParts.join('&') + "\n" + headers + "\n" + signedHeaders(request) + "\n" + request.payloadHash;
}

QByteArray stringToSign(const SigV4Request& request, QByteArrayView amzDate, const SigV4Scope& scope) {
  return "AWS4-HMAC-SHA256\n" + amzDate.toByteArray() + "\n" + scope.text() + "\n" +
         sha256Hex(canonicalRequest(request));
}

QByteArray signingKey(QByteArrayView secret, const SigV4Scope& scope) {
  // Each raw digest keys the next step, which binds the result to one date, region and service.
  // Hex appears only in the final signature.
  QByteArray key = hmacSha256("AWS4" + secret.toByteArray(), scope.date);
  key = hmacSha256(key, scope.region);
  key = hmacSha256(key, scope.service);
  return hmacSha256(key, "aws4_request");
}

QByteArray signature(const SigV4Request& request, const SigV4Credentials& credentials, QByteArrayView amzDate,
                     const SigV4Scope& scope) {
  return hmacSha256(signingKey(credentials.secretAccessKey, scope), stringToSign(request, amzDate, scope)).toHex();
}

QByteArray authorization(const SigV4Request& request, const SigV4Credentials& credentials, QByteArrayView amzDate,
                         const SigV4Scope& scope) {
  return "AWS4-HMAC-SHA256 Credential=" + credentials.accessKeyId + "/" + scope.text() +
         ", SignedHeaders=" + signedHeaders(request) + ", Signature=" + signature(request, credentials, amzDate, scope);
}

}  // namespace korvella::bl::sigv4
