// The version texts agree with the project version of CMakeLists.txt, their one source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_driver.h"
#include "plugin/folwyn_plugin.h"
#include "tests/support/scripted_host.h"

namespace {

const std::string kProjectVersion = FOLWYN_PROJECT_VERSION;

TEST(VersionTexts, AgreeWithTheProjectVersion) {
  EXPECT_EQ(std::string(getPluginVersion()), kProjectVersion);
  EXPECT_EQ(std::string(getPluginName()), "folwyn (v" + kProjectVersion + ")");
  // The description's history ends with the entry of this version.
  const std::string description = getPluginDescription();
  EXPECT_NE(description.find("<I>" + kProjectVersion + ":</I>"), std::string::npos);
  // A run opens its log with the plug-in's name.
  ScriptedHost host;
  host.haveVmr = false;
  runBatch();
  ASSERT_FALSE(host.log.empty());
  EXPECT_EQ(host.log.front(), "\n" + std::string(getPluginName()) + "> Started...");
}

}  // namespace
