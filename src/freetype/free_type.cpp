/*
 * Runs the free-typing activity: the learner types freely in a rich text box while a clock, a
 * character count and a speed are shown. A run starts from the Start button or Enter, but the
 * clock starts only at the first change to the text. A 100 ms timer then updates the labels,
 * passes stats to Key_Stats and keeps a speed sample every half second. A pause is taken off the
 * elapsed time; ending a run draws the samples as a chart. Buttons 0 to 8 sit on the screen and 9
 * to 16 on the "more" panel, each with hover and pressed pictures. Files, fonts, colours, printing
 * and errors go through the Free_Type_Dialogs hooks. An opened document sets Base_Len, so only
 * text typed after it counts.
 */
#include "freetype/free_type.h"

#include "app/navigation.h"
#include "app/system_parameter.h"
#include "freetype/form_send_mail.h"
#include "freetype/other_editors.h"
#include "freetype/rtf_writer.h"
#include "freetype/temp_documents.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/delay.h"
#include "platform/key_codes.h"
#include "platform/picture_library.h"
#include "platform/rich_text_box.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "practice/core/key_table.h"
#include "practice/core/keyboard_rules.h"
#include "practice/core/practice_fonts.h"
#include "practice/core/practice_state.h"
#include "practice/core/screen_controls.h"
#include "settings/keys.h"
#include "settings/store.h"
#include "stats/key_stats.h"

#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>

// Folders last used: 0 for opening documents, 1 for saving, 3 for picking another program.
QString Recent_Folders[4];

QString Recent_Folder(int i)
{
    // An index outside 0 to 3, or a slot never set, gives App_Path.
    if (i < 0 || i > 3)
        return App_Path;
    return Recent_Folders[i].isEmpty() ? App_Path : Recent_Folders[i];
}

void Remember_Folder(int i, const QString &file_path)
{
    // Stores what Get_File_Path returns for the path; an empty path or a bad index changes
    // nothing.
    if (i >= 0 && i <= 3 && !file_path.isEmpty())
        Recent_Folders[i] = Get_File_Path(file_path);
}

namespace {
// The layout name that the screen's controls are placed by.
constexpr const char *Screen = "Picture_BG(2)";

// A pale veil over a button that cannot be used now.
QPixmap Veil_Picture(const QSize &size)
{
    // Grown to at least 1 by 1 so a control that has no size yet still gets a picture to fill.
    QPixmap picture(size.expandedTo(QSize(1, 1)));
    picture.fill(QColor(255, 255, 255, 160));
    return picture;
}
// Indexed like Image_Free_Type: 0 to 8 on the screen, 9 to 16 on the "more" panel.
const char *const Tips[17] = {"开始", "暂停", "结束", "打开文档", "保存文档", "更多功能", "字体", "文字颜色",
    "背景颜色", "关闭", "用文本编辑器打开", "用富文本编辑器打开", "用 WPS 文字打开", "用 LibreOffice Writer 打开",
    "作为邮件附件发送", "打印文档", "用其它程序打开"};

// The desktop's print set-up: the print dialog when a printer is installed, otherwise a
// PDF file the learner names (a printer-less machine still gets its document on paper later).
bool Desktop_Printer(QWidget *parent, QPrinter &printer, bool has_selection, bool &selection_only)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        QPrintDialog dialog(&printer, parent);
        // Page ranges are not offered; the selection choice appears, already chosen, only when
        // text is selected.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, has_selection);
        if (has_selection)
            printer.setPrintRange(QPrinter::Selection);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        selection_only = printer.printRange() == QPrinter::Selection;
        return true;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("没有安装打印机：把文档打印到 PDF 文件"),
        folder + QStringLiteral("/自由录入.pdf"), QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // With no printer the PDF always takes the selection when there is one.
    selection_only = has_selection;
    return true;
}
} // namespace

// Builds the desktop answers to every dialog hook that Free_Type uses.
Free_Type_Dialogs Desktop_Free_Type_Dialogs()
{
    Free_Type_Dialogs d;
    d.Open_File = [](QWidget *parent, const QString &title, const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, title, folder, filter);
    };
    d.Save_File = [](QWidget *parent, const QString &title, const QString &folder, const QString &filter) {
        // The name is used as typed: no suffix is added.
        QFileDialog dialog(parent, title, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
    // The colour is not changed here; Choose_Font keeps the colour it passes in whenever it is
    // still valid.
    d.Choose_Font = [](QWidget *parent, QFont &font, QColor &) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, parent, QStringLiteral("字体"));
        if (ok)
            font = chosen;
        return ok;
    };
    d.Choose_Color = [](QWidget *parent, QColor &color) {
        const QColor chosen = QColorDialog::getColor(color, parent, QStringLiteral("颜色"));
        // A cancelled colour dialog returns an invalid colour, which leaves color unchanged and
        // answers false.
        if (!chosen.isValid())
            return false;
        color = chosen;
        return true;
    };
    d.Setup_Printer = Desktop_Printer;
    d.Error = [](QWidget *parent, const QString &text, const QString &title) {
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
        box.exec();
    };
    return d;
}

// ---------------------------------------------------------------------------------------
// The screen

Free_Type_Screen::Free_Type_Screen(Picture_Box *screen) : Picture_BG(screen)
{
    RichText_Free_Type = new Rich_Text_Box(screen);
    RichText_Free_Type->setObjectName(QStringLiteral("RichText_Free_Type"));
    Place_Control(RichText_Free_Type, Screen, "RichText_Free_Type");
    RichText_Free_Type->Set_BackColor(QColor(255, 255, 255));
    // Pasted rich text comes in as plain text, and Tab is typed rather than moving the focus.
    RichText_Free_Type->setAcceptRichText(false);
    RichText_Free_Type->setTabChangesFocus(false);
    RichText_Free_Type->setAccessibleName(QStringLiteral("自由录入文档"));

    // Buttons 0 to 8 are placed on the screen; 9 to 16 are placed on the panel below it.
    for (int i = 0; i <= 8; ++i) {
        auto *button = new Image_Control(screen);
        button->setObjectName(QStringLiteral("Image_Free_Type(%1)").arg(i));
        Place_Control(button, Screen, "Image_Free_Type", i);
        Image_Free_Type[i] = button;
    }
    auto make_label = [screen](const char *name) {
        auto *label = new QLabel(screen);
        label->setObjectName(QLatin1String(name));
        Place_Control(label, Screen, name);
        QFont f = Chinese_Box_Font(12);
        f.setBold(true);
        label->setFont(f);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        label->setPalette(p);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    Label_Type_Time = make_label("Label_Type_Time");
    Label_Type_Num = make_label("Label_Type_Num");
    Label_Type_Speed = make_label("Label_Type_Speed");
    Label_Type_Time->setAccessibleName(QStringLiteral("用时"));
    Label_Type_Num->setAccessibleName(QStringLiteral("字数"));
    Label_Type_Speed->setAccessibleName(QStringLiteral("速度（字/分）"));

    Picture_BG_Send = new Picture_Box(screen);
    Picture_BG_Send->setObjectName(QStringLiteral("Picture_BG_Send"));
    Place_Control(Picture_BG_Send, Screen, "Picture_BG_Send");
    // The "more" panel starts hidden; Show_Send_Panel brings it up.
    Picture_BG_Send->Set_BackColor(QColor(192, 192, 192));
    Picture_BG_Send->hide();
    for (int i = 9; i <= 16; ++i) {
        auto *button = new Image_Control(Picture_BG_Send);
        button->setObjectName(QStringLiteral("Image_Free_Type(%1)").arg(i));
        // Panel buttons are placed by the panel's own layout name, so their rectangles are
        // relative to the panel.
        Place_Control(button, "Picture_BG_Send", "Image_Free_Type", i);
        Image_Free_Type[i] = button;
    }
    for (int i = 0; i < 17; ++i) {
        Image_Free_Type[i]->Set_ToolTipText(QString::fromUtf8(Tips[i]));
        Image_Free_Type[i]->setAccessibleName(QString::fromUtf8(Tips[i]));
        Image_Free_Type[i]->setCursor(Hand_Cursor());
    }

    // The chart places itself and carries its own buttons and name.
    Picture_Draw = new Speed_Chart(screen);
    Picture_Draw->hide();
}

// ---------------------------------------------------------------------------------------
// The activity

Free_Type::Free_Type(Picture_Box *screen, QTimer *timer)
    : Controls(screen), Dialogs(Desktop_Free_Type_Dialogs()), Timer_Free_Type(timer)
{
    // A timer passed in is used as it is; otherwise this object owns one that ticks every 100 ms.
    if (!Timer_Free_Type) {
        Timer_Free_Type = new QTimer(this);
        Timer_Free_Type->setObjectName(QStringLiteral("Timer_Free_Type"));
        Timer_Free_Type->setInterval(100);
        own_timer = true;
    }
    connect(Timer_Free_Type, &QTimer::timeout, this, &Free_Type::Free_Type_Tick);
    // Tells which panel buttons have a program to run; buttons without an editor kind always
    // answer true.
    Program_Available = [](int button) {
        switch (button) {
        case Text_Editor_Button: return Find_Editor(Editor_Kind::Text_Editor).Found();
        case Rich_Editor_Button: return Find_Editor(Editor_Kind::Rich_Text_Editor).Found();
        case Wps_Button: return Find_Editor(Editor_Kind::Wps_Writer).Found();
        case Writer_Button: return Find_Editor(Editor_Kind::Libre_Writer).Found();
        default: return true;
        }
    };

    Rich_Text_Box *box = Controls.RichText_Free_Type;
    box->On_Change = [this] { Free_Type_Change(); };
    box->On_KeyDown = [this, box](int &key_code, int shift) {
        // When pasting is forbidden, Lock_Shortcut_Keys handles the key; otherwise the box is
        // unlocked on every key.
        if (Paste_Forbidden)
            Lock_Shortcut_Keys(box, key_code, shift, Lock_Variant::A);
        else
            box->Set_Locked(false);
        Ctrl_Held = shift == Shift_Mask::Ctrl;
        // Ctrl+Enter ends the run: the key makes no line break.
        if (key_code == Key_Code::Return && shift == Shift_Mask::Ctrl) {
            key_code = 0;
            if (Practice_Flags.Practice_Started)
                Free_Type_End();
        }
    };
    box->On_KeyPress = [](int &key_ascii) {
        // Enter plays its own sound; backspace and other control codes below 32 play none.
        if (key_ascii == 13)
            Play_Enter_Sound();
        else if (key_ascii != 8 && key_ascii >= 32)
            Play_Type_Sound(Key_Index_Of(key_ascii));
    };
    Keep_Focus(box, box);
    // Moving over the text box clears any hover picture left on a button.
    box->On_MouseMove = [this](int, int, int, int) { Free_Buttons_Leave(); };
    box->On_MouseDown = [box](int button, int, int x, int y) {
        (void)box;
        (void)button;
        (void)x;
        (void)y;
        Pointer_Over_Other_Area();
    };

    for (int i = 0; i < 17; ++i) {
        Image_Control *button = Controls.Image_Free_Type[i];
        // Hovering and clicking each button pass its index to one shared handler.
        button->On_MouseMove = [this, i](int, int, int, int) { Hover(i); };
        button->On_Click = [this, i] { Button_Click(i); };
    }
    // A mouse move over any of these backgrounds clears the button hover pictures; see
    // eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(Controls.Picture_BG), static_cast<QWidget *>(Controls.Picture_BG_Send),
             static_cast<QWidget *>(Controls.Picture_Draw)})
        w->installEventFilter(this);
    Controls.Picture_BG_Send->On_MouseDown = [this](int button, int, int x, int y) {
        // A right click on the panel opens the main menu there; x and y come in twips and are
        // turned into pixels first.
        if (button == 2)
            Popup_Main_Menu(Controls.Picture_BG_Send->mapToGlobal(QPoint(Twips_To_Pixels(x), Twips_To_Pixels(y))));
    };
    // The chart's close button brings the text back.
    Controls.Picture_Draw->On_Close = [this] {
        Chart_Open = false;
        Controls.Picture_BG_Send->hide();
        Controls.RichText_Free_Type->show();
        Controls.RichText_Free_Type->setFocus(Qt::OtherFocusReason);
    };
}

Free_Type::~Free_Type()
{
    // Only a shared timer is disconnected; an owned one is a child of this object and goes with
    // it.
    if (!own_timer && Timer_Free_Type)
        Timer_Free_Type->disconnect(this);
}

bool Free_Type::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove
        && (watched == Controls.Picture_BG || watched == Controls.Picture_BG_Send || watched == Controls.Picture_Draw))
        Free_Buttons_Leave();
    // Always returns false, so the watched widgets still get every event.
    return false;
}

void Free_Type::Prepare(int)
{
    Free_Type_Prepare();
}

void Free_Type::Start()
{
    Focus_Box();
}

void Free_Type::Leave()
{
    // Records the stats of a run still going before the screen is left.
    if (Practice_Flags.Practice_Started)
        Count_Typing();
    Timer_Free_Type->stop();
    if (Paused) {
        Paused = false;
        Controls.Image_Free_Type[Pause_Button]->Set_ToolTipText(QStringLiteral("暂停"));
    }
    Controls.RichText_Free_Type->setReadOnly(true);
    Controls.RichText_Free_Type->setEnabled(false);
}

void Free_Type::Key_Down(int &key_code, int shift)
{
    // Enter starts a run while none is going (the box has no focus then).
    if (key_code == Key_Code::Return && shift == 0 && !Practice_Flags.Practice_Started
        && !Controls.RichText_Free_Type->hasFocus()) {
        key_code = 0;
        Play_Click_Sound();
        Free_Type_Start();
    }
}

void Free_Type::Load_Free_Type_Settings()
{
    qint16 paste = 0, open = 0;
    const Setting_Key &p = Setting_Keys::Free_Type_Paste;
    const Setting_Key &o = Setting_Keys::Free_Type_Open;
    Read_Setting(QString::fromUtf8(p.Section), QString::fromUtf8(p.Key), QString::fromUtf8(p.Default), paste);
    Read_Setting(QString::fromUtf8(o.Section), QString::fromUtf8(o.Key), QString::fromUtf8(o.Default), open);
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    // A stored value other than 0 or 1 leaves the current setting as it is.
    if (paste == 1 || paste == 0) {
        Paste_Forbidden = paste == 1;
        box->Set_AutoVerbMenu(!Paste_Forbidden);
        box->Set_Paste_Allowed(!Paste_Forbidden);
    }
    if (open == 1 || open == 0) {
        Open_Forbidden = open == 1;
        // Reapplied on every load, so the Open button follows the setting after each start and
        // end.
        Enable_Button(Open_Button, !Open_Forbidden);
    }
}

void Free_Type::Set_Button_Picture(int i, int picture)
{
    // Picture 0 means none; 2i+1 is the hover picture and 2i+2 the pressed one. Setting the number
    // already shown does nothing.
    if (i < 0 || i >= 17 || button_picture[i] == picture)
        return;
    button_picture[i] = picture;
    Image_Control *button = Controls.Image_Free_Type[i];
    // Pictures are loaded by the name "free" followed by the number, e.g. picture 11 is "free11".
    if (picture != 0)
        Load_Picture_To_Image(button, QStringLiteral("free") + QString::number(picture));
    else if (!button->isEnabled())
        button->Set_Picture(Veil_Picture(button->size()));
    else
        button->Clear_Picture();
}

void Free_Type::Enable_Button(int i, bool on)
{
    if (i < 0 || i >= 17)
        return;
    Image_Control *button = Controls.Image_Free_Type[i];
    const bool changed = button->isEnabled() != on;
    button->setEnabled(on);
    // A disabled button is veiled, so the learner sees it cannot be used now.
    if (changed && button_picture[i] == 0)
        on ? button->Clear_Picture() : button->Set_Picture(Veil_Picture(button->size()));
}

void Free_Type::Clear_Button_Pictures(int from, int to)
{
    // from and to are both inclusive.
    for (int i = from; i <= to; ++i) {
        // While paused the pause button keeps its "continue" picture.
        if (i == Pause_Button && Paused) {
            Set_Button_Picture(i, 4);
            continue;
        }
        Set_Button_Picture(i, 0);
    }
}

void Free_Type::Free_Buttons_Leave()
{
    Free_Hover_Armed = true;
    Clear_Button_Pictures(0, 16);
}

void Free_Type::Hover(int i)
{
    // Hover pictures stay off after a click until the mouse leaves the buttons (Free_Buttons_Leave
    // arms them again), and disabled buttons get none.
    if (!Free_Hover_Armed || !Controls.Image_Free_Type[i]->isEnabled())
        return;
    // Buttons 0 to 2 and 3 to 16 are cleared as separate groups, so hovering in one group leaves
    // the other group's pictures alone.
    if (i <= 2)
        Clear_Button_Pictures(0, 2);
    else
        Clear_Button_Pictures(3, 16);
    if (i == End_Button)
        Controls.Image_Free_Type[i]->Set_ToolTipText(
            Has_Typed_Text() ? QStringLiteral("结束并绘制录入曲线") : QStringLiteral("结束"));
    // The hover picture is 2i+1, e.g. button 5 shows picture 11; a paused pause button keeps
    // picture 4.
    if (!(i == Pause_Button && Paused))
        Set_Button_Picture(i, 2 * i + 1);
}

bool Free_Type::Has_Typed_Text() const
{
    const int length = Controls.RichText_Free_Type->Text_Length();
    // Text that came only from an opened document (length equal to Base_Len) does not count as
    // typed.
    return length > 0 && length > Base_Len;
}

void Free_Type::Button_Click(int i)
{
    // Out-of-range and disabled buttons are ignored.
    if (i < 0 || i >= 17 || !Controls.Image_Free_Type[i]->isEnabled())
        return;
    Play_Click_Sound();
    // The pressed picture, shown for a moment.
    Free_Hover_Armed = false;
    Set_Button_Picture(i, 2 * i + 2);
    // The pressed picture is held for 50 ms before the action runs.
    Delay_Time(50);
    switch (i) {
    case Start_Button: Free_Type_Start(); break;
    case Pause_Button: Free_Type_Pause(); break;
    case End_Button: Free_Type_End(); break;
    case Open_Button: Open_Document(); break;
    case Save_Button: Save_Document(); break;
    case More_Button: Show_Send_Panel(); break;
    case Font_Button: Choose_Font(); break;
    case Color_Button: Choose_Text_Color(); break;
    case Back_Color_Button: Choose_Back_Color(); break;
    case Close_Panel_Button: Close_Send_Panel(); break;
    default: Run_Panel_Command(i); break;
    }
    // Afterwards the picture is cleared, unless this was the pause button and the run is now
    // paused.
    if (i != Pause_Button || !Paused)
        Set_Button_Picture(i, 0);
    // The focus goes back to the text box unless the panel is showing.
    if (!Controls.Picture_BG_Send->isVisible())
        Focus_Box();
}

void Free_Type::Focus_Box()
{
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    if (box->isVisible() && box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
}

void Free_Type::Reset_Run_Figures()
{
    Controls.Label_Type_Time->setText(QStringLiteral("00:00"));
    Controls.Label_Type_Num->setText(QStringLiteral("0"));
    Controls.Label_Type_Speed->setText(QStringLiteral("0"));
}

void Free_Type::Free_Type_Prepare()
{
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    // Background pictures are loaded only once, the first time the screen is prepared.
    if (!Controls.Picture_BG->Has_Picture())
        Load_Picture_To_PictureBox(Controls.Picture_BG, QStringLiteral("zylr"));
    if (!Controls.Picture_BG_Send->Has_Picture())
        Load_Picture_To_PictureBox(Controls.Picture_BG_Send, QStringLiteral("fs"));
    Load_Free_Type_Settings();
    Free_Hover_Armed = true;
    Paused = false;
    Timer_Free_Type->stop();
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    const QFont font = Chinese_Box_Font();
    box->Set_Box_Font(font);
    box->Set_Text(QString());
    box->Set_SelFontName(font.family());
    box->Set_SelFontSize(font.pointSizeF());
    box->show();
    box->setEnabled(false);
    box->setReadOnly(true);
    // With Base_Len at 0 the next start clears the box.
    Base_Len = 0;
    Pause_Total = 0;
    Samples.clear();
    Controls.Label_Type_Time->clear();
    Controls.Label_Type_Num->clear();
    Controls.Label_Type_Speed->clear();
    Close_Speed_Chart();
    Controls.Picture_BG_Send->hide();
    for (int i = 0; i < 17; ++i)
        Set_Button_Picture(i, 0);
    Controls.Image_Free_Type[Pause_Button]->Set_ToolTipText(QStringLiteral("暂停"));
    // Initial states of buttons 0 to 8: Start, the font and both colour buttons on, Open unless
    // forbidden, the rest off.
    const bool enabled[9] = {true, false, false, !Open_Forbidden, false, false, true, true, true};
    for (int i = 0; i <= 8; ++i)
        Enable_Button(i, enabled[i]);
}

void Free_Type::Free_Type_Start()
{
    Practice_Flags.Practice_Started = true;
    Practice_Flags.Single_Key_Phase = false;
    Enable_Button(Start_Button, false);
    Load_Free_Type_Settings();
    // A new run starts from a clean clock.
    Timer_Free_Type->stop();
    First_Change = true;
    Pause_Total = 0;
    Pause_Start = 0;
    Run_Start_Tick = 0;
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    // A box holding an opened document (Base_Len above 0) keeps its text and the caret goes to the
    // end; otherwise the box is emptied.
    if (Base_Len == 0)
        box->Set_Text(QString());
    Close_Speed_Chart();
    Controls.Picture_BG_Send->hide();
    box->show();
    box->setEnabled(true);
    box->setReadOnly(false);
    box->Set_Locked(false);
    QTextCursor end = box->textCursor();
    end.movePosition(QTextCursor::End);
    box->setTextCursor(end);
    box->Set_SelColor(QColor(0, 0, 0));
    Reset_Run_Figures();
    Controls.Image_Free_Type[Pause_Button]->Set_ToolTipText(QStringLiteral("暂停"));
    Paused = false;
    Set_Button_Picture(Pause_Button, 0);
    Enable_Button(Save_Button, false);
    Enable_Button(More_Button, false);
    for (int i : {Font_Button, Color_Button, Back_Color_Button})
        Enable_Button(i, true);
    Samples.clear();
    Sample_Index = 1;
    Typed_Chars = 0;
    // Pause stays off until the first change starts the clock.
    Enable_Button(Pause_Button, false);
    Enable_Button(End_Button, true);
    Focus_Box();
}

void Free_Type::Free_Type_Change()
{
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    // Ignores changes while the box is read-only, which includes a document being loaded, or while
    // no run is going.
    if (box->isReadOnly() || !Practice_Flags.Practice_Started)
        return;
    if (First_Change) {
        // The clock starts at the first edit, not at Start.
        Run_Start_Tick = Practice_Clock_Ms();
        Pause_Total = 0;
        Counted_Ms = 0;
        Counted_Chars = 0;
        First_Change = false;
        Enable_Button(Pause_Button, true);
        Enable_Button(End_Button, true);
    }
    const int length = box->Text_Length();
    // Counts only what goes beyond the opened document, e.g. a loaded 120 characters and 135 in
    // the box give 15; fewer than Base_Len gives 0.
    Typed_Chars = length >= Base_Len ? length - Base_Len : 0;
    Controls.Label_Type_Num->setText(QString::number(Typed_Chars));
    if (Typed_Chars != 0) {
        if (!Timer_Free_Type->isActive())
            Timer_Free_Type->start();
        return;
    }
    // Everything typed in the run was taken back: the next change starts the clock anew.
    Count_Typing();
    Timer_Free_Type->stop();
    Controls.Label_Type_Time->setText(QStringLiteral("00:00"));
    Controls.Label_Type_Speed->setText(QStringLiteral("0"));
    Set_Button_Picture(Pause_Button, 0);
    Enable_Button(Pause_Button, false);
    Enable_Button(End_Button, true);
    Samples.clear();
    Sample_Index = 1;
    Pause_Total = 0;
    First_Change = true;
}

void Free_Type::Count_Typing()
{
    // Nothing is recorded before the clock has started.
    if (First_Change)
        return;
    // While paused the clock stands at the moment the pause began, so the pause never counts.
    const qint64 now = Paused ? Pause_Start : Practice_Clock_Ms();
    const qint64 elapsed = qMax<qint64>(0, now - Run_Start_Tick - Pause_Total);
    const qint64 chars = qint64(Typed_Chars) - Counted_Chars;
    // There is no source: the characters count for speed but have no accuracy.
    Key_Stats().Record_Time(Stats_Activity::Free_Type, elapsed - Counted_Ms, chars, chars);
    Counted_Ms = elapsed;
    Counted_Chars = Typed_Chars;
}

void Free_Type::Free_Type_Tick()
{
    // Does nothing before the first change or during a pause.
    if (First_Change || Paused)
        return;
    Count_Typing();
    const qint64 elapsed = qMax<qint64>(0, Practice_Clock_Ms() - Run_Start_Tick - Pause_Total);
    const double t = elapsed / 1000.0;
    qint64 h = elapsed / 3600000;
    qint64 m = (elapsed / 60000) % 60;
    qint64 s = (elapsed / 1000) % 60;
    auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Under an hour the time shows as mm:ss; from an hour on as hh:mm:ss, e.g. 3725000 ms gives h
    // 1, m 2, s 5, shown as "01:02:05".
    Controls.Label_Type_Time->setText(
        h <= 0 ? two(m) + QLatin1Char(':') + two(s) : two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(s));
    const double minutes = t / 60.0;
    // At zero elapsed time there is no speed to show or sample.
    if (minutes <= 0)
        return;
    // Characters per minute, e.g. 30 characters in 45 s gives 30 / 0.75 = 40.00.
    const double speed = Typed_Chars / minutes;
    Controls.Label_Type_Speed->setText(QString::number(speed, 'f', 2));
    const qint32 k = qint32(elapsed / 500);
    // At most one sample per half second: k counts whole half seconds and Sample_Index is the next
    // one owed. At 1200 ms k is 2, so a sample is taken and 3 is owed next. Half seconds that a
    // late tick skipped over get no sample of their own.
    if (k >= Sample_Index) {
        Sample_Index = k + 1;
        Samples.append(Speed_Sample{float(minutes), float(speed)});
    }
}

void Free_Type::Free_Type_Pause()
{
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    if (!Paused) {
        Timer_Free_Type->stop();
        Pause_Start = Practice_Clock_Ms();
        box->setReadOnly(true);
        box->setEnabled(false);
        Paused = true;
        Set_Button_Picture(Pause_Button, 4);
        Controls.Image_Free_Type[Pause_Button]->Set_ToolTipText(QStringLiteral("继续"));
    } else {
        // The time spent paused is added to Pause_Total, which every elapsed-time reading
        // subtracts.
        Pause_Total += qMax<qint64>(0, Practice_Clock_Ms() - Pause_Start);
        // The timer restarts only if the clock had started before the pause.
        if (!First_Change)
            Timer_Free_Type->start();
        box->setEnabled(true);
        box->setReadOnly(false);
        Paused = false;
        Set_Button_Picture(Pause_Button, 0);
        Controls.Image_Free_Type[Pause_Button]->Set_ToolTipText(QStringLiteral("暂停"));
        Focus_Box();
    }
}

void Free_Type::Free_Type_End()
{
    Practice_Flags.Practice_Started = false;
    Practice_Flags.Single_Key_Phase = true;
    // The last moment counts: a run ended between two ticks shows its full time.
    if (!First_Change && !Paused && Timer_Free_Type->isActive())
        Free_Type_Tick();
    Count_Typing();
    Enable_Button(Start_Button, true);
    Enable_Button(Pause_Button, false);
    Enable_Button(End_Button, false);
    Play_Win_Sound();
    Timer_Free_Type->stop();
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    box->setReadOnly(true);
    box->setEnabled(false);
    Paused = false;
    Set_Button_Picture(Pause_Button, 0);
    Controls.Image_Free_Type[Pause_Button]->Set_ToolTipText(QStringLiteral("暂停"));
    // Reloading the settings restores the Open button's state.
    Load_Free_Type_Settings();
    const bool typed = Has_Typed_Text();
    Enable_Button(Save_Button, typed);
    Enable_Button(More_Button, typed);
    for (int i : {Font_Button, Color_Button, Back_Color_Button})
        Enable_Button(i, false);
    // The chart opens only when time has passed, text was typed and at least one sample exists.
    if (Controls.Label_Type_Time->text() != QLatin1String("00:00") && typed && !Samples.isEmpty())
        Show_Speed_Chart();
    // The next start empties the box and begins from nothing.
    Base_Len = 0;
    Pause_Total = 0;
    First_Change = true;
}

void Free_Type::Show_Speed_Chart()
{
    Controls.RichText_Free_Type->hide();
    Chart_Open = true;
    Controls.Picture_Draw->Show_Speed_Chart(Samples);
}

void Free_Type::Close_Speed_Chart()
{
    Controls.Picture_Draw->hide();
    Chart_Open = false;
}

bool Free_Type::Pause_For_Dialog()
{
    // Pauses only a run whose clock is running; the caller passes the result to
    // Resume_After_Dialog.
    if (Practice_Flags.Practice_Started && !Paused && !First_Change) {
        Free_Type_Pause();
        return true;
    }
    return false;
}

void Free_Type::Resume_After_Dialog(bool paused_here)
{
    // Resumes only when this dialog did the pausing and the run is still paused; otherwise the
    // focus simply returns.
    if (paused_here && Paused)
        Free_Type_Pause();
    else
        Focus_Box();
}

void Free_Type::Open_Document()
{
    if (Open_Forbidden)
        return;
    // Opening a document successfully starts a new run, so the resume is called only on cancel or
    // failure.
    const bool paused_here = Pause_For_Dialog();
    const QString path = Dialogs.Open_File(Controls.Picture_BG->window(), QStringLiteral("打开文件"), Recent_Folder(0),
        QStringLiteral("文本文件 (*.txt);;RTF 文档 (*.rtf);;所有文件 (*)"));
    if (path.isEmpty()) {
        Resume_After_Dialog(paused_here);
        return;
    }
    if (!Open_Document_File(path)) {
        Dialogs.Error(Controls.Picture_BG->window(),
            QStringLiteral("无法打开文件“%1”。\n请确认它存在并且可以读取。").arg(QFileInfo(path).fileName()),
            QStringLiteral("错误"));
        Resume_After_Dialog(paused_here);
    }
}

bool Free_Type::Open_Document_File(const QString &path)
{
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    QFile file(path);
    // The file is opened only to check that it can be read, before the current run is torn down.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    Remember_Folder(0, path);
    // The old run ends here: its clock must not go on ticking over the new document.
    Timer_Free_Type->stop();
    Paused = false;
    // Ends the old run without going through Free_Type_End: no chart, no sound.
    Practice_Flags.Practice_Started = false;
    Reset_Run_Figures();
    Close_Speed_Chart();
    Controls.Picture_BG_Send->hide();
    box->show();
    box->setEnabled(true);
    box->setReadOnly(true);
    // The kind of document comes from the name's last suffix; a file named .rtf that holds
    // no rich text is read as plain text.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Blocks the box's signals while loading so the new text is not taken as typing.
    const QSignalBlocker quiet(box);
    bool loaded = false;
    // .rtf and .doc are tried as rich text first; if that fails, and for every other suffix, the
    // file is read as plain text.
    if (suffix == QLatin1String("rtf") || suffix == QLatin1String("doc"))
        loaded = box->LoadFile(path, Rich_Text_Box::Rtf);
    if (!loaded)
        loaded = box->LoadFile(path, Rich_Text_Box::Plain);
    if (!loaded)
        return false;
    // Everything loaded becomes the base, so only what is typed after it counts.
    Base_Len = box->Text_Length();
    Enable_Button(Save_Button, false);
    Enable_Button(More_Button, false);
    Free_Type_Start();
    return true;
}

void Free_Type::Save_Document()
{
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    if (box->Text_Length() == 0) {
        Dialogs.Error(Controls.Picture_BG->window(), QStringLiteral("没有文档可以存储！"), QStringLiteral("错误"));
        return;
    }
    const QString path = Dialogs.Save_File(Controls.Picture_BG->window(), QStringLiteral("文档存储到"),
        Recent_Folder(1), QStringLiteral("文本文件 (*.txt);;RTF 文档 (*.rtf);;Word 文档 (*.doc);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    // The folder is remembered even when saving fails.
    Remember_Folder(1, path);
    if (!Save_Document_File(path))
        Dialogs.Error(Controls.Picture_BG->window(),
            QStringLiteral("无法存储到“%1”。\n请检查文件夹是否可写、磁盘是否已满。").arg(path), QStringLiteral("错误"));
}

bool Free_Type::Save_Document_File(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is lower-cased first, so "notes.DOC" is also written as rich text; every other
    // name is written as UTF-8 plain text.
    const bool rich = suffix == QLatin1String("rtf") || suffix == QLatin1String("doc");
    return Controls.RichText_Free_Type->SaveFile(path, rich ? Rich_Text_Box::Rtf : Rich_Text_Box::Plain_Utf8);
}

void Free_Type::Choose_Font()
{
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    const bool paused_here = Pause_For_Dialog();
    QFont font(box->SelFontName());
    // A selection without a size (0 or less) starts the dialog at 12 points.
    font.setPointSizeF(box->SelFontSize() > 0 ? box->SelFontSize() : 12);
    font.setBold(box->SelBold());
    font.setItalic(box->SelItalic());
    font.setStrikeOut(box->SelStrikeThru());
    font.setUnderline(box->SelUnderline());
    QColor color = box->SelColor();
    // An empty family name is rejected, and nothing changes; the colour is applied only if it is
    // still valid.
    if (Dialogs.Choose_Font(Controls.Picture_BG->window(), font, color) && !font.family().isEmpty()) {
        box->Set_SelFontName(font.family());
        box->Set_SelFontSize(font.pointSizeF());
        box->Set_SelBold(font.bold());
        box->Set_SelItalic(font.italic());
        box->Set_SelStrikeThru(font.strikeOut());
        box->Set_SelUnderline(font.underline());
        if (color.isValid())
            box->Set_SelColor(color);
    }
    Resume_After_Dialog(paused_here);
}

void Free_Type::Choose_Text_Color()
{
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    const bool paused_here = Pause_For_Dialog();
    QColor color = box->SelColor();
    // An invalid selection colour starts the dialog at black.
    if (!color.isValid())
        color = QColor(0, 0, 0);
    if (Dialogs.Choose_Color(Controls.Picture_BG->window(), color))
        box->Set_SelColor(color);
    Resume_After_Dialog(paused_here);
}

void Free_Type::Choose_Back_Color()
{
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    const bool paused_here = Pause_For_Dialog();
    QColor color = box->BackColor();
    if (Dialogs.Choose_Color(Controls.Picture_BG->window(), color))
        box->Set_BackColor(color);
    Resume_After_Dialog(paused_here);
}

void Free_Type::Refresh_Panel_Buttons()
{
    for (int i : {Text_Editor_Button, Rich_Editor_Button, Wps_Button, Writer_Button}) {
        // With no Program_Available hook every editor button is enabled.
        const bool found = !Program_Available || Program_Available(i);
        Enable_Button(i, found);
        Controls.Image_Free_Type[i]->Set_ToolTipText(found
                ? QString::fromUtf8(Tips[i])
                : QString::fromUtf8(Tips[i]) + QStringLiteral("（未找到该程序，请先安装）"));
    }
}

void Free_Type::Show_Send_Panel()
{
    Clear_Button_Pictures(9, 16);
    // Chart_Open is left as it was, so closing the panel shows the chart again.
    Controls.Picture_Draw->hide();
    Refresh_Panel_Buttons();
    Controls.Picture_BG_Send->raise();
    Controls.Picture_BG_Send->show();
}

void Free_Type::Close_Send_Panel()
{
    Controls.Picture_BG_Send->hide();
    // Closing the panel shows whatever was underneath: the chart if it was open, otherwise the
    // text.
    if (Chart_Open) {
        Controls.RichText_Free_Type->hide();
        Controls.Picture_Draw->raise();
        Controls.Picture_Draw->show();
    } else {
        Controls.RichText_Free_Type->show();
    }
}

QString Free_Type::Write_Temp_Document(bool rich_text) const
{
    const Rich_Text_Box *box = Controls.RichText_Free_Type;
    // Rich text goes out as RTF made from the document; plain text as UTF-8. An empty path is
    // taken as failure by the callers.
    if (rich_text)
        return Temp_Documents::Write(QStringLiteral(".rtf"), Rtf_Write(box->document()));
    return Temp_Documents::Write(QStringLiteral(".txt"), box->Text().toUtf8());
}

void Free_Type::Run_Panel_Command(int i)
{
    QWidget *parent = Controls.Picture_BG->window();
    if (i == Print_Button) {
        Print_Document();
        return;
    }
    if (i == Mail_Button) {
        // A mail attachment is always written as RTF.
        const QString path = Write_Temp_Document(true);
        if (path.isEmpty()) {
            Dialogs.Error(
                parent, QStringLiteral("无法写出邮件附件（临时文件夹不可写或磁盘已满）。"), QStringLiteral("错误"));
            return;
        }
        Controls.Picture_BG_Send->hide();
        Mail_Document(path);
        return;
    }
    Editor_Program editor;
    bool rich = true;
    switch (i) {
    case Text_Editor_Button:
        editor = Find_Editor(Editor_Kind::Text_Editor);
        // The plain text editor gets a .txt copy; every other program gets RTF.
        rich = false;
        break;
    case Rich_Editor_Button: editor = Find_Editor(Editor_Kind::Rich_Text_Editor); break;
    case Wps_Button: editor = Find_Editor(Editor_Kind::Wps_Writer); break;
    case Writer_Button: editor = Find_Editor(Editor_Kind::Libre_Writer); break;
    case Other_Program_Button: {
        const QString program
            = Dialogs.Open_File(parent, QStringLiteral("其它打开方式"), Recent_Folder(3), QStringLiteral("程序 (*)"));
        if (program.isEmpty())
            return;
        Remember_Folder(3, program);
        // A program picked by hand must be executable before any temporary file is written.
        if (!QFileInfo(program).isExecutable()) {
            Dialogs.Error(parent, QStringLiteral("“%1”不是可以运行的程序。").arg(QFileInfo(program).fileName()),
                QStringLiteral("错误"));
            return;
        }
        editor.Program = program;
        // Arguments are cleared; the temporary document's path is passed on its own when the
        // program is started.
        editor.Arguments = QStringList();
        editor.Name = QFileInfo(program).fileName();
        break;
    }
    default: return;
    }
    if (!editor.Found()) {
        Dialogs.Error(parent, QStringLiteral("没有找到这个程序。请先用系统的软件管理安装它。"), QStringLiteral("错误"));
        return;
    }
    const QString path = Write_Temp_Document(rich);
    if (path.isEmpty()) {
        Dialogs.Error(
            parent, QStringLiteral("无法写出临时文档（临时文件夹不可写或磁盘已满）。"), QStringLiteral("错误"));
        return;
    }
    bool started;
    if (i == Other_Program_Button)
        started = Start_Program && Start_Program(editor.Program, {path});
    else
        started = Open_In_Editor(editor, path);
    if (!started)
        Dialogs.Error(parent, QStringLiteral("无法启动“%1”。").arg(editor.Name), QStringLiteral("错误"));
}

void Free_Type::Print_Document()
{
    Rich_Text_Box *box = Controls.RichText_Free_Type;
    const bool has_selection = box->textCursor().hasSelection();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("自由录入"));
    bool selection_only = false;
    if (!Dialogs.Setup_Printer(Controls.Picture_BG->window(), printer, has_selection, selection_only))
        return;
    // A selection is printed through a separate document that holds only the selected fragment,
    // with the box's default font.
    if (selection_only && has_selection) {
        QTextDocument part;
        part.setDefaultFont(box->document()->defaultFont());
        QTextCursor(&part).insertFragment(box->textCursor().selection());
        part.print(&printer);
    } else {
        box->SelPrint(&printer);
    }
    // After printing the panel closes and the focus returns to the text.
    Controls.Picture_BG_Send->hide();
    Focus_Box();
}
