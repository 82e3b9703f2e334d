// Keeps every context menu of the program shut while a motion runs: the
// script list's, a text field's, whatever a widget offers. A context menu
// runs an event loop of its own, which would hold up the motion's wait
// until it closed.
#pragma once

#include <QObject>
#include <functional>

class ContextMenuBlock : public QObject {
public:
    // Watches the whole application from now until destroyed; a context menu
    // asked for while `motionUnderWay` says so does not open.
    explicit ContextMenuBlock(std::function<bool()> motionUnderWay);
    ~ContextMenuBlock() override;

    ContextMenuBlock(const ContextMenuBlock&) = delete;
    ContextMenuBlock& operator=(const ContextMenuBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> motionUnderWay_;
};
