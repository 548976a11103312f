// Tables in text files as the import reads them: events and confounds files (tab-separated, a
// header line of column names) and motion estimates (numbers separated by blanks or tabs, one
// row a line). Line ends may be LF or CR LF; a UTF-8 byte order mark at the start is skipped;
// lines of blanks only are no rows. Every row keeps its line number, so that each error names
// the line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace folwyn_tools {

// One line that holds more than blanks: its number (from 1) and its cells, views into the text
// read (which must outlive them).
struct TableRow {
  int line = 0;
  std::vector<std::string_view> cells;
};

struct TsvTable {
  TableRow header;             // the first line that holds more than blanks: the column names
  std::vector<TableRow> rows;  // every later such line

  // The index of the column named name, or npos when there is none.
  std::size_t column(std::string_view name) const;
};

inline constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

// Splits text into tab-separated cells, each without blanks at either end. False with error
// set to "line N: ..." when the text holds a NUL byte (it is no text file), has no header line,
// or names one column twice; table is unchanged then.
bool parseTsv(std::string_view text, TsvTable& table, std::string& error);

// Splits text into cells separated by blanks and tabs, one row a line. With comments, lines
// whose first character other than a blank is "#" are no rows. False with error set to
// "line N: ..." when the text holds a NUL byte.
bool parseWhitespaceTable(std::string_view text, bool comments, std::vector<TableRow>& rows,
                          std::string& error);

// The number text writes: a decimal number in the classic form (an optional sign, digits, an
// optional fraction and exponent), finite, the whole text, whatever the locale. False
// otherwise; value is set only on success.
bool parseFiniteNumber(std::string_view text, double& value);

}  // namespace folwyn_tools
