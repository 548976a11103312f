// Reading a PNG file's pixels, for tests that look at a rendered picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row from the top
};

// Decodes the PNG file at path: 8 bits a sample, RGB or RGBA (alpha dropped), not interlaced,
// as browsers write screenshots. False with error set for any other file.
bool readPng(const std::string& path, PngImage& image, std::string& error);
