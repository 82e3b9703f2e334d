// Counts the motion commands under way. Motions nest (HALT and the jog
// release run inside a motion's event pump), and the robot must outlive
// every one of them, so no motion may start over another and the program
// may not end while one is counted.
#pragma once

#include <functional>

class MotionCounter {
public:
    bool idle() const { return depth_ == 0; }

    // Called when the first motion starts and when the last one has ended;
    // it must not throw.
    std::function<void()> onIdleChanged;

    // Counts one motion for as long as it lives, also when it ends by an exception.
    class Scope {
    public:
        explicit Scope(MotionCounter& counter) : counter_(counter) {
            if (counter_.depth_++ == 0)
                counter_.idleChanged();
        }
        ~Scope() {
            if (--counter_.depth_ == 0)
                counter_.idleChanged();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        MotionCounter& counter_;
    };

private:
    void idleChanged() {
        if (onIdleChanged)
            onIdleChanged();
    }

    int depth_ = 0;
};
