// Events files into protocols: times and rounding, what is left out or changed, the order and
// set of conditions, Rest, weights, the errors that name their line, and the protocol written
// and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostfiles/protocol_file.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/import_invocation.h"
#include "tools/import/decimal_time.h"
#include "tools/import/events_protocol.h"
#include "tools/import/events_reader.h"
#include "tools/import/import_command.h"

namespace {

using folwyn_tools::EventsRead;
using folwyn_tools::ProtocolPlan;
using folwyn_tools::RunProtocol;

// Reads an events table that the test expects to be accepted: a refusal is recorded as a failure
// carrying readEvents' message, but whatever was filled in is still returned, so the caller's own
// checks go on. The optional argument names the column that holds the weights.
EventsRead read(const std::string& text, const std::string& weights = "") {
  folwyn_tools::EventsOptions options;
  options.weightsColumn = weights;
  EventsRead events;
  std::string error;
  EXPECT_TRUE(folwyn_tools::readEvents(text, options, events, error)) << error;
  return events;
}

// The one event of a file of one row "onset duration".
folwyn_tools::Event onlyEvent(const std::string& onset, const std::string& duration) {
  const EventsRead events = read("onset\tduration\n" + onset + "\t" + duration + "\n");
  EXPECT_EQ(events.types.size(), 1u);
  EXPECT_EQ(events.types[0].events.size(), 1u);
  // at(0) rather than [0], so that a table giving no event throws and fails this test instead of
  // reading past the end of the vector.
  return events.types[0].events.at(0);
}

// start is the first millisecond and end is the last millisecond covered. So 10 s with 1.5 s gives
// 10000 + 1500 - 1 = 11499, and a duration that rounds to no millisecond leaves end equal to
// start. Rounding works on the decimal digits as written, not on a binary double, so 0.0615 s
// gives exactly 61.5 ms and rounds up to 62.
TEST(ImportEvents, TimesBecomeMillisecondsRoundedOnTheDecimalText) {
  struct Case {
    const char* onset;
    const char* duration;
    std::int32_t start, end;
  };
  // Worked case: 2147483.6465 s is 2147483646.5 ms, which rounds to 2147483647, the largest
  // int32_t. The row 0.0614999 gives 61.4999 ms and stays at 61. A start of -250 ms is raised to
  // 0, while its end, -250 + 1000 - 1 = 749, stays where it was.
  const Case cases[] = {
      {"0.061", "2", 61, 2060},        // 0.061 s is below 61 ms in binary: still 61
      {"1e1", "1.5E0", 10000, 11499},  // exponent forms
      {"0.0615", "0.0005", 62, 62},    // halves away from zero, on the text: 61.5 ms is 62
      {"0.0614999", "1", 61, 1060},    // just below the half
      {"3", "0", 3000, 3000},          // duration 0: a 1 ms impulse
      {"3", "0.0004", 3000, 3000},     // shorter than a millisecond: an impulse as well
      {"+2.5", ".5", 2500, 2999},      // a leading "+", a fraction without its 0
      {"7.", "1", 7000, 7999},         // a full stop without a fraction
      {"-0.25", "1", 0, 749},          // starts before 0: cut at 0
      {"2147483.6465", "0.001", 2147483647, 2147483647},  // the last millisecond a protocol holds
      {"12.0000000000004", "0.9999999999996", 12000, 12999},  // digits finer than a picosecond
  };
  for (const Case& c : cases) {
    // Names the failing onset and duration in gtest's output, since all the cases share one test.
    SCOPED_TRACE(std::string(c.onset) + " + " + c.duration);
    const folwyn_tools::Event event = onlyEvent(c.onset, c.duration);
    EXPECT_EQ(event.start, c.start);
    EXPECT_EQ(event.end, c.end);
  }
}

TEST(ImportEvents, RowsLeftOutOrChangedAreCountedWithTheirFirstLine) {
  const EventsRead events = read(
      "onset\tduration\ttrial_type\n"
      "5\t1\tface\n"
      "6\tn/a\tface\n"    // line 3: an impulse
      "-3\t1\thouse\n"    // line 4: ends before 0, left out
      "7\t1\tn/a\n"       // line 5: no trial type, left out
      "-0.5\t2\thouse\n"  // line 6: cut at 0
      "8\t1\tn/a\n"       // line 7
      "-1\t0\thouse\n");  // line 8: an impulse before 0, left out
  // rows counts every data row read, including the three left out: 7 rows below the header.
  EXPECT_EQ(events.rows, 7);
  EXPECT_EQ(events.durationMissing.count, 1);
  EXPECT_EQ(events.durationMissing.firstLine, 3);
  EXPECT_EQ(events.endedBeforeZero.count, 2);
  EXPECT_EQ(events.endedBeforeZero.firstLine, 4);
  EXPECT_EQ(events.withoutType.count, 2);
  EXPECT_EQ(events.withoutType.firstLine, 5);
  EXPECT_EQ(events.cutAtZero.count, 1);
  EXPECT_EQ(events.cutAtZero.firstLine, 6);
  ASSERT_EQ(events.types.size(), 2u);
  EXPECT_EQ(events.types[0].events.size(), 2u);  // face: 5 s and the impulse at 6 s
  EXPECT_EQ(events.types[0].events[1].start, 6000);
  EXPECT_EQ(events.types[0].events[1].end, 6000);
  ASSERT_EQ(events.types[1].events.size(), 1u);  // house: the one cut at 0
  EXPECT_EQ(events.types[1].events[0].start, 0);
  EXPECT_EQ(events.types[1].events[0].end, 1499);
}

// The byte-order mark before the header, the carriage returns, the empty line and the spaces
// around " 30 " are all accepted. The columns are found by name, so their order and the extra
// columns do not matter.
TEST(ImportEvents, TheTableMayComeWithAByteOrderMarkCrLfBlankLinesAndOtherColumns) {
  const EventsRead events = read(
      "\xEF\xBB\xBFstim_file\tonset\tresponse_time\tduration\ttrial_type\r\n"
      "a.png\t 30 \tn/a\t2\thouse\r\n"
      "\r\n"
      "b.png\t10\t0.5\t2\tface\r\n");
  ASSERT_EQ(events.types.size(), 2u);
  EXPECT_EQ(events.types[0].name, "face");
  EXPECT_EQ(events.types[0].events[0].start, 10000);
  EXPECT_EQ(events.types[1].name, "house");
  EXPECT_EQ(events.types[1].events[0].start, 30000);
  // firstLine keeps the line of the type's first row.
  EXPECT_EQ(events.types[1].firstLine, 2);
}

TEST(ImportEvents, DamagedFilesAreRefusedNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "line 1: no header line"},
      {"onset\ttrial_type\n1\tface\n", "line 1: no column \"duration\""},
      {"duration\n1\n", "line 1: no column \"onset\""},
      {"onset\tduration\n1\t1\nn/a\t1\n", "line 3: the onset is n/a"},
      {"onset\tduration\n1,5\t1\n", "line 2: the onset \"1,5\" is no number"},
      {"onset\tduration\n1\tnan\n", "line 2: the duration \"nan\" is no number"},
      {"onset\tduration\n1\t-0.5\n", "line 2: a negative duration \"-0.5\""},
      {"onset\tduration\n1e30\t1\n", "line 2: the onset \"1e30\" is beyond"},
      {"onset\tduration\n2147483\t1\n", "line 2: the event ends after 2147483.647 s"},
      {"onset\tduration\ttrial_type\n1\t1\n", "line 2: 2 field(s) where the header has 3"},
      {"onset\tduration\ttrial_type\n1\t1\t\n", "line 2: an empty trial_type"},
      {"onset\tduration\ttrial_type\n1\t1\ta\x01\n", "line 2: a trial_type of a name holding"},
      {"onset\tduration\tonset\n1\t1\t2\n", "line 1: two columns named \"onset\""},
      {"onset\tduration\n1\t1\n\n2\t1\x00\n", "line 4: a NUL byte"},
  };
  for (const Case& c : cases) {
    // A char literal ends at its first NUL, so for the NUL case the length is extended by one to
    // keep the \x00 in the text (the \n after it is still dropped).
    const std::string text(c.text, c.text + std::char_traits<char>::length(c.text) +
                                       (std::string(c.error).find("NUL") != std::string::npos));
    SCOPED_TRACE(text);
    EventsRead events;
    // 99 is a marker: a refused file must leave the output it was given untouched.
    events.rows = 99;
    std::string error;
    EXPECT_FALSE(folwyn_tools::readEvents(text, {}, events, error));
    // Only a prefix is compared, so messages such as "is beyond" may go on with more detail.
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
    EXPECT_EQ(events.rows, 99);  // unchanged
  }
}

// Without a trial_type column every row lands in a single type named "events". "-3e-1" is compared
// exactly with -0.3; both are the same decimal value.
TEST(ImportEvents, WeightsComeFromTheNamedColumnAndMustBeNumbers) {
  const EventsRead events = read("onset\tduration\tmod\n1\t1\t0.25\n2\t1\t-3e-1\n", "mod");
  ASSERT_EQ(events.types.size(), 1u);
  EXPECT_EQ(events.types[0].name, "events");
  EXPECT_EQ(events.types[0].events[0].weight, 0.25);
  EXPECT_EQ(events.types[0].events[1].weight, -0.3);

  for (const char* bad : {"n/a", "", "x"}) {
    folwyn_tools::EventsOptions options;
    options.weightsColumn = "mod";
    EventsRead ignored;
    std::string error;
    EXPECT_FALSE(
        folwyn_tools::readEvents(std::string("onset\tduration\tmod\n1\t1\t1\n2\t1\t") + bad + "\n",
                                 options, ignored, error));
    EXPECT_EQ(error.substr(0, 7), "line 3:") << error;
  }
  folwyn_tools::EventsOptions options;
  options.weightsColumn = "rating";
  EventsRead ignored;
  std::string error;
  EXPECT_FALSE(folwyn_tools::readEvents("onset\tduration\n1\t1\n", options, ignored, error));
  EXPECT_EQ(error, "line 1: no column \"rating\" for the weights");
}

// shiftPicoseconds is subtracted from every onset. With 4 s, the row 3 s + 2 s becomes -1000 to
// 999 ms and is then cut at 0, and 10 s becomes 6000 ms.
TEST(ImportEvents, DroppedVolumesShiftTheEvents) {
  folwyn_tools::EventsOptions options;
  options.shiftPicoseconds = 4 * folwyn_tools::kPicosecondsPerSecond;  // two volumes of 2 s
  EventsRead events;
  std::string error;
  ASSERT_TRUE(folwyn_tools::readEvents("onset\tduration\n3\t2\n10\t1\n", options, events, error));
  ASSERT_EQ(events.types[0].events.size(), 2u);
  EXPECT_EQ(events.types[0].events[0].start, 0);  // 3 s became -1 s, cut at 0
  EXPECT_EQ(events.types[0].events[0].end, 999);
  EXPECT_EQ(events.types[0].events[1].start, 6000);
  EXPECT_EQ(events.cutAtZero.count, 1);
}

// Two runs of one task: run 2 has no "scrambled" and its rows in another order.
const char kRun1[] =
    "onset\tduration\ttrial_type\n"
    "40\t10\tscrambled\n"
    "0\t10\thouse\n"
    "20\t10\tface\n";
const char kRun2[] =
    "onset\tduration\ttrial_type\n"
    "20\t10\thouse\n"
    "5\t10\tface\n";

// Condition names in the order the protocol holds them, so the tests can compare order and set at
// once.
std::vector<std::string> conditionNames(const hostfiles::Protocol& protocol) {
  std::vector<std::string> names;
  for (const hostfiles::Condition& condition : protocol.conditions) names.push_back(condition.name);
  return names;
}

// Two runs built with the same plan get the same conditions in the same slots. A condition missing
// from a run keeps its slot with no intervals, and each slot's colour matches between the runs.
TEST(ImportEvents, EveryRunOfATaskGetsOneOrderOneSetAndOneColourPerCondition) {
  const EventsRead run1 = read(kRun1);
  const EventsRead run2 = read(kRun2);
  ProtocolPlan plan;
  // The union is in name order and lists face and house once, though both runs have them.
  plan.conditions = folwyn_tools::unionOfTrialTypes({&run1, &run2});
  EXPECT_EQ(plan.conditions, (std::vector<std::string>{"face", "house", "scrambled"}));

  RunProtocol protocol1, protocol2;
  std::string error;
  ASSERT_TRUE(folwyn_tools::buildProtocol(run1, plan, protocol1, error)) << error;
  ASSERT_TRUE(folwyn_tools::buildProtocol(run2, plan, protocol2, error)) << error;
  // Rest is put first in each protocol, ahead of the plan's conditions.
  const std::vector<std::string> expected = {"Rest", "face", "house", "scrambled"};
  EXPECT_EQ(conditionNames(protocol1.protocol), expected);
  EXPECT_EQ(conditionNames(protocol2.protocol), expected);
  EXPECT_TRUE(protocol2.protocol.conditions[3].starts.empty());  // absent here: 0 intervals
  for (std::size_t c = 0; c < expected.size(); ++c) {
    EXPECT_EQ(protocol1.protocol.conditions[c].color, protocol2.protocol.conditions[c].color);
  }
  EXPECT_EQ(protocol1.protocol.conditions[0].color, folwyn_tools::kRestColor);
  // Rest has its own fixed colour, and the first two task conditions get different colours.
  EXPECT_NE(protocol1.protocol.conditions[1].color, protocol1.protocol.conditions[2].color);

  // --conditions fixes order and set; a trial type not listed is an error naming it.
  plan.conditions = {"house", "face", "scrambled", "other"};
  // A given list sets the order as written, and a name with no rows ("other") still gets an empty
  // slot.
  ASSERT_TRUE(folwyn_tools::buildProtocol(run2, plan, protocol2, error)) << error;
  EXPECT_EQ(conditionNames(protocol2.protocol),
            (std::vector<std::string>{"Rest", "house", "face", "scrambled", "other"}));
  plan.conditions = {"face", "house"};
  EXPECT_FALSE(folwyn_tools::buildProtocol(run1, plan, protocol1, error));
  EXPECT_EQ(error,
            "line 2: the trial type \"scrambled\" is not among the conditions given "
            "(--conditions)");
}

// Trace: a covers 2000–4999 and b covers 4000–5999, so Rest is 0–1999. Overlapping events leave no
// gap between them. The impulse at 10 s covers only 10000, which splits Rest into 6000–9999 and
// 10001–14999. b at 15 s covers 15000–24999, past the 20 s end, so no Rest comes after it.
TEST(ImportEvents, RestHoldsTheTimeNoEventCoversUpToTheRunsEnd) {
  const EventsRead events = read(
      "onset\tduration\ttrial_type\n"
      "2\t3\ta\n"
      "4\t2\tb\n"      // overlaps a
      "10\t0\ta\n"     // an impulse
      "15\t10\tb\n");  // past the run's end at 20 s
  ProtocolPlan plan;
  plan.conditions = {"a", "b"};
  plan.runEndMs = 20000;
  RunProtocol run;
  std::string error;
  ASSERT_TRUE(folwyn_tools::buildProtocol(events, plan, run, error)) << error;
  const hostfiles::Condition& rest = run.protocol.conditions[0];
  EXPECT_EQ(rest.starts, (std::vector<std::int32_t>{0, 6000, 10001}));
  EXPECT_EQ(rest.ends, (std::vector<std::int32_t>{1999, 9999, 14999}));
  // endMs is the later of the run's end and one past the last covered millisecond: 24999 + 1 =
  // 25000.
  EXPECT_EQ(run.endMs, 25000);
  EXPECT_EQ(run.pastRunEnd.count, 1);
  EXPECT_EQ(run.pastRunEnd.firstLine, 5);

  // Without the run's end Rest stops at the last event; without events it holds nothing.
  plan.runEndMs.reset();
  ASSERT_TRUE(folwyn_tools::buildProtocol(events, plan, run, error)) << error;
  // Without a run end, the last Rest still stops at 14999, before the last event.
  EXPECT_EQ(run.protocol.conditions[0].ends.back(), 14999);
  EXPECT_EQ(run.endMs, 25000);
  ProtocolPlan all;
  all.conditions = {"events"};
  // A table with a header and no rows: Rest gets no intervals.
  ASSERT_TRUE(folwyn_tools::buildProtocol(read("onset\tduration\n"), all, run, error)) << error;
  EXPECT_TRUE(run.protocol.conditions[0].starts.empty());
  plan.runEndMs = 3000;
  ASSERT_TRUE(folwyn_tools::buildProtocol(read("onset\tduration\ttrial_type\n"), plan, run, error));
  // With no events but a 3 s run end, Rest fills all of 0–2999.
  EXPECT_EQ(run.protocol.conditions[0].starts, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(run.protocol.conditions[0].ends, (std::vector<std::int32_t>{2999}));

  // An event on the last millisecond a protocol holds: the protocol ends right after it.
  ASSERT_TRUE(
      folwyn_tools::buildProtocol(read("onset\tduration\n2147483.6465\t0.001\n"), all, run, error));
  // One past 2147483647 no longer fits an int32_t, hence the 64-bit value. Rest ends at
  // 2147483646, right before the event.
  EXPECT_EQ(run.endMs, std::int64_t{2147483648});
  EXPECT_EQ(run.protocol.conditions[0].ends, (std::vector<std::int32_t>{2147483646}));

  // A trial type named Rest would be a second Rest.
  const EventsRead clash = read("onset\tduration\ttrial_type\n1\t1\tRest\n");
  // A trial type named Rest would clash with the Rest that is added, unless plan.rest is false and
  // no Rest is added.
  plan.conditions = {"Rest"};
  EXPECT_FALSE(folwyn_tools::buildProtocol(clash, plan, run, error));
  EXPECT_EQ(error.substr(0, 35), "line 2: a trial type named \"Rest\", ");
  plan.rest = false;
  EXPECT_TRUE(folwyn_tools::buildProtocol(clash, plan, run, error)) << error;
}

TEST(ImportEvents, TheCommandWritesAProtocolThatReadsBackAsTheHostReadsIt) {
  TempDir dir;
  const std::string events = dir.write(
      "sub-01_task-faces_run-2_events.tsv",
      "onset\tduration\ttrial_type\tmod\n30\t10\thouse\t2\n0.5\t10\tface\t0.5\n50\tn/a\tface\t1\n"
      "70\t5\tn/a\tn/a\n");
  const std::string protocol = dir.file("run2.prt");
  ImportRun run =
      runImport({"events", events, protocol, "--weights", "mod", "--run-seconds", "100"});
  ASSERT_EQ(run.status, folwyn_tools::kImportWritten) << run.err;
  EXPECT_EQ(run.out, protocol +
                         ": Rest, then 2 condition(s): face 2, house 1; left out: 1 row(s) of "
                         "trial_type n/a; changed: 1 duration(s) n/a made 1 ms impulses; ends at "
                         "100 s, the run's end\n");
  EXPECT_NE(
      run.err.find("warning: " + events + ": 1 row(s) of trial_type n/a left out (first: line 5)"),
      std::string::npos)
      << run.err;

  hostfiles::Protocol read;
  std::string error;
  ASSERT_TRUE(hostfiles::readProtocolFile(protocol, read, error)) << error;
  // This run, which has --weights, reads back at version 3 with one weight per interval. Every
  // Rest interval gets weight 1, and the face weights come from the mod column.
  EXPECT_EQ(read.fileVersion, 3);
  EXPECT_EQ(read.timeUnit, hostfiles::TimeUnit::Milliseconds);
  // The experiment name comes out as "faces", the part after "task-" in the events file's name.
  EXPECT_EQ(read.experimentName, "faces");
  EXPECT_EQ(read.weightsPerInterval, 1);
  ASSERT_EQ(read.conditions.size(), 3u);
  EXPECT_EQ(read.conditions[0].starts, (std::vector<std::int32_t>{0, 10500, 40000, 50001}));
  EXPECT_EQ(read.conditions[0].ends, (std::vector<std::int32_t>{499, 29999, 49999, 99999}));
  EXPECT_EQ(read.conditions[0].weights, (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(read.conditions[1].weights, (std::vector<double>{0.5, 1}));
  EXPECT_EQ(read.conditions[2].starts, (std::vector<std::int32_t>{30000}));

  // With --no-rest the first condition is a task's, and the command says how to answer.
  run = runImport({"events", events, protocol, "--no-rest", "--conditions", "house,face"});
  ASSERT_EQ(run.status, folwyn_tools::kImportWritten) << run.err;
  EXPECT_NE(run.out.find("answer \"no\""), std::string::npos) << run.out;
  ASSERT_TRUE(hostfiles::readProtocolFile(protocol, read, error)) << error;
  EXPECT_EQ(read.fileVersion, 2);
  EXPECT_EQ(conditionNames(read), (std::vector<std::string>{"house", "face"}));
}

// The statuses are 1 for a wrong command line (the only status that also prints the usage), 2 for
// an input that cannot be read or accepted, and 3 when the protocol cannot be written. In every
// case nothing goes to standard output and no protocol is left behind.
TEST(ImportEvents, TheCommandRefusesWithItsStatusAndWritesNothing) {
  TempDir dir;
  const std::string events = dir.write("events.tsv", "onset\tduration\n1\t1\nx\t1\n");
  const std::string good = dir.write("good.tsv", "onset\tduration\ttrial_type\n1\t1\tface\n");
  const std::string protocol = dir.file("out.prt");
  struct Case {
    std::vector<std::string> words;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"events", events}, 1, "events needs an events file and a protocol to write"},
      {{"events", good, dir.file("out.txt")}, 1, "the protocol's name must end in .prt"},
      {{"events", good, protocol, "--run-seconds", "0"}, 1, "--run-seconds needs"},
      {{"events", good, protocol, "--vtc", "a.vtc", "--run-seconds", "9"}, 1, "give the run's"},
      {{"events", good, protocol, "--drop-first", "2"}, 1, "--drop-first needs --vtc"},
      {{"events", good, protocol, "--conditions", "face,,house"}, 1, "--conditions holds an empty"},
      {{"events", good, protocol, "--conditions", "Rest,face"}, 1, "--conditions names Rest"},
      {{"events", good, protocol, "--from", "spm"}, 1, "unknown option --from"},
      {{"events", events, protocol}, 2, "events.tsv: line 3: the onset \"x\" is no number"},
      {{"events", dir.file("none.tsv"), protocol}, 2, "none.tsv: cannot be opened"},
      {{"events", good, protocol, "--vtc", dir.file("none.vtc")}, 2, "none.vtc: cannot be opened"},
      {{"events", good, protocol, "--conditions", "house"},
       2,
       "good.tsv: line 2: the trial type \"face\" is not among"},
      {{"events", good, dir.file("missing/out.prt")}, 3, "out.prt"},
      {{"import"}, 1, "unknown command import"},
  };
  for (const Case& c : cases) {
    // The last word of the command tells the cases apart in gtest's output.
    SCOPED_TRACE(c.words.back());
    const ImportRun run = runImport(c.words);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("usage:") != std::string::npos, c.status == 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_FALSE(std::filesystem::exists(protocol));
  }
}

}  // namespace
