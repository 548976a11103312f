// The plug-in library as hosts and other processes load it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_dir.h"

namespace {

using Strings = std::vector<std::string>;

// The exact description the host must print after "getPluginDescription: ". It is matched as one
// whole substring of the host's output, so any change to the plug-in's text, down to its markup
// and spelling, has to be made here as well.
const char kDescription[] =
    "This tool convert from stimulation protocols (*.prt) to design matrices (*.sdm)<P><I>Use of "
    "the tool</I><BR>Before starting the conversion, load a *.vmr.<BR>The protocol file names "
    "(*.prt), functional data names (*.vtc) and motion estimate names (*_3DMC.sdm) are retrieved "
    "from a text file.<BR><I>Notes</I><BR>- Please ensure that the *.vmr or *.vtc file are in the "
    "same directory as the *.prt files, otherwise the protocol cannot be automatically linked to "
    "the *.vtc.<BR>- The *.sdm files are saved in the same directory as the *.vtc file.<BR>- The "
    "number of time points in the design matrix file will depend from the *.vtc file.<BR><I>New "
    "in v0.7:</I> z-Transform motion estimates.<BR><I>New in v0.8:</I> add other external "
    "confounds (in *.sdm file).<BR><I>Added v0.8.2:</I> Filename now also contains VTC "
    "name.<BR><I>0.8.3:</I> Change of resulting file names ((_z) for each confound), automated "
    "recognition of confound names.<BR><I>0.8.4:</I> Bugfix of skipping first protocol name.<BR>";

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Runs the probe program on the plug-in library. With a module name it also passes the host
// executable kept in that folder under the hosts directory; with none, the plug-in is loaded by a
// process that is not the host. Callers compare the probe's whole output, so its lines and their
// order matter.
ProcessResult probe(const std::string& module = "") {
  std::string command = shellQuote(FOLWYN_PROBE_PATH) + " " + shellQuote(FOLWYN_PLUGIN_PATH);
  if (!module.empty()) {
    command +=
        " " + shellQuote(std::string(FOLWYN_FAKE_HOSTS_DIR) + "/" + module + "/TarnwickNZ.exe");
  }
  return runCommand(command);
}

// A run without an anatomical document still loads the plug-in, so the host prints the name,
// version and description it read and reports the init as accepted before execute gives up.
TEST(Loading, TheStandInHostShowsTheTextsAndAcceptsItsVersion) {
  TempDir dir;
  ProcessResult run = runHost("", dir.file("log.txt"));
  EXPECT_EQ(run.status, 4) << run.output;  // no anatomical document: execute returns false
  EXPECT_TRUE(contains(run.output, "getPluginName: folwyn (v0.8.4)\n")) << run.output;
  EXPECT_TRUE(contains(run.output, "getPluginVersion: 0.8.4\n"));
  EXPECT_TRUE(contains(run.output, std::string("getPluginDescription: ") + kDescription + "\n"));
  EXPECT_TRUE(contains(run.output, "initPlugin accepted"));
}

TEST(Loading, HostVersionMatrix) {
  struct Case {
    const char* version;
    bool accepted;
  };
  // The cases expect the host version to be compared part by part against 2.8.0. So 2.8.-1 falls
  // just below and is refused, 2.9.-5 passes on its minor part alone, and 2.7.12 is refused
  // whatever its last part.
  const Case cases[] = {{"2.8.0", true},   {"2.9.-5", true},   {"3.0.0", true},  {"2.7.0", false},
                        {"2.7.12", false}, {"1.99.99", false}, {"2.8.-1", false}};
  const std::string refusal =
      "[message box] Can not execute this plugin - Tarnwick NZ version 2.8 or higher required.";
  for (const Case& c : cases) {
    // A fresh folder per case keeps one version's log from reaching the next.
    TempDir dir;
    // No anatomical document: an accepted plug-in's run stops at once.
    ProcessResult run = runHost(std::string("--host-version ") + c.version, dir.file("log.txt"));
    // Status 4 marks an accepted plug-in whose execute stopped for lack of an anatomical document,
    // and 3 a refused one. The refusal box and the accepted init must each appear in just one of
    // the two cases.
    EXPECT_EQ(run.status, c.accepted ? 4 : 3) << c.version << "\n" << run.output;
    EXPECT_EQ(contains(run.output, refusal), !c.accepted) << c.version;
    EXPECT_EQ(contains(run.output, "initPlugin accepted"), c.accepted) << c.version;
  }
}

// The whole output must be this one line: outside the host the plug-in refuses to init without
// showing any message box.
TEST(Loading, AProcessThatIsNotTheHostIsRefusedSilently) {
  ProcessResult run = probe();
  EXPECT_EQ(run.output, "initPlugin: false\n");
}

TEST(Loading, AHostModuleWithoutItsVersionFunctionIsRefused) {
  ProcessResult run = probe("all_but_version");
  EXPECT_EQ(run.output, "initPlugin: false\n");
}

TEST(Loading, AHostModuleWithOnlyItsVersionFunctionBindsButNeverRuns) {
  // initPlugin succeeds; execute refuses before calling any of the missing functions (a call
  // through a null entry would crash the host).
  EXPECT_EQ(probe("version_only").output, "initPlugin: true\nexecute: false\n");
  // With the message box function bound, execute can name the first function it lacks before
  // refusing. The exact output fixes that message and its place between the two lines.
  EXPECT_EQ(probe("version_and_message_box").output,
            "initPlugin: true\n"
            "[message box] Can not execute this plugin - the host lacks the function "
            "nzShowLogTab.\n"
            "execute: false\n");
}

TEST(Loading, TheLibraryExportsItsFunctionsAndClassMembers) {
  ProcessResult raw =
      runCommand("nm -D --defined-only " + shellQuote(FOLWYN_PLUGIN_PATH) + " | awk '{print $3}'");
  ASSERT_EQ(raw.status, 0) << raw.output;
  for (const char* name : {"createPlugin", "getPluginName", "getPluginVersion",
                           "getPluginDescription", "getAuthor", "getHelpFile", "getGUIScript"}) {
    EXPECT_TRUE(contains(raw.output, std::string("\n") + name + "\n")) << name;
  }
  // With -C the names come demangled, so the class members can be matched by their C++ signatures.
  ProcessResult demangled = runCommand("nm -DC --defined-only " + shellQuote(FOLWYN_PLUGIN_PATH));
  for (const char* member :
       {"TWNZPluginInterface::TWNZPluginInterface()",
        "TWNZPluginInterface::TWNZPluginInterface(TWNZPluginInterface const&)",
        "TWNZPluginInterface::operator=(TWNZPluginInterface const&)",
        "TWNZPluginInterface::~TWNZPluginInterface()", "vtable for TWNZPluginInterface",
        "Folwyn::Folwyn()", "Folwyn::~Folwyn()", "Folwyn::execute()", "Folwyn::initPlugin()"}) {
    EXPECT_TRUE(contains(demangled.output, member)) << member;
  }
  // Nothing of the plug-in's inner working is exported.
  EXPECT_FALSE(contains(demangled.output, "bindHostApi"));
  EXPECT_FALSE(contains(demangled.output, "readFileList"));
}

TEST(Loading, TheStandInHostCarriesNoneOfThePluginsFace) {
  // The plug-in classes and exported functions must stay out of the host, or a loaded plug-in
  // could bind to the host's copies; the host links none of the plug-in's code.
  const std::string host = shellQuote(FOLWYN_HOST_PATH);
  // Both the dynamic table and the full symbol table are searched. No line may contain any of the
  // names anywhere, so even a longer symbol holding one fails.
  for (const char* listing : {"nm -D --defined-only -C ", "nm --defined-only -C "}) {
    ProcessResult symbols = runCommand(listing + host);
    ASSERT_EQ(symbols.status, 0) << symbols.output;
    std::istringstream lines(symbols.output);
    std::string line;
    while (std::getline(lines, line)) {
      for (const char* name :
           {"createPlugin", "getPluginName", "getPluginVersion", "getPluginDescription",
            "getAuthor", "getHelpFile", "getGUIScript", "Folwyn", "TWNZPluginInterface"}) {
        EXPECT_EQ(line.find(name), std::string::npos) << listing << ": " << line;
      }
    }
  }
  // These two names are checked in the dynamic table only.
  ProcessResult exported = runCommand("nm -D --defined-only -C " + host);
  EXPECT_EQ(exported.output.find("readConfoundSdm"), std::string::npos);
  EXPECT_EQ(exported.output.find("hostApi"), std::string::npos);
}

TEST(Loading, NoAnatomicalDocumentShowsTheMessageBoxAndLogs) {
  TempDir dir;
  ProcessResult run = runHost("", dir.file("log.txt"));
  EXPECT_TRUE(contains(run.output,
                       "[message box] This plugin requires that a VMR document is "
                       "available and selected in Tarnwick NZ."));
  // The log must hold just these two entries, the first starting with a newline before the
  // plug-in's prompt.
  EXPECT_EQ(readLogEntries(dir.file("log.txt")),
            (Strings{"\nfolwyn (v0.8.4)> Started...", "No VMR present, action cancelled."}));
}

}  // namespace
