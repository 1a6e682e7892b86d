#include <QApplication>

#include "flat/form.h"
#include "flat_window.h"
#include "gui/qt_host.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("EvenPlanner"));

    gui::QtHost host;
    flat::TMainForm form(host);  // outlives the window, whose widgets unhook from it
    flat::FlatWindow window(form, host);
    window.show();
    return QApplication::exec();
}
