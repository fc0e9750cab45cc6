/*
 * Recomputes request signatures outside the C++ code and compares them with what the client sent.
 * verify turns each received request into the fields of the formula with inputOf, has
 * referenceSignatures digest the whole batch in one Python process, and compares the results by
 * index. The inputs travel to the script as a JSON array on standard input, and the digests come
 * back as one on standard output.
 */
#include "tools/fake_service/signature_check.h"

#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <stdexcept>

namespace korvella::fake {

namespace {

// Written from the formula, not from the client's code.
constexpr const char* kReferenceScript = R"py(
import json, sys, urllib.parse, xxhash
out = []
for item in json.load(sys.stdin):
    text = ("AppKey=" + item["appKey"] + "&Authorization=" + item["authorization"] + "&Nonce=" + item["nonce"] +
            "&RequestBody=" + item["body"] + "&Timestamp=" + item["timestamp"] + "&Secret=" + item["secret"] +
            "&url=" + item["url"])
    encoded = urllib.parse.quote(text, safe="-_.!~*'()")
    out.append(format(xxhash.xxh3_64_intdigest(encoded.encode("ascii"), seed=0), "x"))
json.dump(out, sys.stdout)
)py";

}  // namespace

// The digests are lowercase hex without leading zeros, so one can be shorter than 16 characters.
// An empty list still starts Python and gives an empty result.
std::vector<QString> referenceSignatures(const std::vector<SignatureInput>& inputs) {
  Json list = Json::array();
  for (const auto& in : inputs) {
    list.push_back(Json{{"appKey", in.appKey.toStdString()},
                        {"authorization", in.authorization.toStdString()},
                        {"nonce", in.nonce.toStdString()},
                        {"body", in.body.toStdString()},
                        {"timestamp", in.timestamp.toStdString()},
                        {"secret", in.secret.toStdString()},
                        {"url", in.url.toStdString()}});
  }
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kReferenceScript)});
  if (!python.waitForStarted(10000)) throw std::runtime_error("cannot start /usr/bin/python3");
  python.write(QByteArray::fromStdString(list.dump()));
  // The script reads standard input to its end, so without this it would keep waiting until the 30
  // second limit.
  python.closeWriteChannel();
  if (!python.waitForFinished(30000) || python.exitCode() != 0)
    throw std::runtime_error("reference signature script failed: " + python.readAllStandardError().toStdString());
  const QByteArray output = python.readAllStandardOutput();
  const Json digests = Json::parse(output.begin(), output.end());
  std::vector<QString> out;
  for (const auto& d : digests) out.push_back(QString::fromStdString(d.get<std::string>()));
  return out;
}

SignatureCheck::SignatureCheck(QString appKey, QString secret) : appKey_(std::move(appKey)), secret_(std::move(secret)) {}

// Uses the app key and secret this object was built with, not what the request claims. The path is
// percent-encoded with its slashes kept, so "/v1/a b" becomes "/v1/a%20b"; the '?' is added only
// when there is a query.
SignatureInput SignatureCheck::inputOf(const Request& request) const {
  QString url = QString::fromLatin1(QUrl::toPercentEncoding(request.path, "/"));
  if (!request.query.isEmpty()) {
    QUrlQuery query;
    for (const auto& [k, v] : request.query) query.addQueryItem(k, v);
    url += '?' + query.query(QUrl::FullyEncoded);
  }
  return SignatureInput{appKey_,
                        QString::fromUtf8(request.header("authorization")),
                        QString::fromUtf8(request.header("x-nonce")),
                        QString::fromUtf8(request.body),
                        QString::fromUtf8(request.header("x-request-time")),
                        secret_,
                        url};
}

QString SignatureCheck::verify(const std::vector<Request>& requests) const {
  std::vector<SignatureInput> inputs;
  for (const auto& r : requests) inputs.push_back(inputOf(r));
  const auto expected = referenceSignatures(inputs);
  for (size_t i = 0; i < requests.size(); ++i) {
    const auto& r = requests[i];
    const QString what = r.method + ' ' + inputs[i].url;
    // The key header needs its own check: the digest is made from appKey_, so a wrong header would
    // not show in it.
    if (QString::fromUtf8(r.header("x-appkey")) != appKey_) return what + ": wrong or missing x-appkey";
    const QString got = QString::fromUtf8(r.header("x-signature"));
    if (got != expected[i]) return what + ": x-signature " + got + ", expected " + expected[i];
  }
  return {};
}

}  // namespace korvella::fake
