#include "platform/owl/NobodyAnswers.h"

#include <utility>

namespace {

std::function<bool()>& Rule() {
  static std::function<bool()> rule;
  return rule;
}

std::function<bool()>& NoticeRule() {
  static std::function<bool()> rule;
  return rule;
}

}  // namespace

std::function<bool()> SetNobodyAnswers(std::function<bool()> when) { return std::exchange(Rule(), std::move(when)); }

bool NobodyAnswers() { return Rule() && Rule()(); }

std::function<bool()> SetNobodyReadsNotices(std::function<bool()> when) {
  return std::exchange(NoticeRule(), std::move(when));
}

bool NobodyReadsNotices() { return NobodyAnswers() || (NoticeRule() && NoticeRule()()); }
