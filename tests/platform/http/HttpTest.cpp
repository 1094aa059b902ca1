// The HTTPS requests: what is refused before any request, and the limit on the reply.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/http/Http.h"

namespace {

class Requests : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = http::SetTransport([this](const std::string& address, std::size_t) {
      asked_.push_back(address);
      return reply_;
    });
  }
  void TearDown() override { http::SetTransport(previous_); }

  http::Reply reply_{true, 200, "10.0.12\r\n15-MAR-2017", ""};
  std::vector<std::string> asked_;
  http::Transport previous_;
};

struct AddressCase {
  const char* name;
  const char* address;
  bool https;
};
void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

class AddressCheck : public Requests, public testing::WithParamInterface<AddressCase> {};

TEST_P(AddressCheck, OnlyHttpsAddressesWithAHostAreAsked) {
  const AddressCase& c = GetParam();
  EXPECT_EQ(http::IsHttpsAddress(c.address), c.https);
  const http::Reply reply = http::Get(c.address);
  EXPECT_EQ(reply.success, c.https);
  EXPECT_EQ(asked_.size(), c.https ? 1u : 0u) << "a refused address makes no request";
  if (!c.https) {
    EXPECT_FALSE(reply.error.empty());
  }
}

const AddressCase kAddresses[] = {
    {"https", "https://versions.example.org/version", true},
    {"upper-case scheme", "HTTPS://versions.example.org/version", true},
    {"plain http", "http://versions.example.org/version", false},
    {"ftp", "ftp://versions.example.org/version", false},
    {"local file", "file:///etc/passwd", false},
    {"scheme without host", "https://", false},
    {"empty host", "https:///version", false},
    {"empty", "", false},
};
INSTANTIATE_TEST_SUITE_P(Http, AddressCheck, testing::ValuesIn(kAddresses));

TEST_F(Requests, AReplyWithinTheLimitComesBackWhole) {
  const http::Reply reply = http::Get("https://versions.example.org/version", 64);
  ASSERT_TRUE(reply.success);
  EXPECT_EQ(reply.text, "10.0.12\r\n15-MAR-2017");
}

TEST_F(Requests, AReplyLongerThanTheLimitIsRefusedWhole) {
  reply_.text = std::string(65, 'x');
  const http::Reply reply = http::Get("https://versions.example.org/version", 64);
  EXPECT_FALSE(reply.success);
  EXPECT_TRUE(reply.text.empty());
  EXPECT_FALSE(reply.error.empty());
}

TEST_F(Requests, AFailedRequestCarriesNoText) {
  reply_ = {false, 404, "<html>not found</html>", "The server answered with status 404."};
  const http::Reply reply = http::Get("https://versions.example.org/version");
  EXPECT_FALSE(reply.success);
  EXPECT_TRUE(reply.text.empty());
  EXPECT_EQ(reply.status, 404);
}

}  // namespace
