/*
 * Builds a weak-key lesson and hands it to the key practice through one shared slot.
 * Give_Generated_Lesson fills the slot, and Take_Generated_Lesson empties it.
 */
#include "stats/weak_key_practice.h"

#include "app/activity_pause.h"
#include "app/form_clavora.h"
#include "app/navigation.h"
#include "practice/key/key_practice.h"
#include "stats/form_key_heatmap.h"
#include "stats/weak_keys.h"

#include <QDateTime>
#include <QMessageBox>

namespace {
Key_Lesson &Pending_Lesson()
{
    static Key_Lesson lesson;
    return lesson;
}
} // namespace

void Give_Generated_Lesson(const Key_Lesson &lesson)
{
    Pending_Lesson() = lesson;
}

Key_Lesson Take_Generated_Lesson()
{
    Key_Lesson lesson = Pending_Lesson();
    // Resetting the slot hands a lesson over once; a second take gets an empty lesson.
    Pending_Lesson() = Key_Lesson();
    return lesson;
}

bool Start_Weak_Key_Practice()
{
    const Key_Lesson lesson
        = Build_Weak_Key_Lesson(QDate::currentDate(), quint32(QDateTime::currentMSecsSinceEpoch() & 0xffffffff));
    if (lesson.Line_Count() == 0) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("弱键练习"),
            QStringLiteral("还没有找到弱键。\n\n先做几次键位练习或单词练习（每个键至少练 %1 次），"
                           "程序记下每个键的错误率和用时后，就能为你生成专门的弱键练习。")
                .arg(Weak_Key_Min_Asked),
            QMessageBox::Ok, Main_Window());
        box.setStyleSheet(Stats_Window_Style());
        // The pause scope is held while the modal box is open.
        Activity_Pause_Scope pause;
        box.exec();
        return false;
    }
    Give_Generated_Lesson(lesson);
    const bool shortcut = Navigation.Shortcut_Flag;
    // The shortcut flag is forced on only for this call and restored afterwards.
    Navigation.Shortcut_Flag = true;
    Enter_Key_Practice_Item(Key_Practice::Generated_Lesson_Item);
    Navigation.Shortcut_Flag = shortcut;
    return true;
}
