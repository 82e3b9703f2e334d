// An integer tag on any control, so that one handler shared by several
// controls can tell them apart.
#pragma once

class QObject;

void setTag(QObject* object, int tag);
// 0 for an object that was never tagged.
int tagOf(const QObject* object);
