#include "platform/http/Http.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace http {
namespace {

Transport& CurrentTransport() {
  static Transport transport;
  return transport;
}

}  // namespace

bool IsHttpsAddress(const std::string& address) {
  constexpr std::string_view kScheme = "https://";
  if (address.size() <= kScheme.size()) return false;
  const bool schemeMatches = std::equal(kScheme.begin(), kScheme.end(), address.begin(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
  const char first = address[kScheme.size()];
  return schemeMatches && first != '/' && first != ':' && !std::isspace(static_cast<unsigned char>(first));
}

Reply Get(const std::string& address, std::size_t maxLength) {
  if (!IsHttpsAddress(address)) {
    Reply refused;
    refused.error = "Only https addresses are asked: \"" + address + "\"";
    return refused;
  }
  Reply reply = CurrentTransport() ? CurrentTransport()(address, maxLength) : NetworkGet(address, maxLength);
  if (reply.success && reply.text.size() > maxLength) {
    reply.success = false;
    reply.text.clear();
    reply.error = "The reply is longer than expected.";
  }
  if (!reply.success) reply.text.clear();
  return reply;
}

Transport SetTransport(Transport transport) { return std::exchange(CurrentTransport(), std::move(transport)); }

}  // namespace http
