// An edit field in which the user can type at most a given number of
// characters, while a text the program puts in with setText() is shown and
// read back whole, whatever its length. QLineEdit::setMaxLength would cut the
// program's text as well, so the limit is a validator that only judges
// changes made while the field handles an event of its own (keys, input
// method, paste, drop, context menu): those are the user's. A paste that is
// too long keeps the characters that fit, as a length limit does.
#pragma once

#include <QLineEdit>

class LimitedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    LimitedLineEdit(int typingLimit, QWidget* parent = nullptr);

    // The longest text a user's change may leave: the limit, or the length
    // before the change (so an over-long text from the program can be shortened).
    qsizetype userTextRoom() const;
    bool isHandlingUserInput() const { return eventDepth_ > 0; }

protected:
    bool event(QEvent* event) override;
    // The standard menu, run to its end inside the event so that its
    // "Paste" counts as the user's input.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int typingLimit_;
    int eventDepth_ = 0;
    qsizetype lengthBefore_ = 0;
};
