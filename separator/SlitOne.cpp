#include "separator/SlitOne.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kDefaultLimit = 50.0;  // [mm]
constexpr double kTiny = 1e-7;          // [mm]

}  // namespace

s_slit_one::s_slit_one(double left, double right, bool use)
    : rightLimit_(kDefaultLimit), leftLimit_(-kDefaultLimit) {
  SetInterval(left, right, false, kEdgeExchange);
  use_ = use;
  useAperture_ = true;
  show_ = true;
}

s_slit_one::s_slit_one(const s_slit_one& other) : s_slit_one(0.0, 0.0, false) { CopyFrom(other); }

s_slit_one& s_slit_one::operator=(const s_slit_one& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

bool s_slit_one::SetInterval(double left, double right, bool joint, int policy) {
  bool changed = false;
  if (left > right) {
    switch (policy) {
      case kEdgeExchange:
        std::swap(left, right);
        changed = true;
        break;
      case kEdgeMoveLeft:
        left = right - 1;
        changed = true;
        break;
      case kEdgeMoveRight:
        right = left + 1;
        changed = true;
        break;
      default:  // policy 1 and unknown policies keep the values
        break;
    }
  }
  if (-left == right && joint) joint_ = true;
  if (policy != kEdgeKeep) {
    if (right > rightLimit_) {
      right = rightLimit_;
      changed = true;
    }
    if (left < leftLimit_) {
      left = leftLimit_;
      changed = true;
    }
    if (-left != right) {
      joint_ = false;
      changed = true;
    }
  }
  right_ = right;
  left_ = left;
  return changed;
}

bool s_slit_one::OrderLimits(int policy, bool lowerSet) {
  if (leftLimit_ < rightLimit_) return false;
  switch (policy) {
    case kEdgeExchange:
      if (leftLimit_ > rightLimit_) {
        std::swap(leftLimit_, rightLimit_);
      } else if (lowerSet) {
        rightLimit_ = leftLimit_ + 1;
      } else {
        leftLimit_ = rightLimit_ - 1;
      }
      return true;
    case kEdgeMoveLeft:
      leftLimit_ = rightLimit_ - 1;
      return true;
    case kEdgeMoveRight:
      rightLimit_ = leftLimit_ + 1;
      return true;
    default:
      return false;
  }
}

bool s_slit_one::SetLowerLimit(double value, int policy) {
  leftLimit_ = value;
  bool changed = OrderLimits(policy, true);
  if (joint_) {
    if (leftLimit_ > -kTiny) {
      leftLimit_ = -1;
      changed = true;
    }
    if (-leftLimit_ != rightLimit_) changed = true;
    rightLimit_ = std::fabs(leftLimit_);
  }
  const bool clamped = SetInterval(left_, right_, joint_, ReclampPolicy(policy));
  return changed || clamped;
}

bool s_slit_one::SetUpperLimit(double value, int policy) {
  rightLimit_ = value;
  bool changed = OrderLimits(policy, false);
  if (joint_) {
    if (rightLimit_ < kTiny) {
      rightLimit_ = 1;
      changed = true;
    }
    if (-leftLimit_ != rightLimit_) changed = true;
    leftLimit_ = -std::fabs(rightLimit_);
  }
  const bool clamped = SetInterval(left_, right_, joint_, ReclampPolicy(policy));
  return changed || clamped;
}

bool s_slit_one::SetSymmetricLimits(double value, int policy) {
  const double m = value >= kTiny ? value : 10.0;
  leftLimit_ = -m;
  rightLimit_ = m;
  const bool changed = SetInterval(left_, right_, joint_, ReclampPolicy(policy));
  return changed || value < kTiny;
}

bool s_slit_one::SetHalfWidth(double x, int policy) {
  const bool tiny = std::fabs(x) < kTiny;
  const double w = tiny ? 1.0 : std::fabs(x);
  const bool changed = SetInterval(-w, w, joint_, ReclampPolicy(policy));
  return changed || tiny;
}

bool s_slit_one::SetLow(double value, int policy) {
  if (!joint_) return SetInterval(value, right_, false, policy);
  const bool changed = SetHalfWidth(value, policy);
  return changed || value > 0;
}

bool s_slit_one::SetHigh(double value, int policy) {
  if (!joint_) return SetInterval(left_, value, false, policy);
  const bool changed = SetHalfWidth(value, policy);
  return changed || value < 0;
}

bool s_slit_one::SetSymmetric(bool on, int policy) {
  joint_ = on;
  if (!on) return false;
  bool changed = -leftLimit_ != rightLimit_;
  const double m = std::max(std::fabs(leftLimit_), std::fabs(rightLimit_));
  leftLimit_ = -m;
  rightLimit_ = m;
  changed = SetHalfWidth(GetHalfWidth(), policy) || changed;
  return changed;
}

bool s_slit_one::SetCentre(double x) {
  joint_ = false;
  const double h = GetHalfWidth();
  return SetInterval(x - h, x + h, false, kEdgeExchange);
}

bool s_slit_one::SetWidth(double w) {
  const double c = GetCentre();
  const double h = std::fabs(w) / 2;
  return SetInterval(c - h, c + h, joint_, kEdgeExchange);
}

void s_slit_one::Mirror() {
  const double oldLeftLimit = leftLimit_;
  const double oldLeft = left_;
  leftLimit_ = -rightLimit_;
  rightLimit_ = -oldLeftLimit;
  left_ = -right_;
  right_ = -oldLeft;
}

void s_slit_one::CopyFrom(const s_slit_one& other) {
  leftLimit_ = other.leftLimit_;
  rightLimit_ = other.rightLimit_;
  SetInterval(other.left_, other.right_, other.joint_, kEdgeKeep);
  use_ = other.use_;
  useAperture_ = other.useAperture_;
  show_ = other.show_;
}

void s_slit_one::Assign(const s_slit_one& other) {
  leftLimit_ = other.GetLeftLimit();
  rightLimit_ = other.GetRightLimit();
  // SetInterval only sets the joint flag: a joint slit given a separate one must drop it first.
  joint_ = false;
  SetInterval(other.GetLeft(), other.GetRight(), other.IsJoint(), kEdgeExchange);
  use_ = other.use_;
  show_ = other.show_;
  useAperture_ = other.useAperture_;
}

double s_slit_one::GetWidth() const { return std::fabs(right_ - left_); }
