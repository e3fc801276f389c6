// kx-test-labels: x11
// Dragging selected text out of a text box onto another one, with the real pointer of a
// real X server (XTest): from a locked box the text is only copied and stays where it was;
// from an open box it moves, which shows the drag really took place.
#include "platform/rich_text_box.h"

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "xlib_includes.h"

class Test_Locked_Box_X11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (tests/run_headless.sh provides one)");
#ifndef KX_HAVE_X11
        QSKIP("built without X11 support");
#else
        display = XOpenDisplay(nullptr);
        QVERIFY(display);
#endif
    }

    void cleanupTestCase()
    {
#ifdef KX_HAVE_X11
        if (display)
            XCloseDisplay(display);
#endif
    }

    void drag_out_copies_from_a_locked_box_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("left");
        QTest::newRow("locked: copied, nothing taken away") << true << "keep this";
        QTest::newRow("open: moved") << false << " this";
    }

    void drag_out_copies_from_a_locked_box()
    {
#ifdef KX_HAVE_X11
        QFETCH(bool, locked);
        QFETCH(QString, left);
        QWidget window;
        window.setGeometry(100, 100, 640, 200);
        auto *source = new Rich_Text_Box(&window);
        source->setGeometry(10, 10, 300, 100);
        auto *target = new QTextEdit(&window);
        target->setGeometry(330, 10, 300, 100);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        source->Set_Text(QStringLiteral("keep this"));
        source->Set_Locked(locked);
        source->Set_SelStart(0);
        source->Set_SelLength(4);
        QTextCursor inside(source->document());
        inside.setPosition(2);
        const QPoint from = source->viewport()->mapToGlobal(source->cursorRect(inside).center());
        const QPoint onto = target->viewport()->mapToGlobal(target->viewport()->rect().center());

        Move_Pointer(from);
        QTest::qWait(100);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XFlush(display);
        QTest::qWait(100);
        // The drag runs an event loop of its own: the pointer is moved step by step from a
        // timer, so each step is seen in there.
        bool released = false;
        int step = 0;
        QTimer steps;
        steps.setInterval(40);
        connect(&steps, &QTimer::timeout, this, [&] {
            ++step;
            if (step <= 10) {
                Move_Pointer(from + QPoint(step * 5, 0));
            } else if (step <= 20) {
                Move_Pointer(from + (onto - from) * (step - 10) / 10);
            } else {
                XTestFakeButtonEvent(display, 1, False, CurrentTime);
                XFlush(display);
                released = true;
                steps.stop();
            }
        });
        steps.start();
        QTRY_VERIFY(released);
        QTRY_COMPARE(target->toPlainText(), QStringLiteral("keep"));
        QCOMPARE(source->Text(), left);
#endif
    }

private:
#ifdef KX_HAVE_X11
    void Move_Pointer(const QPoint &p)
    {
        XTestFakeMotionEvent(display, -1, p.x(), p.y(), CurrentTime);
        XFlush(display);
    }

    Display *display = nullptr;
#endif
};

QTEST_MAIN(Test_Locked_Box_X11)
#include "test_locked_box_x11.moc"
