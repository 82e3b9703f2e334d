// Watches the whole application for a mouse release for as long as it lives.
// A jog runs inside the press on its symbol; the release that ends it may be
// delivered anywhere (the pointer has left the symbol, another window has the
// mouse), so the symbol's own release alone is not enough.
#pragma once

#include <QObject>
#include <functional>

class DialogService;

class ReleaseWatch : public QObject {
public:
    // Calls `onRelease`, through the exception guard, for every mouse-button
    // release from now until the watch is destroyed; an error it raises is
    // shown through `dialogs`.
    ReleaseWatch(DialogService& dialogs, std::function<void()> onRelease);
    ~ReleaseWatch() override;

    ReleaseWatch(const ReleaseWatch&) = delete;
    ReleaseWatch& operator=(const ReleaseWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogService& dialogs_;
    std::function<void()> onRelease_;
};
