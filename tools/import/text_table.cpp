/*
 * Splits text files into rows of string_view cells, each row tagged with its line number.
 * forEachLine is the shared first step: it rejects a NUL byte, skips a leading byte order mark,
 * and passes on each line without its LF or CR LF. parseTsv turns these lines into a header and
 * rows of tab cells, and parseWhitespaceTable into rows of blank-separated cells.
 * parseFiniteNumber reads one cell as a finite double.
 */
#include "tools/import/text_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace folwyn_tools {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Trims spaces only: a tab cell holds no tabs, and a cell of spaces becomes empty.
std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Calls take(number, line) for every line of text, without its line end; false with error set
// when the text holds a NUL byte.
template <typename Take>
bool forEachLine(std::string_view text, std::string& error, Take take) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) {
    int line = 1;
    for (std::size_t i = 0; i < nul; ++i) line += text[i] == '\n' ? 1 : 0;
    error = "line " + std::to_string(line) + ": a NUL byte (this is no text file)";
    return false;
  }
  // Checked after the NUL scan and only at the very start; the mark holds no line end, so the line
  // numbers are unaffected.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line end is still taken, and a final line end opens no empty extra
    // line: "a\nb\n" gives two lines.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    take(++number, line);
  }
  return true;
}

bool holdsOnlyBlanks(std::string_view line) {
  for (char c : line) {
    if (!isBlank(c)) return false;
  }
  return true;
}

TableRow tabCells(int number, std::string_view line) {
  TableRow row;
  row.line = number;
  while (true) {
    const std::size_t tab = line.find('\t');
    row.cells.push_back(trimBlanks(line.substr(0, tab)));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return row;
}

}  // namespace

std::size_t TsvTable::column(std::string_view name) const {
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    if (header.cells[i] == name) return i;
  }
  return kNoColumn;
}

bool parseTsv(std::string_view text, TsvTable& table, std::string& error) {
  TsvTable read;
  bool haveHeader = false;
  const bool split = forEachLine(text, error, [&](int number, std::string_view line) {
    if (holdsOnlyBlanks(line)) return;
    if (haveHeader) {
      read.rows.push_back(tabCells(number, line));
    } else {
      read.header = tabCells(number, line);
      haveHeader = true;
    }
  });
  if (!split) return false;
  if (!haveHeader) {
    error = "line 1: no header line (the file is empty)";
    return false;
  }
  // Duplicates are found by sorting a copy of the names and comparing neighbours. Empty names are
  // exempt, so several unnamed columns are allowed, and column() then returns the first match.
  std::vector<std::string_view> names = read.header.cells;
  std::sort(names.begin(), names.end());
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (!names[i].empty() && names[i] == names[i - 1]) {
      error = "line " + std::to_string(read.header.line) + ": two columns named \"" +
              std::string(names[i]) + "\"";
      return false;
    }
  }
  table = std::move(read);
  return true;
}

bool parseWhitespaceTable(std::string_view text, bool comments, std::vector<TableRow>& rows,
                          std::string& error) {
  std::vector<TableRow> read;
  const bool split = forEachLine(text, error, [&](int number, std::string_view line) {
    TableRow row;
    row.line = number;
    std::size_t pos = 0;
    while (true) {
      while (pos < line.size() && isBlank(line[pos])) ++pos;
      if (pos == line.size()) break;
      // With comments on, a "#" counts only at the start of the first cell: in "1 2 # x", "#" and
      // "x" stay cells.
      if (comments && row.cells.empty() && line[pos] == '#') return;
      std::size_t end = pos;
      while (end < line.size() && !isBlank(line[end])) ++end;
      row.cells.push_back(line.substr(pos, end - pos));
      pos = end;
    }
    // A line of blanks yields no cells and no row, though it still counts for the line numbers.
    if (!row.cells.empty()) read.push_back(std::move(row));
  });
  if (!split) return false;
  rows = std::move(read);
  return true;
}

bool parseFiniteNumber(std::string_view text, double& value) {
  // from_chars reads no "+" and, in its general form, also "inf", "nan" and hexadecimal-free
  // forms only; a sign after a "+" is no number.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
  }
  // A "+" alone, like an empty text, is no number.
  if (text.empty()) return false;
  double read = 0.0;
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, read, std::chars_format::general);
  // from_chars must use the whole text; its "inf" and "nan" fail the finite test, and an
  // out-of-range text such as "1e400" fails through ec.
  if (ec != std::errc() || stop != end || !std::isfinite(read)) return false;
  value = read;
  return true;
}

}  // namespace folwyn_tools
