// The one QApplication of the bench program, on the offscreen platform, made
// on first use with the program's name, as the program makes its own.
#pragma once

class QApplication;

QApplication& guiApplication();
