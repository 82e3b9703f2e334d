/*
 * Keeps the tag as a dynamic property of the object; a missing property converts to 0.
 */
#include "ui/tag.h"

#include <QObject>
#include <QVariant>

namespace {
constexpr const char* tagProperty = "armiloTag";
}

void setTag(QObject* object, int tag) {
    object->setProperty(tagProperty, tag);
}

int tagOf(const QObject* object) {
    return object->property(tagProperty).toInt();
}
