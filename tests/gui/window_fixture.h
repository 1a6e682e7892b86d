// A PartialPlanner window on the offscreen platform, with its messages collected instead of
// shown in a modal box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui/qt_host.h"
#include "partial/form.h"
#include "partial/window/partial_window.h"

struct WindowFixture {
    WindowFixture() {
        host.SetMessageSink([this](const std::string& message) { messages.push_back(message); });
        window.show();
    }

    template <class Widget = QWidget>
    Widget* Find(const char* name) {
        return window.findChild<Widget*>(QString::fromLatin1(name));
    }
    QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
    QAbstractSpinBox* Spin(const char* name) { return Find<QAbstractSpinBox>(name); }

    common::SpinEdit& SpinModel(const char* name) {
        return dynamic_cast<common::SpinEdit&>(*form.FindControl(name));
    }

    // Types a text into a spin edit or an edit as the user does, replacing what it held.
    void Type(const char* name, const QString& text) {
        QWidget* field = Spin(name);
        if (!field) field = Find<QLineEdit>(name);
        field->setFocus();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
        else static_cast<QLineEdit*>(field)->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    gui::QtHost host;
    std::vector<std::string> messages;
    partial::TMainForm form{host};
    partial::PartialWindow window{form, host};
};
