// A planner's window on the offscreen platform, with its messages collected instead of shown
// in a modal box, and what its tests do to it as a user would: find a widget, type into a
// field, run a search that a watchdog ends should nothing else.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "common/controls.h"
#include "gui/editable_output_view.h"
#include "gui/flush_pacer.h"
#include "gui/qt_host.h"

namespace gui_test {

template <class Form, class Window>
struct PlannerWindowFixture {
    PlannerWindowFixture() {
        host.SetMessageSink([this](const std::string& message) { messages.push_back(message); });
        window.show();
    }

    template <class Widget = QWidget>
    Widget* Find(const char* name) {
        return window.template findChild<Widget*>(QString::fromLatin1(name));
    }
    QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
    QAbstractSpinBox* Spin(const char* name) { return Find<QAbstractSpinBox>(name); }
    // The editable output memo of FullPlanner and CirclePlanner.
    gui::EditableOutputView* Memo() { return Find<gui::EditableOutputView>("GridMemo"); }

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

    // Types a line at the end of the memo.
    void TypeLine(const QString& line) {
        gui::EditableOutputView* memo = Memo();
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, line);
    }

    // During a search: types `first` on a line of its own at the end of the memo, lets a
    // report reach the memo (a line the search might have written) and types `rest`, then
    // presses Stop.
    void TypeLineWhileReportsArrive(const QString& first, const QString& rest) {
        TypeLine(first);
        form.OutputMemo().Append("a report line");
        QTest::qWait(2 * gui::FlushPacer::kPacedFlushMs);
        QTest::keyClicks(Memo(), rest);
        Button("StopButton")->click();
    }

    // Clicks a Go button and, once the search is running, runs `during` between two trials; a
    // watchdog closes the form should nothing end the search. Returns whether it had to.
    bool RunSearch(const char* go, const std::function<void()>& during) {
        bool watchdog = false;
        QTimer::singleShot(300, &window, during);
        QTimer::singleShot(20000, &window, [&] {
            watchdog = true;
            form.FormClose();
        });
        Button(go)->click();
        return watchdog;
    }

    // The controls' widgets that take focus, in the form's order.
    std::vector<QWidget*> FocusWidgets() {
        std::vector<QWidget*> widgets;
        for (common::Control* control : form.Controls()) {
            QWidget* widget = window.Bindings().WidgetFor(*control);
            if (widget && widget->focusPolicy() != Qt::NoFocus) widgets.push_back(widget);
        }
        return widgets;
    }
    // The name of the first of `widgets` that Tab does not reach after those before it ("" when
    // Tab visits them all in order).
    static QString OutOfTabOrder(const std::vector<QWidget*>& widgets) {
        if (widgets.empty()) return QStringLiteral("(no widget takes focus)");
        // The focus chain is a ring; read it from the first control round to it again.
        std::vector<QWidget*> chain{widgets.front()};
        for (QWidget* w = widgets.front()->nextInFocusChain(); w != widgets.front(); w = w->nextInFocusChain())
            chain.push_back(w);
        auto last = chain.begin();
        for (QWidget* widget : widgets) {
            const auto at = std::find(last, chain.end(), widget);
            if (at == chain.end()) return widget->objectName();
            last = at;
        }
        return {};
    }

    // The first spin edit too narrow for the widest value its range allows ("-2147483648" when
    // unbounded) or for the number it holds, as "Name: N px for TEXT"; "" when every one shows
    // both whole.
    QString FieldTooNarrow() {
        for (common::Control* control : form.Controls()) {
            auto* model = dynamic_cast<common::SpinEdit*>(control);
            if (!model) continue;
            QAbstractSpinBox* spin = qobject_cast<QAbstractSpinBox*>(window.Bindings().WidgetFor(*model));
            if (!spin) continue;
            QString widest = QStringLiteral("-2147483648");
            if (model->Bounded()) {
                widest = QString::number(model->Minimum());
                if (QString::number(model->Maximum()).size() > widest.size()) widest = QString::number(model->Maximum());
            }
            if (spin->text().size() > widest.size()) widest = spin->text();
            QLineEdit* edit = spin->findChild<QLineEdit*>();
            const int room = edit->contentsRect().width() - 4;  // the edit's own text margins
            if (room < spin->fontMetrics().horizontalAdvance(widest))
                return QStringLiteral("%1: %2 px for %3").arg(spin->objectName()).arg(room).arg(widest);
        }
        return {};
    }

    // Shrinks the window as far as it goes and names every label, button and field, on every
    // page, that is then smaller than the least it asks for, or not wholly inside the window:
    // one that clips its text. ("" when none.)
    QString ClippedAtSmallestSize() {
        window.resize(1, 1);
        QCoreApplication::processEvents();
        QStringList clipped;
        AddClipped(clipped);
        for (QTabWidget* pages : window.template findChildren<QTabWidget*>()) {
            const int shown = pages->currentIndex();
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                QCoreApplication::processEvents();
                AddClipped(clipped);
            }
            pages->setCurrentIndex(shown);
        }
        clipped.removeDuplicates();
        return clipped.join(QStringLiteral("; "));
    }
    void AddClipped(QStringList& clipped) {
        for (QWidget* widget : window.template findChildren<QWidget*>()) {
            if (!widget->isVisible()) continue;
            if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget) &&
                !qobject_cast<QAbstractSpinBox*>(widget))
                continue;
            // What a scroll area holds is brought into view by scrolling.
            bool scrolled = false;
            for (QWidget* up = widget->parentWidget(); up && !scrolled; up = up->parentWidget())
                scrolled = qobject_cast<QScrollArea*>(up) != nullptr;
            if (scrolled) continue;
            // The least the layout gives it: its own minimum where it has one, else its hint.
            QSize least = widget->minimumSizeHint();
            if (widget->minimumWidth() > 0) least.setWidth(widget->minimumWidth());
            if (widget->minimumHeight() > 0) least.setHeight(widget->minimumHeight());
            least = least.boundedTo(widget->maximumSize());
            const QRect place(widget->mapTo(&window, QPoint(0, 0)), widget->size());
            if (widget->width() < least.width() || widget->height() < least.height() || !window.rect().contains(place))
                clipped << QStringLiteral("%1 (%2 at %3,%4 of %5×%6 wanting %7×%8)")
                               .arg(widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName())
                               .arg(QStringLiteral("%1×%2").arg(widget->width()).arg(widget->height()))
                               .arg(place.x()).arg(place.y()).arg(window.width()).arg(window.height())
                               .arg(least.width()).arg(least.height());
        }
    }

    // Whether the busy cursor shows (over the whole application, as the host sets it).
    static bool Busy() {
        return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
    }

    gui::QtHost host;
    std::vector<std::string> messages;
    Form form{host};
    Window window{form, host};
};

}  // namespace gui_test
