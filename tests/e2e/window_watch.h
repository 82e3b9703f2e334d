// What the X server reports of the windows on its root, as they come and go:
// where each is when it is mapped, and every move or resize while it stays
// mapped. Under a window manager the windows on the root are the frames it
// puts around the program's windows, so this is what the user sees.
#pragma once

#include <QList>
#include <QRect>
#include <map>
#include <vector>

struct xcb_connection_t;

class WindowWatch {
public:
    // One showing of a window on the root.
    struct Showing {
        quint32 window = 0;
        // Its rectangle when mapped, then after each change while mapped.
        QList<QRect> places;
    };

    // Watches from now on, over a connection of its own to $DISPLAY. A
    // window made before is asked for its place when it is first mapped.
    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // Every showing reported so far, in the order the windows were mapped.
    std::vector<Showing> showings();

private:
    void take(const void* event);

    xcb_connection_t* x_ = nullptr;
    std::map<quint32, QRect> geometry_;
    std::map<quint32, size_t> mapped_; // window -> its showing in showings_
    std::vector<Showing> showings_;
};
