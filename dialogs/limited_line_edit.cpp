#include "dialogs/limited_line_edit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QValidator>
#include <memory>

namespace {
class TypingLimitValidator : public QValidator {
public:
    explicit TypingLimitValidator(LimitedLineEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int&) const override {
        if (!edit_->isHandlingUserInput() || edit_->acceptsUserText(input))
            return Acceptable;
        return Invalid;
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

bool LimitedLineEdit::acceptsUserText(const QString& text) const {
    return text.size() <= typingLimit_ || text.size() <= lengthBefore_;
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
