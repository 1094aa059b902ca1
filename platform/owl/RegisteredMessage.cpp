/*
 * Keeps one message object per name in a static map, so everyone asking for that name shares its
 * signal.
 */
#include "platform/owl/RegisteredMessage.h"

#include <map>
#include <memory>

TRegisteredMessage& RegisterWindowMessage(const std::string& name) {
  static std::map<std::string, std::unique_ptr<TRegisteredMessage>> messages;
  std::unique_ptr<TRegisteredMessage>& message = messages[name];
  if (!message) message = std::make_unique<TRegisteredMessage>(name);
  return *message;
}
