#pragma once
// Requests over HTTPS for the program's few network needs (the new-version check): one GET of
// an https address, whose status and reply text come back. Addresses of any other scheme are
// refused without a request; a reply longer than the caller's limit is refused whole; nothing
// received is run or stored. Tests replace the network with a scripted transport.

#include <cstddef>
#include <functional>
#include <string>

namespace http {

struct Reply {
  bool success = false;  // an HTTP status 200 with a reply within the limit
  int status = 0;        // the HTTP status (0 when no answer came)
  std::string text;      // the reply (empty unless success)
  std::string error;     // why it failed, for the user
};

inline constexpr std::size_t kDefaultReplyLimit = 4096;  // [bytes]
inline constexpr int kRequestTimeout = 15000;            // [ms]

// True for "https://host..." (scheme without regard to case) with a host.
bool IsHttpsAddress(const std::string& address);

// Asks the address and waits for the answer (the program's events go on meanwhile).
Reply Get(const std::string& address, std::size_t maxLength = kDefaultReplyLimit);

// What performs the requests that Get lets through; returns the previous one. An empty
// transport restores the network.
using Transport = std::function<Reply(const std::string& address, std::size_t maxLength)>;
Transport SetTransport(Transport transport);

// Whether this build can reach the network at all.
bool NetworkAvailable();

// The network's transport (NetworkTransport.cpp, or the stand-in of a build without it).
Reply NetworkGet(const std::string& address, std::size_t maxLength);

}  // namespace http
