// Counts a motion command for as long as it runs. Motions nest (HALT and the
// jog release run inside a motion's event pump), and the robot must outlive
// every one of them, so the main window refuses to close while any is counted.
#pragma once

class MotionScope {
public:
    explicit MotionScope(int& depth) : depth_(depth) { ++depth_; }
    ~MotionScope() { --depth_; }

    MotionScope(const MotionScope&) = delete;
    MotionScope& operator=(const MotionScope&) = delete;

private:
    int& depth_;
};
