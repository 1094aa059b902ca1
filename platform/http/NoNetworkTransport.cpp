// A build without Qt's network module: no request leaves the program.

#include "platform/http/Http.h"

namespace http {

bool NetworkAvailable() { return false; }

Reply NetworkGet(const std::string&, std::size_t) {
  Reply reply;
  reply.error = "This build of the program has no network access.";
  return reply;
}

}  // namespace http
