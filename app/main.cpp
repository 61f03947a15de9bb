#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "api/api_base_url.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Brisklane");
    QApplication::setApplicationName("Brisklane");
    QMainWindow window;
    window.setWindowTitle("Brisklane");
    window.setCentralWidget(new QLabel(brisklane::defaultApiBaseUrl()));
    window.resize(1100, 720);
    window.show();
    return app.exec();
}
