#pragma once
// One slit axis: an interval of positions [left edge, right edge] inside outer limits
// [left limit, right limit], all in mm, with its switches. Every block holds one per
// transverse plane in its acceptance components; the RF separator also uses one alone for its
// phase window.
//
// Invariant after every setter except under policy 1: left limit <= left edge and
// right edge <= right limit; a joint (symmetric) slit has left edge = -right edge.
//
// Edge policies, used when a new value would put an interval out of order (left above right):
//   0 exchange the two values, 1 keep the values as given (no correction, no clamping to the
//   limits), 2 move the left value to right - 1, 3 move the right value to left + 1.
// Every setter returns true when it had to change what it was given (a "change").

enum EdgePolicy {
  kEdgeExchange = 0,
  kEdgeKeep = 1,
  kEdgeMoveLeft = 2,
  kEdgeMoveRight = 3,
};

class s_slit_one {
 public:
  // Limits -50 / +50 mm, then SetInterval(left, right, joint 0, policy 0); UseApp and Show on.
  s_slit_one(double left, double right, bool use);
  // A copy as CopyFrom makes it.
  s_slit_one(const s_slit_one& other);
  s_slit_one& operator=(const s_slit_one& other);

  bool SetInterval(double left, double right, bool joint, int policy);
  bool SetLowerLimit(double value, int policy);
  bool SetUpperLimit(double value, int policy);
  // Limits -m / +m with m = value (10 when value is below 1e-7, which also counts as a change).
  bool SetSymmetricLimits(double value, int policy);
  // Edges -w / +w with w = |x| (1 when |x| is below 1e-7, which also counts as a change).
  bool SetHalfWidth(double x, int policy);
  // One edge; a joint slit moves both (a positive low or a negative high edge counts as a change).
  bool SetLow(double value, int policy);
  bool SetHigh(double value, int policy);
  // on: symmetric limits (the larger magnitude) and an opening centred on 0 with the former
  // half opening. off clears the joint flag and reports no change.
  bool SetSymmetric(bool on, int policy);
  // Keeps the half opening; the slit is no longer joint.
  bool SetCentre(double x);
  // Keeps the centre.
  bool SetWidth(double w);

  // The reflection of x about the middle of the two limits.
  double MirrorInLimits(double x) const { return leftLimit_ + rightLimit_ - x; }
  // The slit reflected about 0 (limits and edges).
  void Mirror();

  // Limits, then the other's edges and joint flag under policy 1; Use, UseApp and Show.
  void CopyFrom(const s_slit_one& other);
  // Limits, then the other's edges and joint flag (exactly) under policy 0; Use, Show and UseApp.
  void Assign(const s_slit_one& other);
  bool IsValid() const { return true; }

  double GetLeft() const { return left_; }
  double GetRight() const { return right_; }
  double GetLeftLimit() const { return leftLimit_; }
  double GetRightLimit() const { return rightLimit_; }
  bool IsJoint() const { return joint_; }
  bool GetUse() const { return use_; }
  void SetUse(bool use) { use_ = use; }
  void TurnOn() { use_ = true; }
  void TurnOff() { use_ = false; }
  bool GetUseAperture() const { return useAperture_; }
  void SetUseAperture(bool use) { useAperture_ = use; }
  bool GetShow() const { return show_; }
  void SetShow(bool show) { show_ = show; }
  double GetWidth() const;                          // |right - left| [mm]
  double GetHalfWidth() const { return GetWidth() / 2; }
  double GetCentre() const { return (right_ + left_) / 2; }

 private:
  // Policy 1 is passed on as 1; every other policy re-clamps with policy 0.
  static int ReclampPolicy(int policy) { return policy == kEdgeKeep ? kEdgeKeep : kEdgeExchange; }
  // Orders the two limits after one of them was set (lowerSet tells which one).
  bool OrderLimits(int policy, bool lowerSet);

  bool joint_ = false;
  bool show_ = true;
  bool use_ = true;
  bool useAperture_ = true;
  double rightLimit_ = 50.0;
  double leftLimit_ = -50.0;
  double right_ = 0.0;
  double left_ = 0.0;
};
