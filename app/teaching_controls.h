// The main window's controls for teaching beyond the mouse: the script
// list's context menu, and the keys that have no menu item of their own.
#pragma once

class QAction;
class QMainWindow;
struct MainWindowControls;

struct TeachingControls {
    // The script list's context menu.
    QAction* mnuRuckgangig = nullptr;       // "Rückgängig": Ctrl+Z
    QAction* mnuWiederherstellen = nullptr; // "Wiederherstellen": Ctrl+Y, Ctrl+Shift+Z
    // Keys alone.
    QAction* mnuZeileBearbeiten = nullptr;  // F2: the selected line's values
    QAction* mnuPositionEingeben = nullptr; // Ctrl+G: typed values to drive to
};

// Makes them in `window`, gives the "Datei" items of `controls` their keys
// (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S), and the script list its context menu.
TeachingControls buildTeachingControls(QMainWindow& window, const MainWindowControls& controls);
