/*
 * Runs the whole game headless on a one-object scene and judges it by exit code, output and what
 * it leaves in its data folder. Most tests go through play, which writes a script, runs the binary
 * on it and waits for the end. The termination test starts the process itself, because it has to
 * send a signal while the game runs. The data folder is made by the game, so its presence shows
 * whether saved state was reached.
 */
#include "engine/preferences/preferences.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include "support/command.hpp"
#include "support/paths.hpp"

namespace zel::testing {
namespace {

// The GL driver's own allocations are still held at exit, which the leak checker of a sanitizer build would count
// against the game; the tests in this process check our code for leaks.
const char* kNoLeakCheck = "detect_leaks=0";

using GameRun = CommandRun;

class GameTest : public ::testing::Test {
protected:
    // The scene which each test starts from; its one false property gives the scripts something to
    // compare.
    GameTest() {
        content.write("scenes/main.yaml",
                      "scene: Main\nroots:\n  - {name: Box, components: [MeshRenderer: {castShadows: false}]}\n");
    }

    // Only named here and not created, so that a test can tell whether the game made it.
    std::string data() const { return (folder.path() / "data").string(); }

    GameRun play(const std::string& script) {
        auto file = folder.write("play.txt", script);
        // The shell puts in the ASAN_OPTIONS already set, and the leak setting follows so that it
        // wins over an earlier one. The seed is fixed to make runs repeatable.
        std::string command = std::string("ASAN_OPTIONS=\"$ASAN_OPTIONS:") + kNoLeakCheck + "\" " +
                              zel::testing::gameBinary() + " --headless --seed 7 --content-dir " +
                              content.path().string() + " --data-dir " + data() + " --script " + file.string();
        return runCommand(command);
    }

    TempFolder folder, content;
};

TEST_F(GameTest, AScriptThatPassesExitsZeroAndSaves) {
    GameRun run = play("wait 0.2\nexpect MeshRenderer.castShadows == False\ntap 10 10\n");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "data" / "preferences.db"));
}

TEST_F(GameTest, FailuresExitOneAndNameTheLine) {
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"wait 0.1\nexpect MeshRenderer.castShadows == True\n",
         "play.txt:2: expected MeshRenderer.castShadows == True, but MeshRenderer.castShadows is False"},
        {"wait 0.1\nuntil MeshRenderer.castShadows == True within 0.5\n", "play.txt:2: MeshRenderer.castShadows"},
        {"tap \"Box\"\n", "play.txt:1: \"Box\" cannot be found on the screen"},
        {"wait 0.1\nexpect-error \"Level not found\"\n", "play.txt:2: the error \"Level not found\" was not logged"},
    };
    for (auto& c : cases) {
        GameRun run = play(c.script);
        EXPECT_EQ(run.code, 1) << c.script << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.script << run.out;
    }
}

TEST_F(GameTest, AnErrorTheScriptDidNotExpectFailsIt) {
    // Replaces the fixture's scene; the unknown component stands on its third line, where the
    // error must point.
    content.write("scenes/main.yaml", "scene: Main\nroots:\n  - {name: Box, components: [Nonsense]}\n");
    GameRun run = play("wait 0.1\n");
    EXPECT_EQ(run.code, 1) << run.out;
    // The error is charged to the script line that was running, with the scene's own position
    // after it.
    EXPECT_NE(run.out.find("play.txt:1: unexpected error: scenes/main.yaml:3:"), std::string::npos) << run.out;
    // The same error, once expected by the script, no longer fails the run.
    run = play("wait 0.1\nexpect-error \"unknown component type 'Nonsense'\"\n");
    EXPECT_EQ(run.code, 0) << run.out;
}

TEST_F(GameTest, AFaultyScriptIsReportedBeforeAnythingIsTouched) {
    // Both faults must come out of one run, which shows that reading goes on past the first and
    // that the good first line is not played.
    GameRun run = play("wait 0.1\nfrob 3\nwait x\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("play.txt:2: unknown command 'frob'"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("play.txt:3: expected a number of seconds"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data")) << "the saved state was touched";
}

TEST_F(GameTest, TerminatingSavesAndExitsCleanly) {
    // Far longer than the deadline below, so only the signal can end the run in time.
    auto script = folder.write("long.txt", "wait 1000000\n");
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child's error output goes into the pipe, from which the parent reads it after the
        // exit.
        dup2(err[1], 2);
        const char* asan = getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":" + kNoLeakCheck).c_str(), 1);
        close(err[0]);
        std::string dir = data(), content_ = content.path().string(), file = script.string();
        execl(zel::testing::gameBinary(), zel::testing::gameBinary(), "--headless", "--data-dir", dir.c_str(),
              "--content-dir", content_.c_str(), "--script", file.c_str(), static_cast<char*>(nullptr));
        // Reached only if the binary could not be started; _exit leaves without running the test
        // program's own exit handlers in the child.
        _exit(127);
    }
    // While the parent held this end open, the read loop below would never see the end of the
    // data.
    close(err[1]);
    // The stop signals are caught before the store is made, so once it exists SIGTERM must end in a save.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(folder.path() / "data" / "preferences.db") &&
           std::chrono::steady_clock::now() < deadline)
        usleep(10000);
    kill(pid, SIGTERM);
    int status = 0;
    // Polls without blocking so that the deadline, shared with the wait above, still holds; a game
    // that hangs is killed and reaped before the test fails.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "the game did not stop on SIGTERM";
        }
        usleep(10000);
    }
    std::string out;
    std::array<char, 512> buf{};
    for (ssize_t n; (n = read(err[0], buf.data(), buf.size())) > 0;) out.append(buf.data(), size_t(n));
    close(err[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status) << "\n" << out;
    // The shell's convention for an end by signal, 128 + 15 = 143, but returned by a normal exit,
    // as the check before it makes sure.
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << out;
    EXPECT_NE(out.find("the script was stopped before it ended"), std::string::npos) << out;

    // The store is there, unlocked, and reads as a store.
    PreferenceStore::Status opened{};
    std::string message;
    auto store = PreferenceStore::open(folder.path() / "data", opened, message);
    ASSERT_TRUE(store) << message;
    EXPECT_EQ(opened, PreferenceStore::Status::Opened) << message;
}

}  // namespace
}  // namespace zel::testing
