// Exact conversions between doubles and decimal text in the classic locale (full stop as the
// decimal point), whatever locale the process runs in: the rare values that the plug-in's own
// quick conversions leave to the system. On POSIX they go through the C library (a locale object
// of the classic locale, never the process's); on Windows through the C++ runtime, which is
// linked into the DLL.
#pragma once

// Writes value as "%.6f" does in the classic locale (fixed notation, exactly six decimals, the
// exact value of the double rounded to nearest) into [out, end). Returns the end of the text, or
// null when the room did not suffice (nothing usable written). An infinity or a NaN is written
// as printing writes it ("inf", "-nan").
char* printFixedDecimal(char* out, char* end, double value);

// Writes value as "%.6g" does in the classic locale (six significant digits, fixed or scientific
// notation, no trailing zeros) into [out, end). Returns the end of the text, or null when the
// room did not suffice. An infinity or a NaN as printFixedDecimal.
char* printGeneralDecimal(char* out, char* end, double value);

// True when [begin, end) is wholly a decimal number: an optional "-", digits with an optional
// fraction after a full stop (at least one digit in all), an optional exponent ("e" or "E", an
// optional sign, digits); then value holds the double nearest to it. False, value unchanged, for
// any other text ("+" first, white space, "nan", "inf", hexadecimal, trailing text) and for a
// number out of the range of a double: one whose magnitude rounds to infinity, or one other than
// zero that rounds to zero. A subnormal result is in range. A long text (a long run of digits)
// may be copied into storage of its own: std::bad_alloc when memory runs out.
bool readDecimal(const char* begin, const char* end, double& value);
