// The help document against the program: every caption the help marks as the program's own
// (a button, a pop-up or right-click menu item) is one the program shows, and every hot key
// the help lists in its menu and hot-key tables is one the program answers; every item of the
// right-click menu and every hot key is described.
#include "app/captions.h"
#include "app/hot_keys.h"
#include "app/popup_menu.h"
#include "platform/key_codes.h"
#include "settings/keys.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

namespace {

QString Help_Text()
{
    QFile file(qEnvironmentVariable("KX_SOURCE_DIR") + QStringLiteral("/data/kx/KXhelp.html"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The part of the help from the heading with this id to the next heading of its level.
QString Section(const QString &help, const QString &id)
{
    const int start = help.indexOf(QStringLiteral("id=\"%1\"").arg(id));
    if (start < 0)
        return QString();
    const int end = help.indexOf(QStringLiteral("<h3"), start + 1);
    return help.mid(start, end < 0 ? -1 : end - start);
}

void Collect_Menu(const QMenu *menu, QSet<QString> &captions, QSet<QString> &shortcuts)
{
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        captions.insert(action->text());
        if (!action->shortcut().isEmpty())
            shortcuts.insert(action->shortcut().toString(QKeySequence::PortableText));
        if (action->menu())
            Collect_Menu(action->menu(), captions, shortcuts);
    }
}

QString Key_Text(int key_code, int shift)
{
    QString text;
    if (shift & Shift_Mask::Ctrl)
        text += QStringLiteral("Ctrl+");
    if (shift & Shift_Mask::Alt)
        text += QStringLiteral("Alt+");
    if (shift & Shift_Mask::Shift)
        text += QStringLiteral("Shift+");
    if (key_code >= Key_Code::F1 && key_code < Key_Code::F1 + 12)
        return text + QStringLiteral("F") + QString::number(key_code - Key_Code::F1 + 1);
    return text + QChar(key_code);
}

} // namespace

class Test_Help : public QObject {
    Q_OBJECT

private slots:
    void help_names_only_what_the_program_has()
    {
        const QString help = Help_Text();
        QVERIFY2(!help.isEmpty(), "cannot read data/kx/KXhelp.html");

        // What the program shows: its picture buttons and pop-up menus, its right-click menu.
        QSet<QString> captions, menu_shortcuts;
        for (const char *caption : Captions::Function_Buttons)
            captions.insert(QString::fromUtf8(caption));
        for (int g = 0; g < int(Captions::Menus.size()); ++g)
            for (int i = 0; i < Captions::Menu_Sizes[g]; ++i)
                captions.insert(QString::fromUtf8(Captions::Menus[g][i]));
        captions.insert(QString::fromUtf8(Captions::Wubi_98_Roots));
        QWidget window;
        new Form_PopupMenu(&window);
        const QMenu *popup = Form_PopupMenu::Instance()->myPopupMenu;
        QVERIFY(popup);
        Collect_Menu(popup, captions, menu_shortcuts);

        // What the program answers: the fixed hot keys, the stored close and activation keys.
        QSet<QString> hot_keys;
        for (const Hot_Key &key : Fixed_Hot_Keys())
            hot_keys.insert(Key_Text(key.Key_Code, key.Shift));
        hot_keys.insert(Key_Text(QString::fromUtf8(Setting_Keys::Close_KeyCode.Default).toInt(),
            QString::fromUtf8(Setting_Keys::Close_Shift.Default).toInt()));
        hot_keys.insert(Key_Text(QString::fromUtf8(Setting_Keys::Active_KeyCode.Default).toInt(),
            QString::fromUtf8(Setting_Keys::Active_Shift.Default).toInt()));
        // the shortcuts the right-click menu shows are keys the main window answers
        for (const QString &shortcut : std::as_const(menu_shortcuts))
            QVERIFY2(hot_keys.contains(shortcut), qPrintable(shortcut));

        QStringList unknown;
        const QRegularExpression marked(QStringLiteral("<span class=\"ui\">([^<]+)</span>"));
        int marked_count = 0;
        for (auto match = marked.globalMatch(help); match.hasNext(); ++marked_count) {
            const QString caption = match.next().captured(1);
            if (!captions.contains(caption))
                unknown << caption;
        }
        QVERIFY2(
            unknown.isEmpty(), qPrintable(QStringLiteral("not in the program: ") + unknown.join(QLatin1Char(' '))));
        // and the other way round: every item of the right-click menu is named in the help
        QSet<QString> named, popup_captions, popup_shortcuts;
        for (auto match = marked.globalMatch(help); match.hasNext();)
            named.insert(match.next().captured(1));
        Collect_Menu(popup, popup_captions, popup_shortcuts);
        QStringList unnamed;
        for (const QString &caption : std::as_const(popup_captions))
            if (!named.contains(caption))
                unnamed << caption;
        unnamed.sort();
        QVERIFY2(unnamed.isEmpty(),
            qPrintable(
                QStringLiteral("right-click menu items the help does not name: ") + unnamed.join(QLatin1Char(' '))));
        QVERIFY2(marked_count > 40, "the help no longer marks the program's captions");

        // Every key combination of the right-click menu table and the hot-key table.
        const QRegularExpression combination(QStringLiteral("<kbd>[^<]+</kbd>(?:\\+<kbd>[^<]+</kbd>)*"));
        const QRegularExpression tags(QStringLiteral("</?kbd>"));
        QStringList wrong;
        int listed = 0;
        for (const QString &id : {QStringLiteral("rightclick"), QStringLiteral("hotkeys")}) {
            // the table of the section (the prose after it names keys of the activities)
            QString section = Section(help, id);
            section.truncate(section.indexOf(QStringLiteral("</table>")));
            QVERIFY2(!section.isEmpty(), qPrintable(id));
            for (auto match = combination.globalMatch(section); match.hasNext(); ++listed) {
                const QString keys = match.next().captured(0).remove(tags);
                if (!hot_keys.contains(keys))
                    wrong << keys;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("no such hot key: ") + wrong.join(QLatin1Char(' '))));
        // Every fixed hot key has its line in the hot-key table.
        QString table = Section(help, QStringLiteral("hotkeys"));
        table.truncate(table.indexOf(QStringLiteral("</table>")));
        QSet<QString> in_table;
        for (auto match = combination.globalMatch(table); match.hasNext();)
            in_table.insert(match.next().captured(0).remove(tags));
        QStringList missing;
        for (const Hot_Key &key : Fixed_Hot_Keys())
            if (!in_table.contains(Key_Text(key.Key_Code, key.Shift)))
                missing << Key_Text(key.Key_Code, key.Shift);
        QVERIFY2(missing.isEmpty(),
            qPrintable(QStringLiteral("hot keys the help's table leaves out: ") + missing.join(QLatin1Char(' '))));
        QVERIFY(listed >= 10);
    }
};

QTEST_MAIN(Test_Help)
#include "test_help.moc"
