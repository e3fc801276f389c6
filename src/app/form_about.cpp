/*
 * Shows the About window over the main window, with mail and web links, a version label and its
 * own background music. Opening it sets the About flag and halts the police game's timer if that
 * screen is shown. done reverses these steps exactly once, whether the window closes normally or
 * is destroyed unclosed. Clicking anywhere in the window or pressing one of the closing keys
 * closes it with a click sound.
 */
#include "app/form_about.h"

#include "app/form_clavora.h"
#include "app/help.h"
#include "app/layout.h"
#include "app/navigation.h"
#include "app/system_parameter.h"
#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/sound.h"
#include "settings/keys.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {
const int Police_Screen = 3;

// The captions of the two links are part of the window's picture; a link that cannot be
// used is veiled like a greyed menu item.
QPixmap Veil_Picture(const QSize &size)
{
    // expandedTo keeps the pixmap at least 1x1 even for a zero-sized button.
    QPixmap picture(size.expandedTo(QSize(1, 1)));
    // Translucent white laid over the link's part of the picture greys its caption.
    picture.fill(QColor(255, 255, 255, 170));
    return picture;
}
} // namespace

Form_About::Form_About(QWidget *owner) : Skinned_Box(owner, "Form_About", QStringLiteral("about"))
{
    setWindowTitle(QStringLiteral("关于妙指键苑"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Centre_On_Screen(true);
    ImageMail = Add_Button("ImageMail");
    ImageWebSite = Add_Button("ImageWebSite");
    Label_Version = new QLabel(this);
    Label_Version->setObjectName(QStringLiteral("Label_Version"));
    Label_Version->setGeometry(Layout_Pixel_Rect("Form_About", "Label_Version"));
    Label_Version->setText(QStringLiteral("版本 ") + QStringLiteral(KX_VERSION));
    {
        QFont font = Label_Version->font();
        font.setPixelSize(13);
        Label_Version->setFont(font);
        QPalette palette = Label_Version->palette();
        palette.setColor(QPalette::WindowText, QColor(0x44, 0x55, 0x60));
        Label_Version->setPalette(palette);
        Label_Version->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Called after every control is added, so they take part in the finished loading.
    Finish_Loading();

    if (Support_Mail_Available()) {
        ImageMail->Set_ToolTipText(QStringLiteral("给技术支持写信：") + Support_Mail_Address());
        ImageMail->On_Click = [this] {
            // The window closes first, so its done restores the music and the main window before
            // the mail client opens.
            close();
            Play_Click_Sound();
            Open_Support_Mail();
        };
    } else {
        // No address is configured: there is nobody to write to.
        ImageMail->setEnabled(false);
        ImageMail->unsetCursor();
        ImageMail->Set_Picture(Veil_Picture(ImageMail->size()));
    }
    const QString web = Web_Site_Address();
    ImageWebSite->Set_ToolTipText(web.isEmpty() ? QStringLiteral("帮助文档中“关于 KX”一节") : web);
    ImageWebSite->On_Click = [this] {
        close();
        Play_Click_Sound();
        Open_Web_Site();
    };

    Play_BG_Music(App_Path + QStringLiteral("/Music/bg2.wav"));
    // Set to "1" here and back to "0" in done, so the flag reads "1" only while the window exists.
    Setting_Keys::About_Flag.Write(QStringLiteral("1"));
    Form_Clavora *window = Main_Window();
    if (window && Navigation.Current_Screen == Police_Screen) {
        // Remembers whether the game was running, so done restarts only a game that was running
        // when the window opened.
        police_timer_was_running = window->Timer_Game_Police->isActive();
        window->Timer_Game_Police->stop();
    }
}

Form_About::~Form_About()
{
    // A window destroyed without being closed still puts everything back.
    if (!closing_done)
        done(0);
}

void Form_About::done(int result)
{
    // The guard makes close and the destructor share one restore, so music and the timer are never
    // restored twice.
    if (!closing_done) {
        closing_done = true;
        Setting_Keys::About_Flag.Write(QStringLiteral("0"));
        Play_BG_Music(QString());
        if (Form_Clavora *window = Main_Window()) {
            window->show();
            window->raise();
            window->activateWindow();
            // Only a game that was running when the window opened is set going again.
            if (Navigation.Current_Screen == Police_Screen && police_timer_was_running)
                window->Timer_Game_Police->start();
        }
    }
    // The base done always runs, even on a second call, so the dialog still ends.
    Skinned_Box::done(result);
}

void Form_About::Close_With_Click()
{
    Play_Click_Sound();
    close();
}

void Form_About::Box_Key_Up(int key_code, int shift)
{
    using namespace Shift_Mask;
    // Closes on Enter, Escape or Space with no modifier, on Alt+F4, and on Ctrl+Y.
    if ((shift == 0 && (key_code == Key_Code::Return || key_code == Key_Code::Escape || key_code == Key_Code::Space))
        || (key_code == Key_Code::F4 && shift == Alt) || (key_code == 'Y' && shift == Ctrl))
        Close_With_Click();
}

void Form_About::mousePressEvent(QMouseEvent *event)
{
    // Any press anywhere on the window, links excepted, closes it.
    event->accept();
    Close_With_Click();
}

void Show_About()
{
    Form_Clavora *window = Main_Window();
    if (!window)
        return;
    // The buttons are put back before the window shows.
    Restore_Button(8);
    Form_About about(window);
    // exec blocks until the window closes, and the destructor at the end of this scope then finds
    // closing_done already set.
    about.exec();
}
