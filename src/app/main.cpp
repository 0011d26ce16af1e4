#include <QApplication>
#include <QMainWindow>

// Until the start-up sequence is in place the program opens its bare main window.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Zenthra");
    window.resize(900, 600);
    window.show();
    return app.exec();
}
