/*
 * Converts motion estimates from five source layouts into the host's six float columns. Whitespace
 * sources go through readFields, which splits rows, checks the field count of a SourceLayout, maps
 * fields to host columns and converts radians. fmriprep goes through readConfoundsTable, which
 * finds the six columns by header name in a TSV. Both end in addRow, which appends one value to
 * each column, so all six stay the same length. readMotion fills a local set of columns and hands
 * it over only on success.
 */
#include "tools/import/motion_sources.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "tools/import/text_table.h"

namespace folwyn_tools {
namespace {

using hostfiles::kMotionColumns;

// About 57.2958, so a rotation of 0.01 rad becomes about 0.573 deg.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Where each of the host's six columns comes from in a row of the source, and in which unit.
struct SourceLayout {
  std::size_t fields;                             // numbers a row
  std::array<std::size_t, kMotionColumns> field;  // field of translation X, Y, Z, rotation X, Y, Z
  bool radians;                                   // the rotations are in radians
  bool comments;                                  // lines starting with "#" are comments
};

constexpr SourceLayout kSpm = {6, {0, 1, 2, 3, 4, 5}, true, false};
// FSL rows put the rotations first: host translation X is field 3, and rotation X is field 0.
constexpr SourceLayout kFsl = {6, {3, 4, 5, 0, 1, 2}, true, false};
// AFNI fields 0..5 are roll, pitch, yaw, dS, dL, dP, so X takes field 4, Y field 5 and Z field 3,
// and rotations X, Y, Z take pitch, yaw, roll; its degrees are kept as they are.
constexpr SourceLayout kAfni = {6, {4, 5, 3, 1, 2, 0}, false, true};
constexpr SourceLayout kHcp = {12, {0, 1, 2, 3, 4, 5}, false, false};
// The widest row of any layout (HCP's 12), the size of the buffer each row's numbers are parsed
// into.
constexpr std::size_t kMostFields = 12;

// The confounds table's six columns, in the host's order, by their names of today and of older
// versions.
constexpr std::array<std::string_view, kMotionColumns> kConfoundColumns = {
    "trans_x", "trans_y", "trans_z", "rot_x", "rot_y", "rot_z"};
constexpr std::array<std::string_view, kMotionColumns> kOlderConfoundColumns = {
    "X", "Y", "Z", "RotX", "RotY", "RotZ"};

std::string at(int line, const std::string& message) {
  return "line " + std::to_string(line) + ": " + message;
}

// Adds one row's six values (in the source's units) to columns, in the host's units and
// precision; false with error set when a value is beyond a float.
bool addRow(const std::array<double, kMotionColumns>& values, bool radians, int line,
            hostfiles::MotionColumns& columns, std::string& error) {
  for (std::size_t c = 0; c < kMotionColumns; ++c) {
    const bool rotation = c >= 3;
    const double value = rotation && radians ? values[c] * kDegreesPerRadian : values[c];
    // Written as a negated <= so that a NaN fails too; a finite double can still overflow here,
    // e.g. 1e38 rad times 57.3 is about 5.7e39, above the float maximum of about 3.4e38.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
      error = at(line, "a value beyond what a motion file holds");
      return false;
    }
    columns[c].push_back(static_cast<float>(value));
  }
  return true;
}

bool readFields(std::string_view text, const SourceLayout& layout,
                hostfiles::MotionColumns& columns, std::string& error) {
  std::vector<TableRow> rows;
  if (!parseWhitespaceTable(text, layout.comments, rows, error)) return false;
  for (const TableRow& row : rows) {
    // The field count must match exactly, so an HCP row of 6 numbers, or an SPM row of 7, is an
    // error.
    if (row.cells.size() != layout.fields) {
      error = at(row.line, "expected " + std::to_string(layout.fields) + " numbers, found " +
                               std::to_string(row.cells.size()) + " field(s)");
      return false;
    }
    // Every field must be a number, those not taken too: a row is all numbers or damaged.
    std::array<double, kMostFields> numbers{};
    for (std::size_t f = 0; f < row.cells.size(); ++f) {
      if (!parseFiniteNumber(row.cells[f], numbers[f])) {
        error = at(row.line, "\"" + std::string(row.cells[f]) + "\" is no number");
        return false;
      }
    }
    std::array<double, kMotionColumns> values{};
    // layout.field picks the source field for each host column; for FSL, the row 0.01 0 0 1 2 3
    // gives translations 1, 2, 3 mm and rotation X 0.01 rad.
    for (std::size_t c = 0; c < kMotionColumns; ++c) values[c] = numbers[layout.field[c]];
    if (!addRow(values, layout.radians, row.line, columns, error)) return false;
  }
  return true;
}

bool readConfoundsTable(std::string_view text, hostfiles::MotionColumns& columns,
                        std::string& error) {
  TsvTable table;
  if (!parseTsv(text, table, error)) return false;
  std::array<std::size_t, kMotionColumns> index{};
  // Tries the current names first and falls back to the older set only when one of the six is
  // missing; index is overwritten on each attempt, so one whole set must be present.
  for (const auto* names : {&kConfoundColumns, &kOlderConfoundColumns}) {
    bool all = true;
    for (std::size_t c = 0; c < kMotionColumns; ++c) {
      index[c] = table.column((*names)[c]);
      all = all && index[c] != kNoColumn;
    }
    if (all) break;
    if (names == &kOlderConfoundColumns) {
      error = at(table.header.line,
                 "no motion columns trans_x trans_y trans_z rot_x rot_y rot_z (nor X Y Z RotX "
                 "RotY RotZ)");
      return false;
    }
  }
  for (const TableRow& row : table.rows) {
    std::array<double, kMotionColumns> values{};
    for (std::size_t c = 0; c < kMotionColumns; ++c) {
      const std::string_view name = table.header.cells[index[c]];
      // A row may hold fewer cells than the header, but a missing value in one of the six columns
      // is an error.
      if (index[c] >= row.cells.size()) {
        error = at(row.line, "no value in the column " + std::string(name));
        return false;
      }
      const std::string_view field = row.cells[index[c]];
      if (!parseFiniteNumber(field, values[c])) {
        error = at(row.line, "\"" + std::string(field) + "\" in the column " + std::string(name) +
                                 " is no number");
        return false;
      }
    }
    if (!addRow(values, true, row.line, columns, error)) return false;
  }
  return true;
}

}  // namespace

bool motionSourceNamed(std::string_view name, MotionSource& source) {
  static constexpr std::array<std::pair<std::string_view, MotionSource>, 5> kNames = {{
      {"fmriprep", MotionSource::Fmriprep},
      {"spm", MotionSource::Spm},
      {"fsl", MotionSource::Fsl},
      {"afni", MotionSource::Afni},
      {"hcp", MotionSource::Hcp},
  }};
  for (const auto& [known, value] : kNames) {
    if (name == known) {
      source = value;
      return true;
    }
  }
  return false;
}

// Parses into read and moves it into columns only when the source's reader succeeds, so columns is
// unchanged on any error.
bool readMotion(std::string_view text, MotionSource source, hostfiles::MotionColumns& columns,
                std::string& error) {
  hostfiles::MotionColumns read;
  bool ok = false;
  switch (source) {
    case MotionSource::Fmriprep:
      ok = readConfoundsTable(text, read, error);
      break;
    case MotionSource::Spm:
      ok = readFields(text, kSpm, read, error);
      break;
    case MotionSource::Fsl:
      ok = readFields(text, kFsl, read, error);
      break;
    case MotionSource::Afni:
      ok = readFields(text, kAfni, read, error);
      break;
    case MotionSource::Hcp:
      ok = readFields(text, kHcp, read, error);
      break;
  }
  if (!ok) return false;
  columns = std::move(read);
  return true;
}

}  // namespace folwyn_tools
