// Checks request signatures the way the service does, with a second
// implementation: Debian's python3-xxhash and urllib over the documented
// formula, run in a separate /usr/bin/python3 process.
#pragma once

#include <QtCore/QString>

#include <vector>

#include "tools/fake_service/fake_service.h"

namespace korvella::fake {

struct SignatureInput {
  QString appKey;
  QString authorization;
  QString nonce;
  QString body;
  QString timestamp;
  QString secret;
  QString url;  // path, then '?' and the encoded query
};

// One digest per input, in order. Throws std::runtime_error when python fails.
std::vector<QString> referenceSignatures(const std::vector<SignatureInput>& inputs);

class SignatureCheck {
 public:
  SignatureCheck(QString appKey, QString secret);

  // What the service reconstructs from a received request.
  SignatureInput inputOf(const Request& request) const;
  // Empty when every request carries the right "x-appkey" and "x-signature";
  // otherwise a description of the first one that does not.
  QString verify(const std::vector<Request>& requests) const;

 private:
  QString appKey_;
  QString secret_;
};

}  // namespace korvella::fake
