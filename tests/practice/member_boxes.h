#pragma once
// A source box and a learner's box on a test window, bound to a plain member of the
// comparison scheme, for tests that type lines through the real boxes.
#include "practice/practice_fixture.h"

#include "platform/rich_text_box.h"
#include "practice/core/compare_member.h"

namespace Practice_Test {

struct Member_Boxes {
    Member_Boxes()
    {
        window.resize(640, 120);
        source = new Rich_Text_Box(&window);
        user = new Rich_Text_Box(&window);
        source->setGeometry(10, 10, 600, 30);
        user->setGeometry(10, 50, 600, 30);
        Prepare_Source_Box(source);
        Make_Single_Line(user);
        Protect_User_Box(user, true);
        member.Bind(source, user, nullptr);
        member.Connect_Events(Lock_Variant::B);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the test window did not become active");
        user->setFocus();
    }
    // Shows the line and types it, a key each step_ms of the hand-driven clock.
    void Type_Line(Manual_Clock &clock, const QString &text, int step_ms = 200)
    {
        member.Show_Line(text, QFont(QStringLiteral("Courier New"), 12));
        user->setFocus();
        Practice_Flags.Change_Guard = false;
        for (QChar c : text) {
            clock.Advance(step_ms);
            Type(&window, QString(c));
        }
    }
    QWidget window;
    Rich_Text_Box *source;
    Rich_Text_Box *user;
    Practice_State state;
    Compare_Member member{state};
};

} // namespace Practice_Test
