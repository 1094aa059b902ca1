/*
 * Builds the rows of the option-key table and moves numbers between a row and the variable it
 * points at. The typed adders funnel into Add, which stamps the builder's current section and
 * group and the range of the kind; callers then narrow the range or change the read rule. Getter
 * and setter visit the target variant, so one pair serves ints, reals, colours and flag bytes. A
 * row holds a raw pointer, so its target must outlive it.
 */
#include "documents/options/OptionKey.h"

#include <cstdint>
#include <type_traits>

double GetOptionNumber(const OptionKey& row) {
  return std::visit(
      [](const auto& target) -> double {
        using Target = std::remove_cvref_t<decltype(target)>;
        // Compound* is a pointer but not to a number, and TextTarget is no pointer at all; both
        // fall through to 0.0.
        if constexpr (std::is_pointer_v<Target> && std::is_arithmetic_v<std::remove_pointer_t<Target>>)
          return static_cast<double>(*target);
        else
          return 0.0;
      },
      row.target);
}

void SetOptionNumber(const OptionKey& row, double value) {
  switch (row.kind) {
    // The target is a full int, so the cut to 16 bits has to happen here: 70000 is stored as 4464.
    case OptionKind::kShort: value = static_cast<std::int16_t>(static_cast<int>(value)); break;
    case OptionKind::kFlagByte: value = value != 0 ? 1 : 0; break;
    case OptionKind::kRealToInteger:
    case OptionKind::kInteger: value = static_cast<int>(value); break;  // toward zero
    default: break;
  }
  std::visit(
      [value](const auto& target) {
        using Target = std::remove_cvref_t<decltype(target)>;
        if constexpr (std::is_pointer_v<Target> && std::is_arithmetic_v<std::remove_pointer_t<Target>>)
          *target = static_cast<std::remove_pointer_t<Target>>(value);
      },
      row.target);
}

// Flag bytes get the unlimited default like the reals, since a value other than 0 simply becomes
// 1.
NumberBounds TypeBounds(OptionKind kind) {
  switch (kind) {
    case OptionKind::kInteger:
    case OptionKind::kRealToInteger: return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    case OptionKind::kShort: return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
    case OptionKind::kColour: return {0, std::numeric_limits<std::uint32_t>::max()};
    default: return {};
  }
}

OptionKey& OptionSectionRows::Add(std::string key, OptionKind kind, double number, std::string format,
                                  OptionTarget target) {
  // The returned reference lasts until the next row is added, which may reallocate rows_; finish
  // changing a row before adding another.
  OptionKey& row = rows_.emplace_back();
  row.section = section_;
  row.key = std::move(key);
  row.kind = kind;
  row.number = number;
  row.format = std::move(format);
  row.target = target;
  row.group = group_;
  const NumberBounds type = TypeBounds(kind);
  row.Within(type.lowest, type.highest);
  return row;
}

OptionKey& OptionSectionRows::Int(std::string key, int value, int* target, std::string format) {
  return Add(std::move(key), OptionKind::kInteger, value, std::move(format), target);
}

OptionKey& OptionSectionRows::Short(std::string key, int value, int* target) {
  return Add(std::move(key), OptionKind::kShort, value, "%d", target);
}

OptionKey& OptionSectionRows::FlagByte(std::string key, int value, std::uint8_t* target) {
  return Add(std::move(key), OptionKind::kFlagByte, value, "%d", target);
}

OptionKey& OptionSectionRows::Real(std::string key, double value, std::string format, double* target) {
  return Add(std::move(key), OptionKind::kReal, value, std::move(format), target);
}

OptionKey& OptionSectionRows::RealToInt(std::string key, double value, int* target) {
  return Add(std::move(key), OptionKind::kRealToInteger, value, "%d", target);
}

OptionKey& OptionSectionRows::Colour(std::string key, std::uint32_t value, std::uint32_t* target) {
  return Add(std::move(key), OptionKind::kColour, value, "%ul", target);
}

OptionKey& OptionSectionRows::Text(std::string key, std::string value, std::size_t capacity,
                                   std::string* target) {
  // The capacity travels in the target, since the numeric bounds say nothing about text.
  OptionKey& row = Add(std::move(key), OptionKind::kText, 0, "%s", TextTarget{target, capacity});
  row.text = std::move(value);
  return row;
}

OptionKey& OptionSectionRows::Layer(std::string defaultLine, Compound* target) {
  OptionKey& row = Add("detector", OptionKind::kLayer, 0, "", target);
  row.text = std::move(defaultLine);
  return row;
}
