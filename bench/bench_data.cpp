/*
 * Writes the synthetic input files the benchmarks read: motion, heart-rate and respiration
 * confounds in SDM or RTC form, design matrices in the host's fixed-width layout, and file lists.
 * It also provides a scratch folder that removes itself. Every writer goes through TextFile, which
 * throws on a failed create or write. Values come from Trace objects driven by a std::mt19937
 * seeded by the caller, so the same seed and row count give the same file. Headers come from
 * hostSdmHeader for the host's aligned layout, or from sdmHeader and rtcHeader for the
 * single-space forms.
 */
#include "bench/bench_data.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <system_error>

namespace bench {
namespace {

// Buffered text output to a file; throws when the file cannot be written.
class TextFile {
 public:
  // Binary mode writes the text's line ends exactly as given.
  explicit TextFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    if (file_ == nullptr) throw std::runtime_error("cannot create " + path);
  }
  ~TextFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  TextFile& operator<<(const std::string& text) {
    // A short write throws, so a full disk cannot go unnoticed.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
      throw std::runtime_error("cannot write a benchmark file");
    }
    return *this;
  }
  TextFile& operator<<(const char* text) { return *this << std::string(text); }
  TextFile& operator<<(long long value) { return *this << std::to_string(value); }

  // value as "%10.6f" (the column layout of motion and physiology files).
  void column(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%10.6f", value);
    *this << text;
  }

 private:
  std::FILE* file_;
};

// value as the host writes the values of its design matrices: 6 significant digits in the
// general form ("%g"), right-aligned in 12 characters with no separator, so that a negative
// value of 12 characters touches the one before it.
void hostField(std::string& row, double value) {
  char text[32];
  // For example, 1.0 gives "1" behind 11 spaces, while an undershoot of -0.000123457 is already 12
  // characters long, gets no padding and runs straight on from the previous field.
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  const auto length = static_cast<std::size_t>(end - text);
  if (length < 12) row.append(12 - length, ' ');
  row.append(text, end);
}

// The header of an SDM file as the host writes it: every value in the 26th column.
void hostSdmHeader(TextFile& out, int predictors, std::int64_t rows, int includesConstant,
                   int firstConfound) {
  out << "FileVersion:             1\n\nNrOfPredictors:          " << predictors
      << "\nNrOfDataPoints:          " << rows << "\nIncludesConstant:        " << includesConstant
      << "\nFirstConfoundPredictor:  " << firstConfound << "\n\n";
}

void sdmHeader(TextFile& out, int predictors, std::int64_t rows, int includesConstant,
               int firstConfound) {
  out << "FileVersion: 1\n\nNrOfPredictors: " << predictors << "\nNrOfDataPoints: " << rows
      << "\nIncludesConstant: " << includesConstant << "\nFirstConfoundPredictor: " << firstConfound
      << "\n\n";
}

void rtcHeader(TextFile& out, int predictors, std::int64_t rows) {
  out << "FileVersion: 1\nType: DesignMatrix\nNrOfPredictors: " << predictors
      << "\nNrOfDataPoints: " << rows << "\n\n";
}

// A slowly wandering value, as motion and physiological traces are.
class Trace {
 public:
  // The trace keeps a reference to random, which must outlive it. Traces sharing one generator
  // draw from it in turn, so the order of next() calls fixes every value.
  Trace(std::mt19937& random, double level, double step)
      : random_(random), value_(level), level_(level), step_(step) {}
  double next() {
    std::normal_distribution<double> change(0.0, step_);
    // Each step adds noise of standard deviation step and pulls 5% of the way back to level: at
    // value 1.0 with level 0, the pull is -0.05.
    value_ += change(random_) - 0.05 * (value_ - level_);
    return value_;
  }

 private:
  std::mt19937& random_;
  double value_;
  double level_;
  double step_;
};

// Two physiology columns and the constant (SDM form), as heart-rate and respiration files hold.
void writePhysiologySdm(const std::string& path, const char* name, std::int64_t rows,
                        std::uint32_t seed, double level) {
  TextFile out(path);
  std::mt19937 random(seed);
  sdmHeader(out, 3, rows, 1, 3);
  out << "0 200 200   0 140 140   255 255 255\n\"" << name << "\" \"" << name
      << "_lag6s\" \"Constant\"\n";
  // Both traces start at level and move by 2% of it per step, for example 1.32 at the heart-rate
  // level of 66.
  Trace first(random, level, level * 0.02);
  Trace second(random, level, level * 0.02);
  for (std::int64_t r = 0; r < rows; ++r) {
    out.column(first.next());
    out << " ";
    out.column(second.next());
    out << "   1.000000\n";
  }
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& purpose) {
  // FOLWYN_BENCH_DIR, when set and not empty, replaces the system temporary folder as the root.
  const char* base = std::getenv("FOLWYN_BENCH_DIR");
  std::filesystem::path root = base != nullptr && *base != '\0'
                                   ? std::filesystem::path(base)
                                   : std::filesystem::temp_directory_path();
  std::random_device device;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // create_directory returns false for a name that already exists, and the loop then tries
    // another random suffix, up to 100 names before throwing.
    path_ = root / ("folwyn-bench-" + purpose + "-" + std::to_string(device()));
    std::error_code error;
    // The root is created on each attempt and its error is ignored; a root that cannot be made
    // shows up as the failed create_directory below.
    std::filesystem::create_directories(root, error);
    if (std::filesystem::create_directory(path_, error)) return;
  }
  throw std::runtime_error("cannot create a scratch folder under " + root.string());
}

ScratchFolder::~ScratchFolder() {
  std::error_code error;
  // Errors are ignored so that the destructor never throws.
  std::filesystem::remove_all(path_, error);
}

void writeMotionFile(const std::string& path, Form form, std::int64_t rows, std::uint32_t seed) {
  TextFile out(path);
  std::mt19937 random(seed);
  if (form == Form::Sdm) {
    // SDM form: six predictors, no constant, confounds from the first column, and a colour line
    // that the RTC form lacks.
    sdmHeader(out, 6, rows, 0, 1);
    out << "255 0 0   0 255 0   0 0 255   255 255 0   255 0 255   0 255 255\n";
  } else {
    rtcHeader(out, 6, rows);
  }
  out << "\"Translation X [mm]\" \"Translation Y [mm]\" \"Translation Z [mm]\" "
         "\"Rotation X [deg]\" \"Rotation Y [deg]\" \"Rotation Z [deg]\"\n";
  Trace traces[6] = {{random, 0.0, 0.01},  {random, 0.0, 0.01},  {random, 0.0, 0.01},
                     {random, 0.0, 0.005}, {random, 0.0, 0.005}, {random, 0.0, 0.005}};
  for (std::int64_t r = 0; r < rows; ++r) {
    for (int c = 0; c < 6; ++c) {
      out << " ";
      out.column(traces[c].next());
    }
    out << "\n";
  }
}

void writeMotionFileInHostLayout(const std::string& path, std::int64_t rows, std::uint32_t seed) {
  TextFile out(path);
  std::mt19937 random(seed);
  hostSdmHeader(out, 6, rows, 0, 1);
  out << "255 0 0   0 255 0   0 0 255   255 255 0   255 0 255   0 255 255\n"
         "\"Translation X [mm]\" \"Translation Y [mm]\" \"Translation Z [mm]\" "
         "\"Rotation X [deg]\" \"Rotation Y [deg]\" \"Rotation Z [deg]\"\n";
  Trace traces[6] = {{random, 0.0, 0.01},  {random, 0.0, 0.01},  {random, 0.0, 0.01},
                     {random, 0.0, 0.005}, {random, 0.0, 0.005}, {random, 0.0, 0.005}};
  std::string row;
  for (std::int64_t r = 0; r < rows; ++r) {
    row.clear();
    // The first row is written as exact zeros and draws no random numbers, so the traces start
    // moving from row 1.
    for (Trace& trace : traces) hostField(row, r == 0 ? 0.0 : trace.next());
    row += '\n';
    out << row;
  }
}

void writeHeartRateFile(const std::string& path, Form form, std::int64_t rows, std::uint32_t seed) {
  if (form == Form::Sdm) {
    writePhysiologySdm(path, "HeartRate", rows, seed, 66.0);
    return;
  }
  TextFile out(path);
  std::mt19937 random(seed);
  rtcHeader(out, 1, rows);
  out << "\"HeartRate_bpm\"\n";
  Trace trace(random, 66.0, 0.8);
  for (std::int64_t r = 0; r < rows; ++r) {
    out.column(trace.next());
    out << "\n";
  }
}

void writeRespirationFile(const std::string& path, std::int64_t rows, std::uint32_t seed) {
  writePhysiologySdm(path, "RVT", rows, seed, 0.5);
}

void writeDesignMatrix(const std::string& path, int predictors, std::int64_t rows,
                       std::uint32_t seed) {
  TextFile out(path);
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(-0.35f, 1.0f);
  // The tail of the HRF's undershoot: small negative values, which touch their neighbours.
  std::uniform_real_distribution<float> undershoot(-1e-3f, -1e-6f);
  // With weights 8:1:1, about 80% of values are uniform in [-0.35, 1), 10% are exact zeros and 10%
  // are undershoots.
  std::discrete_distribution<int> kind({8, 1, 1});  // a value, an exact zero, an undershoot
  const int count = predictors + 1;
  // The constant is the last column, and its index is also given as the first confound predictor.
  hostSdmHeader(out, count, rows, 1, count);
  for (int p = 0; p < predictors; ++p) {
    // Predictor colours step through 0-255 by multiples of 37, 91 and 53; the constant gets white.
    out << (p > 0 ? "   " : "") << (p * 37 % 256) << " " << (p * 91 % 256) << " " << (p * 53 % 256);
  }
  out << "   255 255 255\n";
  for (int p = 0; p < predictors; ++p) out << "\"Condition" << (p + 1) << "\" ";
  out << "\"Constant\"\n";
  std::string row;
  for (std::int64_t r = 0; r < rows; ++r) {
    row.clear();
    for (int p = 0; p < predictors; ++p) {
      const int which = kind(random);
      const float v = which == 0 ? value(random) : which == 1 ? 0.0f : undershoot(random);
      hostField(row, static_cast<double>(v));
    }
    hostField(row, 1.0);
    row += '\n';
    out << row;
  }
}

void writeFileList(const std::string& path, int groups) {
  TextFile out(path);
  out << groups << "\n";
  for (int g = 0; g < groups; ++g) {
    // Group g lands in subject g / 8 + 1 and run g % 8 + 1; group 9, for instance, is sub-2,
    // run-2. These paths are only written into the list, never created.
    const std::string run = "/data/projects/visual-categories/sub-" + std::to_string(g / 8 + 1) +
                            "/ses-1/func/run-" + std::to_string(g % 8 + 1) + "/";
    // Four entries per group: protocol, VTC, motion and heart rate.
    out << run << "faces_houses.prt\n"
        << run << "run" << std::to_string(g % 8 + 1) << ".vtc\n"
        << run << "run" << std::to_string(g % 8 + 1) << "_3DMC.sdm\n"
        << run << "run" << std::to_string(g % 8 + 1) << "_HR.rtc\n";
  }
}

std::int64_t fileBytes(const std::string& path) {
  // std::filesystem::file_size throws filesystem_error when the file is missing.
  return static_cast<std::int64_t>(std::filesystem::file_size(path));
}

}  // namespace bench
