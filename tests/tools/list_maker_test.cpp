// folwyn-list: the file list of a study made from its folders, on folders laid out as labs lay
// them out, and on folders it cannot pair for sure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/list/list_command.h"
#include "tools/list/pairing.h"
#include "tools/list/study_scan.h"

namespace {

namespace fs = std::filesystem;

// What one run of the list command left behind, so a test can check the exit status, both output
// streams and the written list together; status stays -1 until listCommand has returned.
struct Made {
  int status = -1;
  std::string out;
  std::string err;
  std::string list;  // the list written; empty when none
};

// The words are the study folder, the list path, then any options, with no program name in front,
// and argc is their count. The char pointers point into words, which is not resized after they are
// taken, so they stay valid through the call.
Made makeList(const fs::path& study, const fs::path& list, std::vector<std::string> options = {}) {
  std::vector<std::string> words = {study.string(), list.string()};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  std::ostringstream out;
  std::ostringstream err;
  Made made;
  made.status = folwyn_tools::listCommand(static_cast<int>(argv.size()), argv.data(), out, err);
  made.out = out.str();
  made.err = err.str();
  made.list = readFile(list.string());
  return made;
}

// Empty files at the given paths below root: pairing looks at names only.
void touch(const fs::path& root, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // Parent folders are made first so nested names such as "s1/run2/task.prt" can be created in
    // one call; writing the empty string leaves each file empty.
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name) << "";
  }
}

TEST(ListMaker, TheExampleStudysListComesOutAsBundled) {
  TempDir dir;
  // The bundled study is copied into a temporary folder so that made.txt is written there and not
  // into the source tree; the result must then match the bundled filelist.txt byte for byte.
  fs::copy(fs::path(FOLWYN_SOURCE_DIR) / "examples" / "study", dir.path() / "study",
           fs::copy_options::recursive);
  const Made made = makeList(dir.path() / "study", dir.path() / "study" / "made.txt");
  EXPECT_EQ(made.status, 0) << made.out << made.err;
  EXPECT_EQ(made.list,
            readFile((fs::path(FOLWYN_SOURCE_DIR) / "examples" / "study" / "filelist.txt").string()));
  EXPECT_NE(made.out.find("  run1/faces_houses.prt       run1/run1.vtc  3DMC HR RVT\n"),
            std::string::npos)
      << made.out;
  // Unlike the empty files of the other tests, the bundled files leave the check after the listing
  // with no problems.
  EXPECT_NE(made.out.find("Summary: 3 group(s), 0 problem(s)"), std::string::npos) << made.out;
}

// Labs lay studies out in run folders, in one folder per subject with several runs (paired by the
// longest shared name part: run1 with run1, not run10), and with the host's own long VTC names
// (whose design matrices from an earlier batch hold "_3DMC" but are no motion files).
TEST(ListMaker, FoldersAsLabsLayThemOut) {
  // Each layout gives a name for failure messages, the files to create, extra command words and
  // the exact list expected.
  struct Layout {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> options;
    std::string list;
  };
  // Each expected list starts with the number of groups, then each group's paths with the protocol
  // first; a path holding a blank is quoted, as "s2/run1/s2 run1.vtc" shows. s1/anat/s1.vmr is
  // left out, as are, in the last layout, the two long design matrices holding "_3DMC"; with
  // --confounds 3DMC the RVT files are left out too.
  const Layout layouts[] = {
      {"run folders",
       {"s1/run2/task.prt", "s1/run2/run2.vtc", "s1/run2/run2_3DMC.sdm", "s1/run10/task.prt",
        "s1/run10/run10.vtc", "s1/run10/run10_3DMC.sdm", "s1/run10/run10_HR.rtc",
        "s1/anat/s1.vmr", "s2/run1/task.prt", "s2/run1/s2 run1.vtc"},
       {},
       "3\ns1/run2/task.prt\ns1/run2/run2.vtc\ns1/run2/run2_3DMC.sdm\n"
       "s1/run10/task.prt\ns1/run10/run10.vtc\ns1/run10/run10_3DMC.sdm\ns1/run10/run10_HR.rtc\n"
       "s2/run1/task.prt\n\"s2/run1/s2 run1.vtc\"\n"},
      {"one folder per subject with several runs",
       {"sub-02/run1.prt", "sub-02/run1.vtc", "sub-02/run1_3DMC.sdm", "sub-02/run1_RVT.sdm",
        "sub-02/run10.prt", "sub-02/run10.vtc", "sub-02/run10_3DMC.sdm", "sub-02/run10_RVT.sdm",
        "sub-10/run1.prt", "sub-10/run1.vtc", "sub-10/run1_3DMC.sdm"},
       {"--confounds", "3DMC"},
       "3\nsub-02/run1.prt\nsub-02/run1.vtc\nsub-02/run1_3DMC.sdm\n"
       "sub-02/run10.prt\nsub-02/run10.vtc\nsub-02/run10_3DMC.sdm\n"
       "sub-10/run1.prt\nsub-10/run1.vtc\nsub-10/run1_3DMC.sdm\n"},
      {"the host's long VTC names",
       {"CG/CG_OLOC_run1.prt", "CG/CG_OLOC_run1_SCCAI_3DMCTS_LTR_THPGLMF2c_TAL.vtc",
        "CG/CG_OLOC_run1_3DMC.sdm", "CG/CG_OLOC_run2.prt",
        "CG/CG_OLOC_run2_SCCAI_3DMCTS_LTR_THPGLMF2c_TAL.vtc", "CG/CG_OLOC_run2_3DMC.sdm",
        "CG/CG_OLOC_run1_SCCAI_3DMCTS_LTR_THPGLMF2c_TAL_CG_OLOC_run1.sdm",
        "CG/CG_OLOC_run1_SCCAI_3DMCTS_LTR_THPGLMF2c_TAL_CG_OLOC_run1_3DMC_z.sdm"},
       {},
       "2\nCG/CG_OLOC_run1.prt\nCG/CG_OLOC_run1_SCCAI_3DMCTS_LTR_THPGLMF2c_TAL.vtc\n"
       "CG/CG_OLOC_run1_3DMC.sdm\nCG/CG_OLOC_run2.prt\n"
       "CG/CG_OLOC_run2_SCCAI_3DMCTS_LTR_THPGLMF2c_TAL.vtc\nCG/CG_OLOC_run2_3DMC.sdm\n"},
  };
  for (const Layout& layout : layouts) {
    TempDir dir;
    touch(dir.path() / "study", layout.files);
    const Made made = makeList(dir.path() / "study", dir.path() / "study" / "list.txt",
                               layout.options);
    // The files are empty: the check that follows finds problems, but the list is written.
    EXPECT_EQ(made.status, 1) << layout.what << "\n" << made.out << made.err;
    EXPECT_EQ(made.list, layout.list) << layout.what << "\n" << made.err;
  }
}

// The list elsewhere than the study: entries lead there from the list's folder.
TEST(ListMaker, EntriesAreRelativeToTheListsFolder) {
  TempDir dir;
  touch(dir.path() / "data" / "study", {"run1/a.prt", "run1/a.vtc"});
  fs::create_directories(dir.path() / "lists");
  const Made made = makeList(dir.path() / "data" / "study", dir.path() / "lists" / "l.txt");
  // The expected paths climb out of lists and back down into data/study: lists/l.txt reaches
  // run1/a.prt as ../data/study/run1/a.prt.
  EXPECT_EQ(made.list, "1\n../data/study/run1/a.prt\n../data/study/run1/a.vtc\n") << made.err;
}

TEST(ListMaker, WhatItCannotPairForSureIsAnErrorAndNoListIsWritten) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::string error;  // a part of the error output
  };
  const Case cases[] = {
      {"a protocol that shares as much with two VTCs",
       {"sub-01/task.prt", "sub-01/run1.vtc", "sub-01/run2.vtc"},
       "sub-01/task.prt (protocol) shares no longer name part with one VTC than with the "
       "others: it could belong to "},
      {"a motion file of no run", {"s/run1.prt", "s/run1.vtc", "s/run2.prt", "s/run2.vtc",
                                   "s/motion_3DMC.sdm"},
       "s/motion_3DMC.sdm (motion) shares no longer name part"},
      {"two motion files of one run", {"r/a.prt", "r/a.vtc", "r/a_3DMC.sdm", "r/a_3DMC.rtc"},
       "r/a.vtc has two motion files, "},
      {"no protocol with a VTC", {"r/a.prt", "q/b.vtc"}, "no protocol (*.prt) with a VTC"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    touch(dir.path(), c.files);
    // The command runs from inside the temporary folder on ".", so its messages carry short paths
    // such as "sub-01/task.prt" that the expected text can match. The old working folder is
    // restored before any check and before the folder is deleted at the end of the iteration, so
    // nothing later runs inside a removed folder.
    const fs::path current = fs::current_path();
    fs::current_path(dir.path());
    const Made made = makeList(".", "list.txt");
    fs::current_path(current);
    // Status 2 here, against 1 when the list is written but the check finds problems, and no list
    // file may exist afterwards.
    EXPECT_EQ(made.status, 2) << c.what;
    EXPECT_NE(made.err.find(c.error), std::string::npos) << c.what << "\n" << made.err;
    EXPECT_NE(made.err.find("no list written"), std::string::npos) << c.what;
    EXPECT_FALSE(fs::exists(dir.path() / "list.txt")) << c.what;
  }
}

TEST(ListMaker, ProtocolsWithoutAVtcAndVtcsWithoutAProtocolAreListedAtTheEnd) {
  TempDir dir;
  // run2 has a protocol and no VTC and run3 a VTC and no protocol, so only run1 makes a group.
  touch(dir.path() / "study", {"run1/a.prt", "run1/a.vtc", "run2/b.prt", "run3/c.vtc"});
  const Made made = makeList(dir.path() / "study", dir.path() / "study" / "list.txt");
  EXPECT_EQ(made.list, "1\nrun1/a.prt\nrun1/a.vtc\n");
  const std::size_t protocols = made.out.find("Protocols without a VTC in their folder");
  const std::size_t vtcs = made.out.find("VTCs without a protocol");
  ASSERT_NE(protocols, std::string::npos) << made.out;
  ASSERT_NE(vtcs, std::string::npos) << made.out;
  // Each path is searched from the position of its own heading, so it must appear after that
  // heading and not merely somewhere in the output.
  EXPECT_NE(made.out.find("run2/b.prt", protocols), std::string::npos);
  EXPECT_NE(made.out.find("run3/c.vtc", vtcs), std::string::npos);
}

TEST(ListMaker, NamePartsAndNaturalOrder) {
  using folwyn_tools::naturalLess;
  using folwyn_tools::sharedNamePart;
  // The expected counts fit letters and digits counted without regard to case, up to the last
  // place where both names break at a separator or end: "CG_OLOC_run1" gives 10,
  // "sub-01_task-faces_run-" gives 17, and "run1" against "run10" gives 0 because the shared
  // "run1" runs into a digit in the second name.
  EXPECT_EQ(sharedNamePart("run1_3DMC", "run1"), 4u);
  EXPECT_EQ(sharedNamePart("run1_3DMC", "run10"), 0u);
  EXPECT_EQ(sharedNamePart("sub-01_task-faces_run-1_events", "sub-01_task-faces_run-1_bold"), 18u);
  EXPECT_EQ(sharedNamePart("sub-01_task-faces_run-1_events", "sub-01_task-faces_run-2_bold"), 17u);
  EXPECT_EQ(sharedNamePart("CG_OLOC_run1", "cg_oloc_RUN1_SCCAI_3DMCTS_TAL"), 10u);
  EXPECT_EQ(sharedNamePart("task", "run1"), 0u);
  // Digit runs are compared as numbers, so run2 comes before run10 and sub-2 before sub-10, where
  // plain text order would put them the other way round.
  EXPECT_TRUE(naturalLess("run2", "run10"));
  EXPECT_TRUE(naturalLess("sub-2/x", "sub-10/x"));
  EXPECT_TRUE(naturalLess("run01", "run1"));  // equal numbers: the text decides, so the order is total
  EXPECT_FALSE(naturalLess("run10", "run2"));
  EXPECT_FALSE(naturalLess("a", "a"));
}

}  // namespace
