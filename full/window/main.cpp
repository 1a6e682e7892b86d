#include <QApplication>

#include "full/form.h"
#include "full_window.h"
#include "gui/qt_host.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FullPlanner"));

    gui::QtHost host;
    full::TMainForm form(host);  // outlives the window, whose widgets unhook from it
    full::FullWindow window(form, host);
    window.show();
    return QApplication::exec();
}
