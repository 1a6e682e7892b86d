#include <QApplication>

#include "cascade/form.h"
#include "cascade_window.h"
#include "gui/qt_host.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LadderPlanner"));

    gui::QtHost host;
    cascade::TMainForm form(host);  // outlives the window, whose widgets unhook from it
    cascade::CascadeWindow window(form, host);
    window.show();
    return QApplication::exec();
}
