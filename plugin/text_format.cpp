/*
 * Composes text into fixed-size caller buffers from a small printf-like format and a list of typed
 * FormatArg values. FixedWriter appends with cutting at capacity and writes a NUL after every
 * append. compose walks the format and takes one argument per conversion; the put helpers render
 * integers, hex digits and fixed decimals in small stack buffers and then hand them to the writer.
 * formatText writes from the buffer's start, appendFormatted after its existing text, and
 * copyWhole copies a string all or nothing.
 */
#include "plugin/text_format.h"

#include <charconv>
#include <cstring>

#include "platform/classic_decimal.h"

namespace {

// The size of the largest buffer that text is composed in (the protocol report).
constexpr int kLargestWidth = 100000;

// Appends to a fixed buffer, cutting at its end; keeps the text NUL-terminated.
class FixedWriter {
 public:
  // One byte is kept for the NUL, so size 8 holds 7 characters; a start past the end is clamped to
  // the last byte (size 8, start 20 gives length 7). The caller must pass size greater than 0.
  FixedWriter(char* out, std::size_t size, std::size_t start)
      : out_(out), capacity_(size - 1), length_(start < size ? start : size - 1) {
    out_[length_] = '\0';
  }

  void put(char c) {
    if (length_ < capacity_) out_[length_++] = c;
    out_[length_] = '\0';
  }

  void put(const char* text, std::size_t count) {
    // room cannot wrap below zero because length_ never grows past capacity_.
    std::size_t room = capacity_ - length_;
    std::size_t n = count < room ? count : room;
    std::memcpy(out_ + length_, text, n);
    length_ += n;
    out_[length_] = '\0';
  }

  std::size_t length() const { return length_; }

 private:
  char* out_;
  std::size_t capacity_;
  std::size_t length_;
};

// Pads on the left only: digits "FF" with width 4 and pad '0' give "00FF"; a width no larger than
// count pads nothing.
void putPadded(FixedWriter& writer, const char* digits, std::size_t count, int width, char pad) {
  for (int i = static_cast<int>(count); i < width; ++i) writer.put(pad);
  writer.put(digits, count);
}

void putInteger(FixedWriter& writer, long long value) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  writer.put(digits, static_cast<std::size_t>(result.ptr - digits));
}

void putHex(FixedWriter& writer, long long value, int width, char pad) {
  char digits[24];
  // As printf's %X of an unsigned int: the value's low 32 bits.
  auto bits = static_cast<unsigned long>(static_cast<unsigned int>(value));
  auto result = std::to_chars(digits, digits + sizeof digits, bits, 16);
  for (char* p = digits; p < result.ptr; ++p) {
    // to_chars writes lowercase hex digits; they are raised to match %X.
    if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
  }
  putPadded(writer, digits, static_cast<std::size_t>(result.ptr - digits), width, pad);
}

void putFixed(FixedWriter& writer, double value) {
  // Large enough for every double in fixed notation with six decimals (about 317 characters).
  char digits[400];
  const char* end = printFixedDecimal(digits, digits + sizeof digits, value);
  if (end != nullptr) writer.put(digits, static_cast<std::size_t>(end - digits));
}

std::size_t compose(char* out, std::size_t size, std::size_t start, const char* format,
                    std::initializer_list<FormatArg> args) {
  // Without a usable buffer nothing is written and 0 is returned; with a null format the buffer is
  // still NUL-terminated at start.
  if (out == nullptr || size == 0) return 0;
  FixedWriter writer(out, size, start);
  if (format == nullptr) return writer.length();
  const FormatArg* next = args.begin();
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      writer.put(*p);
      continue;
    }
    ++p;
    if (*p == '%') {
      writer.put('%');
      continue;
    }
    char pad = ' ';
    if (*p == '0') {
      pad = '0';
      ++p;
    }
    // A width beyond the largest buffer pads nothing more that fits: further digits are read
    // but not counted, so that no width overflows or pads for long.
    int width = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
      if (width < kLargestWidth) width = width * 10 + (*p - '0');
    }
    // A format ending in "%", "%0" or a width drops that partial conversion.
    if (*p == '\0') break;
    // Every conversion takes the next argument, even when its kind does not match or its letter is
    // unknown; nothing is written then, but the argument is used up, so later conversions stay
    // paired with later arguments. Conversions past the last argument write nothing.
    const FormatArg* arg = next != args.end() ? next++ : nullptr;
    if (arg == nullptr) continue;
    switch (*p) {
      case 's':
        if (arg->kind == FormatArg::Kind::Text) {
          const char* text = arg->text != nullptr ? arg->text : "(null)";
          writer.put(text, std::strlen(text));
        }
        break;
      case 'd':
      case 'i':
        if (arg->kind == FormatArg::Kind::Integer) putInteger(writer, arg->integer);
        break;
      case 'X':
        if (arg->kind == FormatArg::Kind::Integer) putHex(writer, arg->integer, width, pad);
        break;
      case 'f':
        if (arg->kind == FormatArg::Kind::Real) putFixed(writer, arg->real);
        break;
      default:
        break;
    }
  }
  // The length includes the starting text, so it is the whole text's length, at most size - 1.
  return writer.length();
}

}  // namespace

std::size_t formatText(char* out, std::size_t size, const char* format,
                       std::initializer_list<FormatArg> args) {
  return compose(out, size, 0, format, args);
}

std::size_t appendFormatted(char* out, std::size_t size, const char* format,
                            std::initializer_list<FormatArg> args) {
  if (out == nullptr || size == 0) return 0;
  // strnlen stops at size - 1, so a buffer with no NUL counts as full and only gets its last byte
  // set to NUL.
  return compose(out, size, strnlen(out, size - 1), format, args);
}

bool copyWhole(char* out, std::size_t size, const char* text) {
  if (out == nullptr || size == 0) return false;
  std::size_t length = text != nullptr ? std::strlen(text) : 0;
  // A text whose length equals size does not fit, since the NUL needs a byte; out is then emptied
  // and false returned. A null text copies as empty.
  if (length >= size) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, text, length);
  out[length] = '\0';
  return true;
}
