// Program entry (placeholder until the main window exists).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Armilo für Industry Robots"));
    window.show();
    return app.exec();
}
