#include "ui/list_choice.h"

#include "ui/exception_guard.h"

#include <QComboBox>
#include <QVariant>
#include <utility>

namespace {
// The entry the list showed before the user's latest choice.
constexpr const char* ShownEntry = "armiloShownEntry";

void rememberShown(QComboBox* list, int index) {
    list->setProperty(ShownEntry, index);
}
} // namespace

void onUserChoice(QComboBox* list, QObject* context, DialogService& dialogs,
                  std::function<void()> handler) {
    rememberShown(list, list->currentIndex());
    // The list reports every pick of the user as "activated", also a pick of
    // the entry it already shows; only a different entry runs the handler.
    QObject::connect(list, &QComboBox::activated, context,
                     [list, &dialogs, handler = std::move(handler)](int index) {
                         if (list->property(ShownEntry).toInt() == index)
                             return;
                         rememberShown(list, index);
                         guarded(dialogs, handler);
                     });
}

void selectFromCode(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    rememberShown(list, list->currentIndex());
}
