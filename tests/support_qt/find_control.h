// Finds a window's control by its object name. A name that is missing, or a
// control of another type, throws, so the test that asked fails and says
// which name it was.
#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

template <class T> T& control(QObject& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::logic_error(std::string("no control named \"") + name + "\" of the asked type");
    return *found;
}
