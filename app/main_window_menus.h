// The main window's menu bar, built into the window's controls.
#pragma once

class QMainWindow;
struct MainWindowControls;

void buildMainWindowMenus(MainWindowControls& controls, QMainWindow& window);
