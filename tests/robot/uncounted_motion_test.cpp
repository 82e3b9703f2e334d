// TKelvra::UncountedMotion: which axes the library saw move while nothing
// counted them, asked through the optional rbGetUncountedMotion; a library
// without it is taken to see no such motion.
#include "robot/library_loader.h"
#include "tests/robot/fake_connection.h"

#include <filesystem>

namespace {

// The recording fake, with the optional function answering as scripted.
class ReportingLibrary : public RecordingLibrary {
public:
    using RecordingLibrary::RecordingLibrary;
    int32_t rbGetUncountedMotion(int32_t h) override {
        askedWith.push_back(h);
        return answer;
    }
    int32_t answer = 0;
    std::vector<int32_t> askedWith;
};

class UncountedMotion : public ::testing::Test {
protected:
    VirtualPlatform platform;
    ReportingLibrary library{&platform, 0x2A};
    TKelvRobot robot{library, platform};
};

TEST_F(UncountedMotion, IsWhatTheLibraryReportsForTheOpenInterface) {
    struct Case {
        const char* what;
        int32_t reported;
        int32_t motors;
    };
    const Case cases[] = {
        {"none", 0, 0},
        {"motors 1 and 3", 0b0101, 0b0101},
        {"every motor", 0b1111, 0b1111},
        {"bits beyond the four motors", 0x70, 0},
        {"the library cannot tell: every position in doubt", KELVIO40_FAILURE, 0b1111},
    };
    robot.OpenInterfaceUSB(0, 0, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        library.answer = c.reported;
        EXPECT_EQ(robot.UncountedMotion(), c.motors);
    }
    EXPECT_EQ(library.askedWith, std::vector<int32_t>(std::size(cases), 0x2A));
}

TEST_F(UncountedMotion, IsNoneWhileTheInterfaceIsNotOpen) {
    library.answer = 0b1;
    EXPECT_EQ(robot.UncountedMotion(), 0);
    robot.OpenInterfaceUSB(0, 0, false);
    robot.CloseInterface();
    EXPECT_EQ(robot.UncountedMotion(), 0);
    EXPECT_TRUE(library.askedWith.empty());
}

TEST(UncountedMotionWithout, ALibraryWithoutTheFunctionSeesNone) {
    VirtualPlatform platform;
    RecordingLibrary library(&platform);
    TKelvRobot robot(library, platform);
    robot.OpenInterfaceUSB(0, 0, false);
    EXPECT_EQ(robot.UncountedMotion(), 0);
    // Loaded from a file that lacks it, too.
    LoadedLibrary none = loadLibrary("/nonexistent/libkelvio40.so");
    EXPECT_EQ(none.rbGetUncountedMotion(1), 0);
}

} // namespace
