// Times in seconds as events files write them, taken exactly from their decimal text: an onset
// of 0.0615 s is 61.5 ms, not the nearest binary fraction (61.4999... ms), so rounding to whole
// milliseconds gives what the text says in every run.
#pragma once

#include <cstdint>
#include <string_view>

namespace folwyn_tools {

// Picoseconds: the unit times are held in. Digits finer than a picosecond are dropped.
inline constexpr std::int64_t kPicosecondsPerSecond = 1'000'000'000'000;
inline constexpr std::int64_t kPicosecondsPerMillisecond = 1'000'000'000;
// The largest time taken, 4,000,000 s (some 46 days), so that a sum of two never overflows. A
// protocol in msec ends before 2,147,483.648 s anyway.
inline constexpr std::int64_t kMaxPicoseconds = 4'000'000 * kPicosecondsPerSecond;

enum class TimeParse {
  Read,
  NotANumber,  // not a decimal number: an optional sign, digits with an optional full stop and
               // an optional exponent ("12", "-0.5", "1.5e3", ".25"); no blanks, no "inf"/"nan"
  TooLarge,    // a number beyond kMaxPicoseconds in size
};

// The number of seconds text writes, in picoseconds (finer digits dropped toward zero).
// picoseconds is set only when Read.
TimeParse parseSeconds(std::string_view text, std::int64_t& picoseconds);

// picoseconds rounded to whole milliseconds, halves away from zero (0.5 ms is 1 ms, -0.5 ms is
// -1 ms).
std::int64_t roundToMilliseconds(std::int64_t picoseconds);

}  // namespace folwyn_tools
