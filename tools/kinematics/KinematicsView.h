#pragma once
// What the kinematics calculator's calculation asks its window to show, in order: texts,
// visibility, enabling, the writable state of edits, check marks and captions. Later entries
// for the same control win. The window applies them with its edit handlers held off.

#include <string>
#include <utility>
#include <vector>

#include "tools/calculators/CalculatorCells.h"

struct KinematicsView {
  CellTexts texts;
  CellTexts captions;
  std::vector<std::pair<int, bool>> shown;
  std::vector<std::pair<int, bool>> enabled;
  std::vector<std::pair<int, bool>> writable;
  std::vector<std::pair<int, bool>> checked;

  void Text(int id, std::string text) { texts.push_back({id, std::move(text)}); }
  void Caption(int id, std::string text) { captions.push_back({id, std::move(text)}); }
  void Show(int id, bool on) { shown.emplace_back(id, on); }
  void Enable(int id, bool on) { enabled.emplace_back(id, on); }
  void Writable(int id, bool on) { writable.emplace_back(id, on); }
  void Check(int id, bool on) { checked.emplace_back(id, on); }

  // The last text, state or caption given to a control (tests; "" or fallback when none).
  std::string LastText(int id) const;
  bool IsShown(int id, bool fallback) const;
  bool IsEnabled(int id, bool fallback) const;
  bool IsWritable(int id, bool fallback) const;
  bool IsChecked(int id, bool fallback) const;
};
