#include <gtest/gtest.h>

#include "business_layer/src/storage/sigv4.h"

namespace korvella::bl {
namespace {

constexpr const char* kEmptyHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

struct Vector {
  const char* name;
  SigV4Request request;
  SigV4Credentials credentials;
  QByteArray amzDate;
  SigV4Scope scope;
  QByteArray signedHeaders;
  QByteArray signature;
};

// The published examples: the signature test suite (service "service") and
// the object-storage GET Object example of the single-chunk documentation.
std::vector<Vector> vectors() {
  const SigV4Credentials suite{"AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", {}};
  const SigV4Scope suiteScope{"20150830", "us-east-1", "service"};
  const SigV4Pairs suiteHeaders{{"Host", "example.amazonaws.com"}, {"X-Amz-Date", "20150830T123600Z"}};
  return {
      {"get-vanilla",
       {"GET", "/", {}, suiteHeaders, kEmptyHash},
       suite,
       "20150830T123600Z",
       suiteScope,
       "host;x-amz-date",
       "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31"},
      {"post-vanilla",
       {"POST", "/", {}, suiteHeaders, kEmptyHash},
       suite,
       "20150830T123600Z",
       suiteScope,
       "host;x-amz-date",
       "5da7c1a2acd57cee7505fc6676e4e544621c30862966e37dddb68e92efbe5d6b"},
      {"get-vanilla-query-order-key-case",
       {"GET", "/", {{"Param2", "value2"}, {"Param1", "value1"}}, suiteHeaders, kEmptyHash},
       suite,
       "20150830T123600Z",
       suiteScope,
       "host;x-amz-date",
       "b97d918cfa904a5beff61c982a1b6f458b799221646efd99d3219ec94cdf2500"},
      {"s3-get-object",
       {"GET",
        "/test.txt",
        {},
        {{"Host", "examplebucket.s3.amazonaws.com"},
         {"Range", "bytes=0-9"},
         {"x-amz-content-sha256", kEmptyHash},
         {"x-amz-date", "20130524T000000Z"}},
        kEmptyHash},
       {"AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", {}},
       "20130524T000000Z",
       {"20130524", "us-east-1", "s3"},
       "host;range;x-amz-content-sha256;x-amz-date",
       "f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41"},
  };
}

TEST(SigV4, PublishedVectorsGiveTheirSignatures) {
  for (const Vector& v : vectors()) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(sigv4::signedHeaders(v.request), v.signedHeaders);
    EXPECT_EQ(sigv4::signature(v.request, v.credentials, v.amzDate, v.scope), v.signature);
    EXPECT_EQ(sigv4::authorization(v.request, v.credentials, v.amzDate, v.scope),
              "AWS4-HMAC-SHA256 Credential=" + v.credentials.accessKeyId + "/" + v.scope.text() +
                  ", SignedHeaders=" + v.signedHeaders + ", Signature=" + v.signature);
  }
}

TEST(SigV4, GetVanillaIntermediateForms) {
  const Vector v = vectors().front();
  EXPECT_EQ(sigv4::canonicalRequest(v.request),
            QByteArray("GET\n/\n\nhost:example.amazonaws.com\nx-amz-date:20150830T123600Z\n\nhost;x-amz-date\n") +
                kEmptyHash);
  EXPECT_EQ(sigv4::stringToSign(v.request, v.amzDate, v.scope),
            "AWS4-HMAC-SHA256\n20150830T123600Z\n20150830/us-east-1/service/aws4_request\n"
            "bb579772317eb040ac9ed261061d46c1f17a8133879d6129b6e1c25292927e63");
}

TEST(SigV4, SigningKeyDerivationExample) {
  EXPECT_EQ(sigv4::signingKey("wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", {"20120215", "us-east-1", "iam"}).toHex(),
            "f4780e2d9f65fa895f9c67b32ce1baf0b0d8a43505a000a1a9e090d414db404d");
}

TEST(SigV4, HeaderValuesAreFoldedAndUriEncodingKeepsOnlyUnreserved) {
  SigV4Request r{"PUT", "/a", {}, {{"X-Multi", "  a   b  "}, {"x-multi", "c"}, {"Host", "h"}}, "x"};
  EXPECT_TRUE(sigv4::canonicalRequest(r).contains("\nx-multi:a b,c\n"));
  EXPECT_EQ(sigv4::uriEncode("attachments/a b+ü~.png", true), "attachments/a%20b%2B%C3%BC~.png");
  EXPECT_EQ(sigv4::uriEncode("a/b", false), "a%2Fb");
}

}  // namespace
}  // namespace korvella::bl
