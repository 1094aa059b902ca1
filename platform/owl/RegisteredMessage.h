#pragma once
// A message that windows register by name and send to whoever listens: one object per name
// for the whole program, whose signal carries the message's value.

#include <QObject>
#include <string>

class TRegisteredMessage : public QObject {
  Q_OBJECT

 public:
  explicit TRegisteredMessage(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  // Delivers the value to every connected receiver.
  void Send(int value) { emit Received(value); }

 signals:
  void Received(int value);

 private:
  std::string name_;
};

// The program's one message of that name, made on first use.
TRegisteredMessage& RegisterWindowMessage(const std::string& name);
