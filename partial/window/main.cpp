#include <QApplication>

#include "gui/qt_host.h"
#include "partial/form.h"
#include "partial_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PartialPlanner"));

    gui::QtHost host;
    partial::TMainForm form(host);  // outlives the window, whose widgets unhook from it
    partial::PartialWindow window(form, host);
    window.show();
    return QApplication::exec();
}
