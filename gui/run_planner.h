// A planner's program: the application named after the planner, its form on the Qt host and
// its window, until the window closes.
#pragma once

#include <QApplication>
#include <QString>

#include "gui/qt_host.h"

namespace gui {

template <class Form, class Window>
int RunPlanner(int& argc, char* argv[], const char* title) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(title));

    QtHost host;
    Form form(host);  // outlives the window, whose widgets unhook from it
    Window window(form, host);
    window.show();
    return QApplication::exec();
}

}  // namespace gui
