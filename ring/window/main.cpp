#include <QApplication>

#include "gui/qt_host.h"
#include "ring/form.h"
#include "ring_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CirclePlanner"));

    gui::QtHost host;
    ring::TMainForm form(host);  // outlives the window, whose widgets unhook from it
    ring::RingWindow window(form, host);
    window.show();
    return QApplication::exec();
}
