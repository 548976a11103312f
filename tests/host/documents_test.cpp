// The documents through the host functions, as a plug-in calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/document_functions.h"
#include "host/documents.h"
#include "host/protocol_records.h"
#include "host/standin_host.h"
#include "hostfiles/vtc_file.h"
#include "tests/host/host_test_support.h"
#include "tests/host/protocol_fixtures.h"
#include "tests/support/one_voxel_vtc.h"

namespace {

// Host functions act on process-wide current documents. SetUp closes whatever an earlier test left
// and opens only the anatomical document, and TearDown closes everything again so each test starts
// the same way. The fixture VTC has 40 volumes at a repetition time of 2000 ms and no linked
// protocol.
class Documents : public testing::Test {
 protected:
  void SetUp() override {
    standin::closeAllDocuments();
    anatomy_ = folder_.write("anat/subject01.vmr", "anatomical document\n");
    vtc_ = writeVtc("run1/run1.vtc", 40, 2000.0f);
    std::string error;
    ASSERT_TRUE(standin::openAnatomicalDocument(anatomy_, error)) << error;
  }
  void TearDown() override { standin::closeAllDocuments(); }

  // A VTC of one voxel whose data are the bytes "data" and volumes - 1 further pairs of bytes.
  std::string writeVtc(const std::string& name, std::int16_t volumes, float repetitionTime) {
    std::string error;
    std::filesystem::create_directories(folder_.path() / std::filesystem::path(name).parent_path());
    EXPECT_TRUE(
        writeOneVoxelVtc(folder_.file(name), volumes, repetitionTime, error, vtcData(volumes)))
        << error;
    return folder_.file(name);
  }

  // Two bytes per volume: for 40 volumes this is "data" followed by 76 'v' bytes, 80 bytes in all.
  static std::string vtcData(std::int16_t volumes) {
    return "data" + std::string(2 * static_cast<std::size_t>(volumes) - 4, 'v');
  }

  // Links vtc and hands its header back naming protocol, as the plug-in does.
  void linkWithProtocol(const std::string& vtc, const std::string& protocol) {
    ASSERT_EQ(nzLinkVTCToCurrentVMR(vtc.c_str(), 1), 1);
    ASSERT_NE(nzGetHeaderOfVTCOfCurrentVMR(header_), 0);
    // Bytes 324 to 579 of the 848-byte header hold the protocol name. Zeroing them first ends the
    // new name with a NUL and wipes any longer name left by an earlier link.
    std::memset(header_ + 324, 0, 256);
    std::memcpy(header_ + 324, protocol.c_str(), protocol.size());
    ASSERT_NE(nzSetHeaderOfVTCOfCurrentVMR(header_), 0);
  }

  // Builds one predictor per condition and the constant, as the plug-in does.
  void buildDesignMatrix(bool twoGamma) {
    standin::ProtocolInfo info;
    ASSERT_EQ(nzGetProtocol(&info), 1);
    nzClearDesignMatrix();
    // Predictor k is condition k, so the constant added after the loop sits at index
    // nrOfConditions, one past the last condition.
    for (int k = 0; k < info.nrOfConditions; ++k) {
      standin::ProtocolCondition condition;
      ASSERT_NE(nzGetProtocolCondition(k, &condition), 0);
      ASSERT_EQ(nzAddPredictor(condition.name), 1);
      ASSERT_EQ(nzSetPredictorValuesFromConditionName(condition.name, condition.name, 1.0f), 1);
      ASSERT_EQ(twoGamma ? nzApplyTwoGammaHRFToPredictorWithName(condition.name)
                         : nzApplyBoyntonHRFToPredictorWithName(condition.name),
                1);
    }
    ASSERT_EQ(nzAddPredictor("Constant"), 1);
    float* constant = nzGetPredictor(info.nrOfConditions);
    ASSERT_NE(constant, nullptr);
    // 40 is the fixture VTC's volume count, and no condition backs the constant, so it is filled
    // by hand.
    for (int i = 0; i < 40; ++i) constant[i] = 1.0f;
  }

  hosttest::QuietHost host_;
  hosttest::Folder folder_;
  std::string anatomy_;
  std::string vtc_;
  unsigned char header_[848] = {};
};

TEST_F(Documents, AnatomicalDocumentMustExistBeforeAVtcCanBeLinked) {
  int x = -1, y = -1, z = -1;
  // While the anatomical document from SetUp is open, its dimensions are reported. A failed open
  // only has to name the missing file in its error.
  EXPECT_NE(nzGetCurrentVMR(&x, &y, &z), nullptr);
  std::string error;
  EXPECT_FALSE(standin::openAnatomicalDocument(folder_.file("anat/missing.vmr"), error));
  EXPECT_NE(error.find("missing.vmr"), std::string::npos);

  // With nothing open, both linking and asking for the VTC header return 0.
  standin::closeAllDocuments();
  EXPECT_EQ(nzGetCurrentVMR(&x, &y, &z), nullptr);
  EXPECT_EQ(nzLinkVTCToCurrentVMR(vtc_.c_str(), 1), 0);
  EXPECT_EQ(nzGetHeaderOfVTCOfCurrentVMR(header_), 0);
}

TEST_F(Documents, FailedLinkLeavesNoVtcLinked) {
  // A good link comes first, so each failure below has to drop the VTC already linked, not just
  // decline the new one. With none linked, adding a predictor and saving fail as well.
  ASSERT_EQ(nzLinkVTCToCurrentVMR(vtc_.c_str(), 1), 1);
  const std::string notVtc = folder_.write("run1/notes.vtc", std::string(900, 'x'));
  // A copy that stopped two bytes short of its data: the host cannot link it.
  const std::string bytes = hosttest::readBytes(vtc_);
  const std::string cut = folder_.write("run1/cut.vtc", bytes.substr(0, bytes.size() - 2));
  for (const std::string& path : {notVtc, cut, folder_.file("run1/missing.vtc")}) {
    EXPECT_EQ(nzLinkVTCToCurrentVMR(path.c_str(), 1), 0) << path;
    EXPECT_EQ(nzGetHeaderOfVTCOfCurrentVMR(header_), 0);
    EXPECT_EQ(nzAddPredictor("Task"), 0);
    EXPECT_EQ(nzSaveVTCOfCurrentVMR(folder_.file("run1/saved.vtc").c_str()), 0);
  }
  EXPECT_EQ(nzLinkVTCToCurrentVMR(nullptr, 1), 0);
}

TEST_F(Documents, HeaderComesOutWithVolumesAndGoesBackWithTheProtocolName) {
  folder_.write("run1/task.prt", hosttest::kVolumeProtocol);
  linkWithProtocol(vtc_, "task.prt");
  std::int32_t volumes;
  // The volume count sits as a 32-bit integer at byte 4 of the header handed out.
  std::memcpy(&volumes, header_ + 4, 4);
  EXPECT_EQ(volumes, 40);

  // Saved in the host's layout: the protocol linked, every byte of the data as it was.
  const std::string saved = folder_.file("run1/saved.vtc");
  ASSERT_EQ(nzSaveVTCOfCurrentVMR(saved.c_str()), 1);
  hostfiles::VtcHeader header;
  std::string data, error;
  ASSERT_TRUE(hostfiles::readVtcFile(saved, 1 << 20, header, data, error)) << error;
  // The saved file records exactly one linked protocol, current at index 0, under the name written
  // at byte 324.
  EXPECT_EQ(header.linkedProtocols, 1);
  EXPECT_EQ(header.protocolName, "task.prt");
  EXPECT_EQ(header.currentProtocol, 0);
  EXPECT_EQ(header.volumes, 40);
  EXPECT_EQ(header.repetitionTimeMs, 2000.0f);
  EXPECT_EQ(data, vtcData(40));

  // Linked again, it hands out the protocol it holds.
  ASSERT_EQ(nzLinkVTCToCurrentVMR(saved.c_str(), 1), 1);
  ASSERT_EQ(nzGetHeaderOfVTCOfCurrentVMR(header_), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(header_ + 324), "task.prt");
}

TEST_F(Documents, ProtocolIsFoundBesideTheVtcThenBesideTheAnatomicalDocument) {
  // At first only the anatomical folder holds task.prt, so its msec protocol (timeResolution 0) is
  // used. Once run1 holds one too, the volume protocol beside the VTC wins (timeResolution 1).
  folder_.write("anat/task.prt", hosttest::kMsecProtocol);
  standin::ProtocolInfo info;
  linkWithProtocol(vtc_, "task.prt");
  ASSERT_EQ(nzGetProtocol(&info), 1);
  EXPECT_EQ(info.timeResolution, 0);

  folder_.write("run1/task.prt", hosttest::kVolumeProtocol);
  linkWithProtocol(vtc_, "task.prt");
  ASSERT_EQ(nzGetProtocol(&info), 1);
  EXPECT_EQ(info.timeResolution, 1);
  EXPECT_STREQ(info.fileName, "task.prt");
  EXPECT_EQ(info.nrOfConditions, 2);

  standin::ProtocolCondition condition;
  // Conditions are indexed from 0, so index 1 is "Face trials", whose interval 11-20 comes back as
  // written, in volumes.
  ASSERT_EQ(nzGetProtocolCondition(1, &condition), 1);
  EXPECT_STREQ(condition.name, "Face trials");
  ASSERT_EQ(condition.nrOfIntervals, 1);
  EXPECT_EQ(condition.intervalStarts[0], 11);
  EXPECT_EQ(condition.intervalEnds[0], 20);
  // The protocol colour 255 0 0 comes back with red in bits 16 to 23.
  EXPECT_EQ(condition.color, 0xFF0000);
  // Indices outside 0 to nrOfConditions - 1 are refused.
  for (int index : {-1, 2}) EXPECT_EQ(nzGetProtocolCondition(index, &condition), 0);

  // Clearing leaves no protocol current, so both reads fail afterwards.
  nzClearProtocol();
  EXPECT_EQ(nzGetProtocol(&info), 0);
  EXPECT_EQ(nzGetProtocolCondition(0, &condition), 0);
}

TEST_F(Documents, MissingOrDamagedProtocolLeavesNoneCurrent) {
  folder_.write("run1/task.prt", hosttest::kVolumeProtocol);
  // Only the first 300 characters are written, so the file stops partway through.
  folder_.write("run1/damaged.prt", hosttest::kVolumeProtocol.substr(0, 300));
  // The damaged file beside the VTC is the one named; a good one beside the anatomical
  // document does not stand in for it.
  folder_.write("anat/damaged.prt", hosttest::kVolumeProtocol);
  standin::ProtocolInfo info;
  for (const char* name : {"missing.prt", "damaged.prt", ""}) {
    // Each pass first relinks the good protocol so that one is current. Naming a missing,
    // truncated or empty protocol must then drop it rather than keep the previous one.
    linkWithProtocol(vtc_, "task.prt");
    ASSERT_EQ(nzGetProtocol(&info), 1);
    linkWithProtocol(vtc_, name);
    EXPECT_EQ(nzGetProtocol(&info), 0) << name;
  }
}

TEST_F(Documents, RefusedHeaderChangesNothing) {
  folder_.write("run1/task.prt", hosttest::kVolumeProtocol);
  linkWithProtocol(vtc_, "task.prt");
  unsigned char broken[848];
  std::memcpy(broken, header_, sizeof broken);
  const std::int32_t otherVolumes = 41;
  // A header that claims 41 volumes, where the linked VTC has 40, is refused.
  std::memcpy(broken + 4, &otherVolumes, 4);
  EXPECT_EQ(nzSetHeaderOfVTCOfCurrentVMR(broken), 0);
  std::memcpy(broken, header_, sizeof broken);
  std::memset(broken + 324, 'p', 256);  // a protocol name without its end
  EXPECT_EQ(nzSetHeaderOfVTCOfCurrentVMR(broken), 0);
  standin::ProtocolInfo info;
  // After both refusals the protocol is still current and the header reads back byte for byte as
  // before.
  EXPECT_EQ(nzGetProtocol(&info), 1);
  unsigned char after[848];
  ASSERT_EQ(nzGetHeaderOfVTCOfCurrentVMR(after), 1);
  EXPECT_EQ(std::memcmp(after, header_, sizeof after), 0);
}

TEST_F(Documents, WholeRunSavesTheDesignMatrixWithTheValuesWritten) {
  folder_.write("run1/task.prt", hosttest::kVolumeProtocol);
  linkWithProtocol(vtc_, "task.prt");
  buildDesignMatrix(true);
  // Predictor 1 is "Face trials", copied here to compare against its column in the saved file.
  const std::vector<float> face(nzGetPredictor(1), nzGetPredictor(1) + 40);
  const std::string sdm = folder_.file("run1/run1_task.sdm");
  ASSERT_EQ(nzSaveSingleStudyGLMDesignMatrix(sdm.c_str()), 1);

  std::istringstream text(hosttest::readBytes(sdm));
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(text, line)) lines.push_back(line);
  // There are nine lines before the rows, the last being the quoted predictor names, then one row
  // per volume.
  ASSERT_EQ(lines.size(), 9u + 40u);
  EXPECT_EQ(lines[2], "NrOfPredictors:          3");
  EXPECT_EQ(lines[3], "NrOfDataPoints:          40");
  EXPECT_EQ(lines[4], "IncludesConstant:        1");
  // Counting from 1, predictor 3 of 3 is the constant, so it is the one marked as confound.
  EXPECT_EQ(lines[5], "FirstConfoundPredictor:  3");
  // One RGB triple per predictor in order: the two protocol colours, then white for the constant.
  EXPECT_EQ(lines[7], "64 64 64   255 0 0   255 255 255");
  EXPECT_EQ(lines[8], "\"Fixation\" \"Face trials\" \"Constant\"");
  // Three fields of twelve characters a row, each value to 6 significant digits.
  for (std::size_t row = 0; row < 40; ++row) {
    const std::string& values = lines[9 + row];
    ASSERT_EQ(values.size(), 36u) << "row " << row;
    // The face value is the second 12-character field, characters 12 to 23, read from its first
    // non-space.
    const std::size_t start = values.find_first_not_of(' ', 12);
    double faceValue = 0.0;
    std::from_chars(values.data() + start, values.data() + 24, faceValue);
    // The tolerance is 5e-6 of the value. Its scale is floored at 1e-3, so values near zero still
    // get 5e-9.
    EXPECT_NEAR(faceValue, face[row], 5e-6 * std::max(1e-3, std::fabs(double{face[row]})))
        << "row " << row;
    EXPECT_EQ(values.substr(24), "           1") << "row " << row;
  }
  // The face block (volumes 11-20) has risen well before its end and fallen after it.
  EXPECT_GT(face[18], 0.9f);
  // Index 2 is volume 3, well before the block's onset at volume 11.
  EXPECT_LT(face[2], 0.01f);
}

TEST_F(Documents, ConvolvingAgainStartsFromTheBoxcar) {
  folder_.write("run1/task.prt", hosttest::kVolumeProtocol);
  linkWithProtocol(vtc_, "task.prt");
  buildDesignMatrix(false);
  // A second convolution must start again from the boxcar, so the values equal those of a single
  // convolution instead of being smoothed twice.
  const std::vector<float> once(nzGetPredictor(1), nzGetPredictor(1) + 40);
  ASSERT_EQ(nzApplyBoyntonHRFToPredictorWithName("Face trials"), 1);
  EXPECT_EQ(std::vector<float>(nzGetPredictor(1), nzGetPredictor(1) + 40), once);

  // Refilling puts the raw boxcar back: 2 on indices 10 to 19, the one-based volumes 11 to 20, and
  // 0 on either side.
  ASSERT_EQ(nzSetPredictorValuesFromConditionName("Face trials", "Face trials", 2.0f), 1);
  const float* boxcar = nzGetPredictor(1);
  EXPECT_EQ(boxcar[9], 0.0f);
  EXPECT_EQ(boxcar[10], 2.0f);
  EXPECT_EQ(boxcar[19], 2.0f);
  EXPECT_EQ(boxcar[20], 0.0f);
}

TEST_F(Documents, DesignMatrixRefusesWhatItDoesNotHold) {
  folder_.write("run1/task.prt", hosttest::kVolumeProtocol);
  linkWithProtocol(vtc_, "task.prt");
  nzClearDesignMatrix();
  // With no predictors, saving fails and no file is created.
  EXPECT_EQ(nzSaveSingleStudyGLMDesignMatrix(folder_.file("run1/empty.sdm").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_.file("run1/empty.sdm")));
  ASSERT_EQ(nzAddPredictor("Fixation"), 1);
  // "Rest" is not a condition of the protocol, and on the next line "Faces" is not a predictor.
  EXPECT_EQ(nzSetPredictorValuesFromConditionName("Fixation", "Rest", 1.0f), 0);
  EXPECT_EQ(nzSetPredictorValuesFromConditionName("Faces", "Fixation", 1.0f), 0);
  EXPECT_EQ(nzApplyTwoGammaHRFToPredictorWithName("Fixation"), 0);  // never filled
  EXPECT_EQ(nzApplyBoyntonHRFToPredictorWithName(nullptr), 0);
  EXPECT_EQ(nzGetPredictor(-1), nullptr);
  // Index 1 is past the single predictor, "Fixation", at index 0.
  EXPECT_EQ(nzGetPredictor(1), nullptr);
  EXPECT_EQ(nzSaveSingleStudyGLMDesignMatrix(folder_.file("missing/x.sdm").c_str()), 0);
  EXPECT_EQ(nzSaveSingleStudyGLMDesignMatrix(nullptr), 0);
  nzClearDesignMatrix();
  EXPECT_EQ(nzGetPredictor(0), nullptr);
}

TEST_F(Documents, AProtocolInMsecNeedsTheVtcsRepetitionTime) {
  const std::string untimed = writeVtc("run1/untimed.vtc", 40, 0.0f);
  folder_.write("run1/msec.prt", hosttest::kMsecProtocol);
  folder_.write("run1/volumes.prt", hosttest::kVolumeProtocol);
  // A msec protocol cannot be mapped to volumes with a repetition time of 0, so filling fails. The
  // same design in volumes needs no repetition time and succeeds.
  linkWithProtocol(untimed, "msec.prt");
  nzClearDesignMatrix();
  ASSERT_EQ(nzAddPredictor("Face trials"), 1);
  EXPECT_EQ(nzSetPredictorValuesFromConditionName("Face trials", "Face trials", 1.0f), 0);
  linkWithProtocol(untimed, "volumes.prt");
  nzClearDesignMatrix();
  ASSERT_EQ(nzAddPredictor("Face trials"), 1);
  EXPECT_EQ(nzSetPredictorValuesFromConditionName("Face trials", "Face trials", 1.0f), 1);
}

TEST_F(Documents, EveryCallIsJournalledWithItsArgumentsAndResult) {
  const std::string calls = folder_.file("calls.txt");
  // A second host that journals to calls.txt. Each call adds one tab-separated line holding its
  // name, its arguments and its result, with the path passed through escapeLine.
  hosttest::QuietHost journalling(calls);
  nzLinkVTCToCurrentVMR(vtc_.c_str(), 1);
  nzAddPredictor("Face trials");
  nzSetPredictorValuesFromConditionName("Face trials", "Face trials", 1.5f);
  // Index 3 is past the single predictor, so the journalled result is null; the fill before it is
  // journalled with result 0.
  nzGetPredictor(3);
  EXPECT_EQ(hosttest::readBytes(calls),
            "nzLinkVTCToCurrentVMR\t" + standin::escapeLine(vtc_) +
                "\t1\t1\n"
                "nzAddPredictor\tFace trials\t1\n"
                "nzSetPredictorValuesFromConditionName\tFace trials\tFace trials\t1.5\t0\n"
                "nzGetPredictor\t3\tnull\n");
}

}  // namespace
