/*
 * Feeds play scripts to the parser, from a string and from files, and checks the commands and
 * faults it returns. A script gives a list of lines and a list of faults side by side: a bad line
 * adds a fault and the reading goes on, so one run can report them all. Included files put their
 * lines in the same list, each keeping its own file name and line number for where().
 */
#include "app/script/play_script.hpp"

#include "support/temp_folder.hpp"
#include "support/test_types.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zel::app {
namespace {

class PlayScriptTest : public ::testing::Test {
protected:
    // Conditions are checked against the registered component types while parsing. Without this,
    // the lines that name Holder would come back as faults.
    PlayScriptTest() { testing::registerTestTypes(); }
};

TEST_F(PlayScriptTest, ReadsEveryCommand) {
    PlayScript s = parsePlayScript(
        "# a comment\n"
        "until Holder.count >= 3 within 2.5   # trailing comment\n"
        "\n"
        "expect Holder.text == \"say \\\"hi\\\" # here\"\n"
        "expect Holder.flag != True\n"
        "tap \"Level/Pose/Right Hand\"\n"
        "tap 10 20.5\n"
        "drag \"A/B\" to 300 400 over 0.6\n"
        "press 270 400\n"
        "move 1 2\n"
        "release\n"
        "key Return\n"
        "type hello  there\n"
        "wait 0\n"
        "screenshot out/complete.PNG\n"
        "expect-error \"Level not found\"\n"
        "random 90\n"
        "counts\n"
        "wheel \"Home/Room\" -2\n",
        "play/level.txt");
    // The first fault is read only when the check fails, and then the list is not empty.
    ASSERT_TRUE(s.faults.empty()) << s.faults[0];
    // Comments and blank lines give no entry, so the indexes below count commands only, starting
    // at 0.
    ASSERT_EQ(s.lines.size(), 17u);
    EXPECT_EQ(s.lines[16].command, Command::Wheel);
    EXPECT_EQ(s.lines[16].from.path, "Home/Room");
    EXPECT_FLOAT_EQ(s.lines[16].notches, -2);
    auto& until = s.lines[0];
    EXPECT_EQ(until.command, Command::Until);
    EXPECT_EQ(until.where(), "play/level.txt:2");
    EXPECT_EQ(until.condition.typeName, "Holder");
    EXPECT_EQ(until.condition.field, "count");
    EXPECT_EQ(until.condition.comparison, Comparison::GreaterEqual);
    EXPECT_EQ(until.condition.value, Value(3));
    EXPECT_FLOAT_EQ(until.seconds, 2.5f);
    // Inside quotes an escaped quote becomes a plain one and # does not start a comment.
    EXPECT_EQ(s.lines[1].condition.value, Value("say \"hi\" # here"));
    EXPECT_EQ(s.lines[1].line, 4);
    EXPECT_EQ(s.lines[2].condition.value, Value(true));
    EXPECT_EQ(s.lines[3].from.path, "Level/Pose/Right Hand");
    EXPECT_EQ(s.lines[4].from.pixels, Vec2(10, 20.5f));
    auto& drag = s.lines[5];
    EXPECT_EQ(drag.from.path, "A/B");
    // A drag may mix its two kinds of ends: this one starts at an object's path and ends at
    // pixels, which leaves the path of the second end empty.
    EXPECT_TRUE(drag.to.path.empty());
    EXPECT_EQ(drag.to.pixels, Vec2(300, 400));
    EXPECT_FLOAT_EQ(drag.seconds, 0.6f);
    EXPECT_EQ(s.lines[9].text, "Return");
    // The rest of the line is taken as it stands, so both spaces survive.
    EXPECT_EQ(s.lines[10].text, "hello  there");
    EXPECT_EQ(s.lines[12].text, "out/complete.PNG");
    EXPECT_EQ(s.lines[13].text, "Level not found");
    EXPECT_EQ(s.lines[14].command, Command::Random);
    EXPECT_FLOAT_EQ(s.lines[14].seconds, 90);
    EXPECT_EQ(s.lines[15].command, Command::Counts);
}

TEST_F(PlayScriptTest, EachBadLineIsReportedWithItsNumber) {
    struct Case {
        const char* line;
        const char* fault;
    };
    // Each line holds one mistake and the exact words it must produce. The values 1e39 and -4e38
    // lie beyond the largest float, about 3.4e38, and are refused just like nan.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"expect Holdr.count == 1", "no component type Holdr; did you mean Holder?"},
        {"expect Tuning.gravity == 1", "Tuning is not a component type"},
        {"expect Holder.cont == 1", "Holder has no field cont; did you mean count?"},
        {"expect Holder.count = 1", "expected one of == != < <= > >= changes, not '='"},
        {"expect Holder.count changes", "expect reads the field once; a change is waited for with until"},
        {"expect Holder.count == one", "expected a number, \"text\", True or False, not 'one'"},
        {"expect count == 1", "expected Type.field, not 'count'"},
        {"expect Holder.count ==", "expected a value"},
        {"until Holder.count == 1", "expected 'within'"},
        {"until Holder.count == 1 within -1", "expected a number of seconds, not '-1'"},
        {"wait soon", "expected a number of seconds, not 'soon'"},
        {"wait nan", "expected a number of seconds, not 'nan'"},
        {"wait 1e39", "expected a number of seconds, not '1e39'"},
        {"tap 10 -4e38", "expected a Y pixel, not '-4e38'"},
        {"expect Holder.count < 1e39", "expected a number, \"text\", True or False, not '1e39'"},
        {"tap 10", "expected Y after X"},
        {"tap \"Level", "a quote is not closed"},
        {"drag 1 2 3 4 over 1", "expected 'to', not '3'"},
        {"drag \"A\" to \"B\"", "expected 'over'"},
        {"release now", "unexpected 'now'"},
        {"wheel 1 2 0", "expected a number of notches other than 0, not '0'"},
        {"wheel \"A\"", "expected a number of notches"},
        {"screenshot shot.jpg", "a screenshot is a .png file, not 'shot.jpg'"},
        {"expect-error", "expected the text of the error"},
        {"random", "expected a number of seconds"},
        {"counts now", "unexpected 'now'"},
        {"\"tap\" 1 2", "expected a command, not \"tap\""},
    };
    std::string text = "wait 1\n";
    for (auto& c : cases) text += std::string(c.line) + "\n";
    PlayScript s = parsePlayScript(text, "bad.txt");
    // Only the good first line yields a command; none of the bad ones leaves a half-read entry
    // behind.
    EXPECT_EQ(s.lines.size(), 1u);
    ASSERT_EQ(s.faults.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(s.faults[i], "bad.txt:" + std::to_string(i + 2) + ": " + cases[i].fault) << cases[i].line;
}

// Tries an include within an include, a file that does not exist and a file that includes itself.
TEST_F(PlayScriptTest, IncludesAreReadInPlaceRelativeToTheIncludingFile) {
    testing::TempFolder folder;
    folder.write("play/parts/start.txt", "wait 1\ninclude ../common/tap.txt\n");
    folder.write("play/common/tap.txt", "tap 1 1\n");
    folder.write("play/loop.txt", "include loop.txt\n");
    auto main =
        folder.write("play/main.txt", "include parts/start.txt\nwait 2\ninclude missing.txt\ninclude loop.txt\n");
    PlayScript s = readPlayScript(main);
    ASSERT_EQ(s.lines.size(), 3u);
    // The lines come in reading order: start.txt, then tap.txt from inside it, then main's own
    // second line. Paths are joined but not simplified, so the second keeps its "parts/../common".
    EXPECT_EQ(s.lines[0].where(), (folder.path() / "play/parts/start.txt").string() + ":1");
    EXPECT_EQ(s.lines[1].command, Command::Tap);
    EXPECT_EQ(s.lines[1].where(), (folder.path() / "play/parts/../common/tap.txt").string() + ":1");
    EXPECT_EQ(s.lines[2].where(), main.string() + ":2");
    ASSERT_EQ(s.faults.size(), 2u);
    EXPECT_EQ(s.faults[0], main.string() + ":3: cannot include '" + (folder.path() / "play/missing.txt").string() +
                               "': cannot read: no such file");
    EXPECT_NE(s.faults[1].find("loop.txt:1: '"), std::string::npos) << s.faults[1];
    EXPECT_NE(s.faults[1].find("includes itself"), std::string::npos) << s.faults[1];
}

TEST_F(PlayScriptTest, OnlyRegularFilesOfSensibleSizeAreRead) {
    // A device or a pipe would be read for ever, or block; each is refused by name.
    testing::TempFolder folder;
    auto pipe = folder.path() / "pipe.txt";
    // Nothing ever writes to this pipe, so merely opening it for reading would hang the test. It
    // has to be refused before that.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    auto huge = folder.write("huge.txt", "wait 1\n");
    // Grows the file to one byte over 4 MiB, that is 4194305 bytes, without writing that much
    // text.
    std::filesystem::resize_file(huge, (4 << 20) + 1);
    auto main = folder.write("main.txt", "include /dev/zero\ninclude pipe.txt\ninclude huge.txt\nwait 1\n");
    PlayScript s = readPlayScript(main);
    // The good line after three refused includes is still read.
    ASSERT_EQ(s.lines.size(), 1u);
    ASSERT_EQ(s.faults.size(), 3u);
    EXPECT_EQ(s.faults[0], main.string() + ":1: cannot include '/dev/zero': cannot read: not a regular file");
    EXPECT_EQ(s.faults[1],
              main.string() + ":2: cannot include '" + pipe.string() + "': cannot read: not a regular file");
    EXPECT_NE(s.faults[2].find(":3: cannot include '" + huge.string() + "': file too large"), std::string::npos)
        << s.faults[2];
    // The same rule holds for the script named directly. As no line included it, the fault gives
    // the path without a line number.
    PlayScript direct = readPlayScript(pipe);
    ASSERT_EQ(direct.faults.size(), 1u);
    EXPECT_EQ(direct.faults[0], pipe.string() + ": cannot read this script: cannot read: not a regular file");
}

}  // namespace
}  // namespace zel::app
