// The report page of the example study rendered by a real browser (headless Chromium): it must
// draw the page, not a blank or an error page, over the height the page's content takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/png_image.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 9000;  // taller than the page, so that its end shows

// Renders the page at url into png with a fresh profile and nothing fetched from the network.
ProcessResult screenshot(const std::string& url, const std::string& png, const TempDir& dir) {
  const std::string profile = dir.file("profile-" + fs::path(png).stem().string());
  return runCommand(
      "chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
      "--disable-background-networking --disable-component-update --disable-sync "
      "--user-data-dir=" +
      shellQuote(profile) + " --screenshot=" + shellQuote(png) + " --window-size=" +
      std::to_string(kWindowWidth) + "," + std::to_string(kWindowHeight) + " " + shellQuote(url));
}

// The last row (counted from 1) that holds a pixel other than the page's white; 0 for none.
std::uint32_t contentHeight(const PngImage& image) {
  for (std::uint32_t y = image.height; y > 0; --y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      if (image.pixels[static_cast<std::size_t>(y - 1) * image.width + x] != 0xffffff) return y;
    }
  }
  return 0;
}

TEST(ReportInBrowser, TheExampleStudysPageRendersInHeadlessChromium) {
  ProcessResult found = runCommand("command -v chromium");
  ASSERT_EQ(found.status, 0) << "chromium is missing: scripts/setup.sh installs it";

  const ConvertedStudy run;
  ASSERT_EQ(run.conversion.status, 0) << run.conversion.output;
  const TempDir& dir = run.dir;
  const std::string html = run.path("report.html");
  ProcessResult made = runCommand(shellQuote(FOLWYN_REPORT_PATH) + " " +
                                  shellQuote(run.path("filelist.txt")) + " " + shellQuote(html));
  ASSERT_EQ(made.status, 0) << made.output;

  // A blank page of the same size, to tell the page's own drawing from the browser's frame.
  const std::string blankHtml =
      dir.write("blank.html", "<!DOCTYPE html><html><body></body></html>");
  const std::string png = dir.file("report.png");
  const std::string blankPng = dir.file("blank.png");
  ProcessResult shot = screenshot("file://" + html, png, dir);
  ASSERT_TRUE(fs::exists(png)) << shot.output;
  ProcessResult blankShot = screenshot("file://" + blankHtml, blankPng, dir);
  ASSERT_TRUE(fs::exists(blankPng)) << blankShot.output;

  PngImage image;
  PngImage blank;
  std::string error;
  ASSERT_TRUE(readPng(png, image, error)) << error;
  ASSERT_TRUE(readPng(blankPng, blank, error)) << error;
  EXPECT_EQ(image.width, static_cast<std::uint32_t>(kWindowWidth));
  EXPECT_EQ(image.height, static_cast<std::uint32_t>(kWindowHeight));
  EXPECT_EQ(contentHeight(blank), 0u) << "the blank page is not blank: the check means nothing";

  // The page draws many colours (the previews' time courses, the heat maps' greys, the marks):
  // an error page or a page that failed to lay out draws a handful.
  std::set<std::uint32_t> colours(image.pixels.begin(), image.pixels.end());
  EXPECT_GT(colours.size(), 200u);
  std::size_t dark = 0;
  for (std::uint32_t pixel : image.pixels) {
    if (((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff) < 3 * 64) ++dark;
  }
  EXPECT_GT(dark, image.pixels.size() / 20) << "the previews' dark grounds are missing";

  // Three groups, two of them with a merged preview of 12 and 9 predictors, a preview of 3
  // predictors and two FD traces: the content ends between these heights (CSS pixels at a
  // device scale of 1), well short of the window's bottom.
  const std::uint32_t height = contentHeight(image);
  std::cout << "[ info ] page content " << height << " px high, " << colours.size() << " colours\n";
  EXPECT_GT(height, 3000u);
  EXPECT_LT(height, 7500u);
}

}  // namespace
