#include "dialogs/limited_line_edit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QValidator>
#include <algorithm>
#include <memory>

namespace {
class TypingLimitValidator : public QValidator {
public:
    explicit TypingLimitValidator(LimitedLineEdit* edit) : QValidator(edit), edit_(edit) {}

    // A change that makes the text too long is cut to what fits: the
    // characters just before the cursor, the end of what was put in, go.
    State validate(QString& input, int& cursor) const override {
        if (!edit_->isHandlingUserInput())
            return Acceptable;
        const qsizetype excess = input.size() - edit_->userTextRoom();
        if (excess <= 0)
            return Acceptable;
        if (excess > cursor)
            return Invalid;
        input.remove(cursor - excess, excess);
        cursor -= static_cast<int>(excess);
        return Acceptable;
    }

private:
    const LimitedLineEdit* edit_;
};
} // namespace

LimitedLineEdit::LimitedLineEdit(int typingLimit, QWidget* parent)
    : QLineEdit(parent), typingLimit_(typingLimit) {
    setValidator(new TypingLimitValidator(this));
    // The validator runs before the change is reported, so this still holds
    // the length the change starts from.
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { lengthBefore_ = text.size(); });
}

qsizetype LimitedLineEdit::userTextRoom() const {
    return std::max<qsizetype>(typingLimit_, lengthBefore_);
}

bool LimitedLineEdit::event(QEvent* event) {
    ++eventDepth_;
    const bool handled = QLineEdit::event(event);
    --eventDepth_;
    return handled;
}

void LimitedLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->exec(event->globalPos());
}
