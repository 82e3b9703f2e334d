// The exchange thread's priority for a normal user: where the system refuses
// a real-time priority and a better nice value, the library asks RealtimeKit
// on the system bus. Here the system bus is a private dbus-daemon with a
// configuration of its own, named by DBUS_SYSTEM_BUS_ADDRESS, and RealtimeKit
// a stand-in that grants or refuses; the library runs in a probe process
// that has given up the right to raise a priority itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A child process with its standard output (and error) read through pipes.
class Child {
public:
    // A failed pipe or start throws nothing but leaves pid_ at -1, which started() reports. The
    // first argument is taken as a path as it stands, without a search of PATH.
    Child(const std::vector<std::string>& arguments,
          const std::vector<std::string>& extraEnvironment) {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // These actions run in the child before its program starts: the write ends become
        // descriptors 1 and 2, and the read ends, which are the parent's, are closed.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // The extra variables come first because a lookup from the front, as glibc's getenv does,
        // takes the first match: a DBUS_SYSTEM_BUS_ADDRESS given here wins over one inherited from
        // the test's own environment.
        std::vector<std::string> environment(extraEnvironment);
        for (char** variable = environ; *variable != nullptr; ++variable)
            environment.emplace_back(*variable);
        std::vector<char*> envp;
        // A second pass, once `environment` has its final size: a vector that grows moves its
        // strings, and pointers taken earlier would dangle.
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        // posix_spawn returns an error number instead of setting errno, and after a failure the
        // pid is unspecified, hence the explicit -1.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        // The parent then closes its copies of the write ends. While it held one, a read would
        // never see the end of the file, and wait() would run into its poll timeouts.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~Child() {
        // After wait() pid_ is -1, and kill(-1, ...) would signal every process this user may
        // signal, so the check must stay.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(err_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // The next line of its standard output, waiting up to `bound`.
    std::string line(std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + bound;
        // Polls in slices of 100 ms, so the deadline is looked at again even while the process is
        // silent; the wait can pass `bound` by about one slice.
        while (outText_.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end)
            readSome(out_, outText_, 100);
        const size_t at = outText_.find('\n');
        if (at == std::string::npos)
            return {};
        const std::string first = outText_.substr(0, at);
        // One read can bring several lines; what follows the first stays here for the next call,
        // or for wait().
        outText_.erase(0, at + 1);
        return first;
    }
    // Waits for the end; its exit code, and all it wrote.
    int wait(std::string& out, std::string& err) {
        // Standard error is looked at when standard output gave nothing, at its end or after 10 s
        // of silence; the loop goes on while either brings text.
        while (readSome(out_, outText_, 10000) || readSome(err_, errText_, 10)) {
        }
        // Standard output may end first, so the rest of the errors is read before the process is
        // reaped.
        while (readSome(err_, errText_, 10000)) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        // The pid is reaped and may be given to another process, so the destructor must not signal
        // it.
        pid_ = -1;
        out = outText_;
        err = errText_;
        // -1 stands for an end by a signal, which no exit code (0 to 255) can be mistaken for.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // Appends at most 512 bytes, so callers loop. False means a timeout, an error or the end of
    // the file alike. At a hang-up poll returns at once and the read gives 0.
    static bool readSome(int fd, std::string& into, int ms) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, ms) <= 0)
            return false;
        char buffer[512];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        into.append(buffer, static_cast<size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outText_;
    std::string errText_;
};

// Found through the running executable, so the working directory of the test run does not matter.
std::string besideThisTest(const std::string& program) {
    return (fs::read_symlink("/proc/self/exe").parent_path() / program).string();
}

class PrivateSystemBus : public ::testing::Test {
protected:
    // The process id in the folder's name keeps test processes running at the same time apart.
    PrivateSystemBus()
        : folder(fs::temp_directory_path() / ("armilo-bus-" + std::to_string(getpid()))) {
        fs::create_directories(folder);
        const fs::path config = folder / "bus.conf";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the daemon reads it. The policy must allow owning names and sending, which the
        // bus denies unless told otherwise.
        std::ofstream(config)
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
               "1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <listen>unix:path="
            << (folder / "bus").string()
            << "</listen>\n"
               "  <auth>EXTERNAL</auth>\n"
               "  <policy context=\"default\">\n"
               "    <allow user=\"*\"/>\n"
               "    <allow own=\"*\"/>\n"
               "    <allow send_destination=\"*\"/>\n"
               "    <allow receive_sender=\"*\"/>\n"
               "  </policy>\n"
               "</busconfig>\n";
        // With --nofork the daemon stays this process's own child, so the destructor's SIGTERM
        // reaches it; --print-address=1 puts the address on the pipe that line() reads.
        daemon = std::make_unique<Child>(
            std::vector<std::string>{"/usr/bin/dbus-daemon", "--config-file=" + config.string(),
                                     "--nofork", "--print-address=1"},
            std::vector<std::string>{});
        address = daemon->line();
    }
    ~PrivateSystemBus() override {
        // Explicit resets, since the members would otherwise be destroyed after the folder had
        // been removed under a running daemon.
        standIn.reset();
        daemon.reset();
        fs::remove_all(folder);
    }

    // Checked here and not in the constructor, because a fatal failure in SetUp keeps the test
    // body from running.
    void SetUp() override {
        ASSERT_TRUE(daemon->started());
        ASSERT_FALSE(address.empty()) << "dbus-daemon (Debian package dbus) gave no address";
    }

    void startRealtimeKit(const std::string& mode) {
        standIn = std::make_unique<Child>(
            std::vector<std::string>{besideThisTest("realtime_kit_stand_in"), address, mode},
            std::vector<std::string>{});
        ASSERT_EQ(standIn->line(), "ready");
    }

    struct Probe {
        int exitCode = -1;
        std::string out; // what the thread runs at, and RLIMIT_RTTIME
        std::string err; // the library's lines
    };
    // Runs the probe to its end, so both outputs are complete on return; an empty mode passes no
    // argument.
    Probe probe(const std::string& mode = {}) {
        std::vector<std::string> arguments{besideThisTest("serial_priority_probe")};
        if (!mode.empty())
            arguments.push_back(mode);
        Child child(arguments, {"DBUS_SYSTEM_BUS_ADDRESS=" + address});
        Probe result;
        result.exitCode = child.wait(result.out, result.err);
        return result;
    }

    fs::path folder;
    std::unique_ptr<Child> daemon;
    std::unique_ptr<Child> standIn;
    std::string address;
};

void skipUnlessRoot() {
    if (geteuid() != 0)
        GTEST_SKIP() << "the stand-in sets the priority of another process's thread: only root may";
}

TEST_F(PrivateSystemBus, RealtimeKitGrantsARealTimePriority) {
    skipUnlessRoot();
    startRealtimeKit("grant");
    // `this->` is needed: the new constant already hides the method of the same name in its own
    // initialiser.
    const Probe probe = this->probe();
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_THAT(probe.out, HasSubstr("thread SCHED_RR 10\n"));
    // RLIMIT_RTTIME counts microseconds: 200000 is 200 ms of processor time without a blocking
    // call.
    EXPECT_THAT(probe.out, HasSubstr("rttime 200000\n")) << "as RealtimeKit requires";
    EXPECT_THAT(probe.err, HasSubstr("the exchange thread runs at real-time priority SCHED_RR 10, "
                                     "granted by RealtimeKit\n"));
    // The line after "ready" shows that the priority was asked for over the bus.
    EXPECT_THAT(standIn->line(), testing::StartsWith("MakeThreadRealtime "));
}

TEST_F(PrivateSystemBus, RealtimeKitGrantsABetterNiceValueWhenItRefusesRealTime) {
    skipUnlessRoot();
    startRealtimeKit("nice-only");
    const Probe probe = this->probe();
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_THAT(probe.out, HasSubstr("thread nice -10\n"));
    EXPECT_THAT(probe.err,
                HasSubstr("the exchange thread runs at nice -10, granted by RealtimeKit (a "
                          "real-time priority it refused: refused by the stand-in)\n"));
}

// Refused everything, the thread runs as it is, and the line says what a
// user can do.
TEST_F(PrivateSystemBus, EverythingRefusedTheLineSaysWhatAUserCanDo) {
    startRealtimeKit("refuse");
    const Probe probe = this->probe();
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_THAT(probe.out, HasSubstr("thread normal\n"));
    // The limit is in place although nothing was granted.
    EXPECT_THAT(probe.out, HasSubstr("rttime 200000\n")) << "set before asking";
    EXPECT_THAT(probe.err,
                HasSubstr("the exchange thread runs at nice 0: the system refused a real-time "
                          "priority and a better nice value, and RealtimeKit gave none (refused by "
                          "the stand-in)"));
    EXPECT_THAT(probe.err, HasSubstr("sudo apt install rtkit"));
    EXPECT_THAT(probe.err, HasSubstr("@dialout - rtprio 10"));
    // The whole advice is a single line, and the library wrote nothing else.
    EXPECT_EQ(std::count(probe.err.begin(), probe.err.end(), '\n'), 1) << probe.err;
}

TEST_F(PrivateSystemBus, WithoutRealtimeKitOnTheBusTheLineSaysSo) {
    // The bus runs but nobody owns the service's name. The wording of the reason is left open
    // below, apart from that name.
    const Probe probe = this->probe();
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_THAT(probe.out, HasSubstr("thread normal\n"));
    EXPECT_THAT(probe.err, HasSubstr("runs at nice 0: the system refused a real-time priority and "
                                     "a better nice value, and RealtimeKit gave none ("));
    EXPECT_THAT(probe.err, HasSubstr("org.freedesktop.RealtimeKit1")) << "names what is missing";
}

// The thread without a better priority, a busy moment of the machine ends a
// run in a fault; its reason, which the program's box shows, says why the
// thread could be held up and what to do.
TEST_F(PrivateSystemBus, AFaultOfABusyMachineSaysTheThreadRunsWithoutPriority) {
    startRealtimeKit("refuse");
    const Probe probe = this->probe("busy");
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_THAT(probe.out, HasSubstr("fault "));
    EXPECT_THAT(probe.out, HasSubstr("no sure answer for "));
    // One unbroken text from the semicolon to "every motor off", so the advice must stand inside
    // the reason, before its closing words.
    EXPECT_THAT(
        probe.out,
        HasSubstr("; the exchange thread runs at nice 0, no better than other programs, so "
                  "a busy machine holds it up: to give it a real-time priority, install "
                  "rtkit (sudo apt install rtkit), or give the group dialout a real-time "
                  "limit (the line \"@dialout - rtprio 10\" in "
                  "/etc/security/limits.d/armilo.conf), and log in again: every motor off"));
}

// With a real-time priority the reason says nothing of it.
TEST_F(PrivateSystemBus, WithARealTimePriorityTheFaultSaysNothingOfIt) {
    skipUnlessRoot();
    startRealtimeKit("grant");
    const Probe probe = this->probe("busy");
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_THAT(probe.out, HasSubstr("fault "));
    EXPECT_THAT(probe.out, HasSubstr("no sure answer for "));
    // Only standard output is searched: the library's line on standard error does speak of a
    // real-time priority. The probe's own line for the thread reads "SCHED_RR 10", without that
    // word.
    EXPECT_THAT(probe.out, testing::Not(HasSubstr("priority")));
}

} // namespace
