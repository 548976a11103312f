/*
 * Builds one clause on why a confound reader refused a file. damageAccount first looks at the
 * file's opening bytes with lookAlikeOf: a confounds table or bare columns of numbers is named as
 * such, with a conversion command where one applies. Otherwise it switches on the reader's
 * ReadStop part. Stops at a count or size are worded from the set's header counts alone. Header,
 * colour, name, data and after-data stops go through textPlaceAt, which rereads the file up to the
 * reader's byte offset for the line and the item there. The stop's item index is then split into
 * key or value, colour component, or row and column.
 */
#include "tools/common/damage_account.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "fileio/native_path.h"
#include "tools/common/printable_text.h"

namespace folwyn_tools {
namespace {

// The bytes of an item shown at most, and of them the most that stand before the place.
constexpr std::size_t kShownItem = 40;
// The tail of the token that touches the place is kept to at most 20 of the 40 shown bytes, so the
// text after the place still shows.
constexpr std::size_t kShownBefore = 20;

// Deleter for unique_ptr, so that every return path closes the file.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// White space as the plug-in's readers take it.
bool isWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A leading '+' is dropped because from_chars does not accept it. The whole field must parse, so
// "1.5x" is not a number; an empty field or a lone "+" is not one either.
bool isNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// At tabs, empty fields are kept ("a\t\tb" gives three fields, the middle one empty), so an empty
// table name can be seen. At white space, runs collapse and no empty field is made. The loop runs
// to i == size to close the last field.
std::vector<std::string_view> split(std::string_view line, bool atTabs) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    const bool end = i == line.size() || (atTabs ? line[i] == '\t' : isWhite(line[i]));
    if (!end) continue;
    if (atTabs || i > start) fields.push_back(line.substr(start, i - start));
    start = i + 1;
  }
  return fields;
}

// The first two lines that hold more than white space, from the first bytes of a file.
std::vector<std::string_view> firstLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Lines of white space only are skipped and not counted, so the result has at most two lines
  // that hold fields.
  while (!text.empty() && lines.size() < 2) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A CRLF line ending loses its '\r' here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!split(line, false).empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string line(const TextPlace& place) {
  return "line " + std::to_string(place.line) + ": ";
}

std::string quoted(const TextPlace& place) {
  return "\"" + place.item + "\"";
}

// What the header item at index holds, in the file's form: keys and values alternate.
std::string headerItemName(std::int64_t index, bool rtcForm) {
  static constexpr const char* kSdmValues[] = {"the file version", "the number of predictors",
                                               "the number of data points",
                                               "the includes-constant value",
                                               "the first-confound value"};
  static constexpr const char* kRtcValues[] = {"the file version", "the text value of its type",
                                               "the number of predictors",
                                               "the number of data points"};
  // Keys sit at even indices and values at odd ones, so index / 2 picks the entry. For example, in
  // SDM form index 5 is entry 2, "the number of data points", and index 4 is the key before it.
  // Negative indices and indices past the form's 4 or 5 entries give "a header entry".
  const std::size_t entry = static_cast<std::size_t>(index / 2);
  const std::size_t entries = rtcForm ? 4 : 5;
  if (index < 0 || entry >= entries) return "a header entry";
  const std::string value = rtcForm ? kRtcValues[entry] : kSdmValues[entry];
  return index % 2 == 0 ? "the key before " + value : value;
}

std::string headerAccount(const std::string& path, const ReadStop& stop, bool rtcForm) {
  const TextPlace place = textPlaceAt(path, stop.offset);
  const std::string what = headerItemName(stop.item, rtcForm);
  // The file ended at item 0, so not even the first key was found.
  if (place.atEnd && stop.item == 0) return "it is empty";
  // item | 1 names the value of the key/value pair the file ended in. A stop at key 4 names value
  // 5, the number of data points.
  if (place.atEnd) return "ends in its header, before " + headerItemName(stop.item | 1, rtcForm);
  // A stop inside a token at a key index means that the value before it had text glued to it. For
  // example, a stop at item 2 reports that the file version runs into other text.
  if (place.midToken && stop.item % 2 == 0) {
    return line(place) + quoted(place) + ": " + headerItemName(stop.item - 1, rtcForm) +
           " runs into other text";
  }
  return line(place) + quoted(place) + " where " + what + " is expected";
}

std::string coloursAccount(const std::string& path, const ReadStop& stop,
                           std::int32_t predictors) {
  static constexpr const char* kComponents[] = {"red", "green", "blue"};
  const TextPlace place = textPlaceAt(path, stop.offset);
  // stop.item counts colour components read. For example, item 14 gives 4 whole triples, and 14 %
  // 3 = 2 makes the blue value of colour 5 the one expected.
  const std::int64_t triples = stop.item / 3;
  const std::string count = std::to_string(triples) + " colour triples for " +
                            std::to_string(predictors) + " predictors";
  if (place.atEnd) return "ends in its colours: " + count;
  // A stop at a fresh token on a triple boundary is worded as the number of triples found against
  // the predictors.
  if (stop.item % 3 == 0 && !place.midToken) return line(place) + count;
  return line(place) + quoted(place) + " where the " + kComponents[stop.item % 3] +
         " value of colour " + std::to_string(triples + 1) + " is expected";
}

std::string namesAccount(const std::string& path, const ReadStop& stop, std::int32_t predictors,
                         bool motionReader) {
  const TextPlace place = textPlaceAt(path, stop.offset);
  // For the motion reader, stop.item counts the double quotes read, 12 for its six names. A stop
  // before the end is taken as the last colour running into the names.
  if (motionReader) {
    if (place.atEnd) {
      return "ends in its predictor names, after " + std::to_string(stop.item) +
             " of the 12 double quotes of six quoted names";
    }
    return line(place) + quoted(place) + ": the last colour runs into the names";
  }
  if (place.atEnd) {
    return "ends after " + std::to_string(stop.item) + " of " + std::to_string(predictors) +
           " predictor names";
  }
  return line(place) + quoted(place) + " where the name of predictor " +
         std::to_string(stop.item + 1) + " is expected";
}

std::string dataAccount(const std::string& path, const ReadStop& stop, std::int32_t columns,
                        std::int32_t dataPoints) {
  const TextPlace place = textPlaceAt(path, stop.offset);
  // Values are counted row by row. A width of 0 or less is taken as 1, so the division below never
  // divides by zero. For example, with 6 columns item 236 gives row 39 and column 2: "data point
  // 40, predictor 3".
  const std::int64_t width = columns > 0 ? columns : 1;
  const std::int64_t row = stop.item / width;
  const std::int64_t column = stop.item % width;
  if (place.atEnd) {
    std::string account = "ends after " + std::to_string(row) + " of " +
                          std::to_string(dataPoints) + " data points";
    // A row that was begun but not finished is named as well: "ends after 39 of 180 data points,
    // in the middle of data point 40".
    if (column > 0) account += ", in the middle of data point " + std::to_string(row + 1);
    return account;
  }
  return line(place) + quoted(place) + " where a number is expected (data point " +
         std::to_string(row + 1) + ", predictor " + std::to_string(column + 1) + ")";
}

std::string fileSizeText(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(fileio::nativePath(path), error);
  // When the size cannot be taken, the text falls back to "its bytes".
  return error ? std::string("its bytes") : "its " + std::to_string(size) + " bytes";
}

// The motion file a converted file would be: beside it, its name with "_3DMC" (when it lacks
// it) and ".sdm", never its own name.
std::string convertedName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  // A dot in a folder name, before nameStart, is not taken for an extension. "rp_a.txt" gives the
  // stem "rp_a" and the name "rp_a_3DMC.sdm".
  std::string stem = dot != std::string::npos && dot > nameStart ? path.substr(0, dot) : path;
  // The search starts at the file name, so "_3DMC" in a folder name does not count.
  if (stem.find("_3DMC", nameStart) == std::string::npos) stem += "_3DMC";
  const std::string name = stem + ".sdm";
  // "x_3DMC.sdm" would map onto itself, so it becomes "x_3DMC_converted.sdm" instead.
  return name == path ? stem + "_converted.sdm" : name;
}

std::string lowerCase(std::string text) {
  // Only ASCII letters are lowered.
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The packages whose motion estimates come as six bare columns, told apart by the names they
// give their files where they can be; their columns differ in order and units.
std::string sixColumnSource(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string name = lowerCase(slash == std::string::npos ? path : path.substr(slash + 1));
  const auto endsWith = [&name](const std::string& end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  if (endsWith(".par")) return "fsl";
  if (endsWith(".1d")) return "afni";
  // "rp_" must start the name: rfind with position 0 checks only the front.
  if (name.rfind("rp_", 0) == 0 && endsWith(".txt")) return "spm";
  // No rule matched, and the caller then asks the user to choose the package with --from.
  return "";
}

std::string lookAlikeAccount(const std::string& path, LookAlike look, bool motionReader) {
  std::string what;
  std::string from;
  switch (look) {
    case LookAlike::Table:
      what = "a table with a header line of tab-separated names (a preprocessing package's "
             "confounds table)";
      from = "fmriprep";
      break;
    case LookAlike::SixColumns:
      what = "six bare columns of numbers without a header (motion estimates as a "
             "preprocessing package writes them)";
      from = sixColumnSource(path);
      break;
    case LookAlike::TwelveColumns:
      what = "twelve bare columns of numbers without a header (motion estimates and their "
             "derivatives as a preprocessing package writes them)";
      from = "hcp";
      break;
    case LookAlike::None:
      break;
  }
  what += ", not the SDM or RTC form the plug-in reads";
  // Readers of heart-rate and respiration files get no conversion command, only the form they
  // need.
  if (!motionReader) {
    return what + ": the plug-in reads heart-rate and respiration files only in that form (a "
                  "header of counts, then names and values)";
  }
  const std::string command = "folwyn-import motion " + path + " " + convertedName(path);
  if (from.empty()) {
    return what + ": convert it with `" + command +
           " --from spm|fsl|afni` (the package that wrote it: their columns differ in order and "
           "units)";
  }
  return what + ": convert it with `" + command + " --from " + from + "`";
}

}  // namespace

TextPlace textPlaceAt(const std::string& path, std::uint64_t offset) {
  TextPlace place;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (file == nullptr) {
    place.atEnd = true;
    return place;
  }
  // The file is read in 64 KiB blocks up to offset, counting newlines and keeping the tail of the
  // token that runs up to the offset. When the file is shorter than offset, reading stops at got
  // == 0, and the place is where the file ended.
  std::vector<char> block(64 * 1024);
  std::string before;  // the end of the token that runs up to the place, if any
  std::uint64_t at = 0;
  while (at < offset) {
    const auto wanted = static_cast<std::size_t>(
        offset - at < block.size() ? offset - at : static_cast<std::uint64_t>(block.size()));
    const std::size_t got = std::fread(block.data(), 1, wanted, file.get());
    if (got == 0) break;
    for (std::size_t i = 0; i < got; ++i) {
      const char c = block[i];
      if (c == '\n') ++place.line;
      if (isWhite(c)) {
        before.clear();
      } else {
        // The tail is trimmed by kShownBefore at a time once it reaches twice that length, so it
        // stays bounded without an erase for each byte.
        if (before.size() >= 2 * kShownBefore) before.erase(0, kShownBefore);
        before += c;
      }
    }
    at += got;
  }
  std::string after;
  int c = 0;
  // Up to kShownItem + 1 bytes are taken, one more than is shown, so printableStart adds "..."
  // when the item is cut.
  while (after.size() <= kShownItem && (c = std::fgetc(file.get())) != EOF &&
         !isWhite(static_cast<char>(c))) {
    after += static_cast<char>(c);
  }
  // A reader's place is an item or the end of the file; white space there is taken for the
  // end unless an item follows further on.
  place.atEnd = after.empty();
  // The place is white space. It counts as the end only when nothing but white space follows; if
  // an item follows further on, atEnd is false.
  if (place.atEnd && c != EOF) {
    while ((c = std::fgetc(file.get())) != EOF && isWhite(static_cast<char>(c))) {
    }
    place.atEnd = c == EOF;
  }
  place.midToken = !place.atEnd && !before.empty();
  // Only the last 20 bytes of the tail stay, in front of the bytes after the place.
  if (before.size() > kShownBefore) before.erase(0, before.size() - kShownBefore);
  place.item = printableStart(before + after, kShownItem);
  return place;
}

LookAlike lookAlikeOf(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (file == nullptr) return LookAlike::None;
  // Only the first 8 KiB are looked at. A shorter file is resized to the bytes read.
  std::string text(8 * 1024, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file.get()));
  const std::vector<std::string_view> lines = firstLines(text);
  if (lines.empty()) return LookAlike::None;
  const std::vector<std::string_view> tabbed = split(lines.front(), true);
  // A table needs at least two tab-separated fields, none of them empty or a number.
  bool names = tabbed.size() >= 2;
  for (std::string_view field : tabbed) names = names && !field.empty() && !isNumber(field);
  if (names) return LookAlike::Table;
  std::size_t columns = 0;
  // Every non-blank line among the first two must hold only numbers, and both lines the same
  // count. For example, "0.1 0.2 0.3 0 0 0" gives SixColumns, and a single line is enough.
  for (std::string_view row : lines) {
    const std::vector<std::string_view> fields = split(row, false);
    if (columns != 0 && fields.size() != columns) return LookAlike::None;
    columns = fields.size();
    for (std::string_view field : fields) {
      if (!isNumber(field)) return LookAlike::None;
    }
  }
  if (columns == 6) return LookAlike::SixColumns;
  if (columns == 12) return LookAlike::TwelveColumns;
  return LookAlike::None;
}

std::string damageAccount(const std::string& path, const ConfoundSet& set, bool rtcForm,
                          bool motionReader) {
  const ReadStop& stop = set.stop;
  // The motion reader always expects six columns, so the place accounts use 6. The promise and the
  // count messages keep the header's own numbers.
  const std::int32_t predictors = motionReader ? 6 : set.nrOfPredictors;
  const std::string promise = std::to_string(set.nrOfDataPoints) + " data points of " +
                              std::to_string(set.nrOfPredictors) + " predictors";
  const LookAlike look = lookAlikeOf(path);
  // The look of the file is checked before the stop part, because a table or bare columns stops
  // the reader in its header, where a place would mislead.
  if (look != LookAlike::None) return lookAlikeAccount(path, look, motionReader);
  switch (stop.part) {
    case ReadPart::Header:
      return headerAccount(path, stop, rtcForm);
    case ReadPart::Predictors:
      return "its header gives " + std::to_string(set.nrOfPredictors) + " predictors" +
             (motionReader ? ", where a motion file holds 6" : "");
    case ReadPart::DataPoints:
      return "its header gives " + std::to_string(set.nrOfDataPoints) + " data points";
    case ReadPart::Constant:
      return "its header says it includes a constant, but gives 0 predictors";
    case ReadPart::Size:
      return "its header promises " + promise + ", more values than " + fileSizeText(path) +
             " can hold: the file is cut short or its header is wrong";
    case ReadPart::Storage:
      return "its header promises " + promise + ", more than the memory can hold";
    case ReadPart::Colours:
      return coloursAccount(path, stop, predictors);
    case ReadPart::Names:
      return namesAccount(path, stop, predictors, motionReader);
    case ReadPart::Data:
      return dataAccount(path, stop, predictors, set.nrOfDataPoints);
    case ReadPart::AfterData: {
      const TextPlace place = textPlaceAt(path, stop.offset);
      return line(place) + quoted(place) + ": the last value runs into other text";
    }
    case ReadPart::None:
      break;
  }
  // Reached for ReadPart::None.
  return "it cannot be read as a file";
}

}  // namespace folwyn_tools
