// Vexarin: starts the application and runs its message loop.
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vexarin"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
