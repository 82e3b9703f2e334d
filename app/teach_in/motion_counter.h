// Counts the motion commands under way. Motions nest (HALT and the jog
// release run inside a motion's event pump), and the robot must outlive
// every one of them, so no motion may start over another and the program
// may not end while one is counted.
#pragma once

class MotionCounter {
public:
    bool idle() const { return depth_ == 0; }

    // Counts one motion for as long as it lives, also when it ends by an exception.
    class Scope {
    public:
        explicit Scope(MotionCounter& counter) : counter_(counter) { ++counter_.depth_; }
        ~Scope() { --counter_.depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        MotionCounter& counter_;
    };

private:
    int depth_ = 0;
};
