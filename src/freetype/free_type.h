#pragma once
// Free typing on screen 2: a small word processor without a source text. A run starts with
// the Start button or Enter; from the first change of the text the clock runs and the time,
// the characters typed and the speed are shown, with a speed sample every half second of
// run time (paused time left out). End (button or Ctrl+Enter) plays the win sound and shows
// the typing-speed chart when something was typed. Around the runs the learner opens and
// saves documents, changes fonts and colours, prints, mails the document or hands it to
// another editor.
#include "app/activity.h"
#include "speedtest/speed_chart.h"
#include "speedtest/speed_samples.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <functional>

class Image_Control;
class Picture_Box;
class QLabel;
class QPrinter;
class QTimer;
class QWidget;
class Rich_Text_Box;

// The folders the file dialogs start in, remembered for the run of the program: 0 open
// document, 1 save document, 2 chart picture, 3 other program ("" = the installation).
extern QString Recent_Folders[4];
QString Recent_Folder(int i);
void Remember_Folder(int i, const QString &file_path);

// The dialogs the editor asks; tests put in their own answers.
struct Free_Type_Dialogs {
    // A file name, "" when cancelled.
    std::function<QString(QWidget *parent, const QString &title, const QString &folder, const QString &filter)>
        Open_File;
    std::function<QString(QWidget *parent, const QString &title, const QString &folder, const QString &filter)>
        Save_File;
    // True when the learner chose (font or colour is then the choice).
    std::function<bool(QWidget *parent, QFont &font, QColor &color)> Choose_Font;
    std::function<bool(QWidget *parent, QColor &color)> Choose_Color;
    // Sets up the printer (a real one, or a PDF file when none is installed); false when
    // cancelled. selection_only says whether to print only the selected text.
    std::function<bool(QWidget *parent, QPrinter &printer, bool has_selection, bool &selection_only)> Setup_Printer;
    std::function<void(QWidget *parent, const QString &text, const QString &title)> Error;
};
// The desktop's own dialogs.
Free_Type_Dialogs Desktop_Free_Type_Dialogs();

struct Free_Type_Screen {
    explicit Free_Type_Screen(Picture_Box *screen);

    Picture_Box *Picture_BG;
    Rich_Text_Box *RichText_Free_Type;
    // 0 start, 1 pause, 2 end, 3 open, 4 save, 5 more, 6 font, 7 text colour, 8 back
    // colour; in the command panel 9 close, 10 text editor, 11 rich-text editor, 12 WPS,
    // 13 LibreOffice, 14 mail, 15 print, 16 other program.
    Image_Control *Image_Free_Type[17] = {};
    QLabel *Label_Type_Time;
    QLabel *Label_Type_Num;
    QLabel *Label_Type_Speed;
    Picture_Box *Picture_BG_Send;
    // The typing-curve chart of the last run, over the text box while it is open.
    Speed_Chart *Picture_Draw;
};

class Free_Type : public QObject, public Activity {
    Q_OBJECT
public:
    enum Button {
        Start_Button = 0,
        Pause_Button = 1,
        End_Button = 2,
        Open_Button = 3,
        Save_Button = 4,
        More_Button = 5,
        Font_Button = 6,
        Color_Button = 7,
        Back_Color_Button = 8,
        Close_Panel_Button = 9,
        Text_Editor_Button = 10,
        Rich_Editor_Button = 11,
        Wps_Button = 12,
        Writer_Button = 13,
        Mail_Button = 14,
        Print_Button = 15,
        Other_Program_Button = 16,
    };

    // timer: the main window's Timer_Free_Type (the editor makes its own when none is given).
    explicit Free_Type(Picture_Box *screen, QTimer *timer = nullptr);
    ~Free_Type() override;

    void Prepare(int item) override;
    void Start() override;
    void Leave() override;
    void Key_Down(int &key_code, int shift) override;

    void Free_Type_Prepare();
    void Free_Type_Start();
    void Free_Type_Pause();
    void Free_Type_End();
    void Free_Type_Change();
    void Free_Type_Tick();
    void Open_Document();
    // Opens a file as the document of a new run (the open command after its dialog).
    bool Open_Document_File(const QString &path);
    void Save_Document();
    bool Save_Document_File(const QString &path);
    void Choose_Font();
    void Choose_Text_Color();
    void Choose_Back_Color();
    void Show_Send_Panel();
    void Close_Send_Panel();
    void Print_Document();
    void Show_Speed_Chart();
    // A click on button i: click sound, pressed picture, its command.
    void Button_Click(int i);
    void Load_Free_Type_Settings();

    // The document saved as a new private temporary copy (rich text, or UTF-8 plain text);
    // "" when it cannot be written.
    QString Write_Temp_Document(bool rich_text) const;

    Free_Type_Screen Controls;
    Free_Type_Dialogs Dialogs;
    QTimer *Timer_Free_Type;
    Speed_Samples Samples;

    bool Paused = false;
    // The chart of the last run is open (the send panel may cover it for a while).
    bool Chart_Open = false;
    bool Free_Hover_Armed = true;
    bool Paste_Forbidden = false;
    bool Open_Forbidden = false;
    qint32 Base_Len = 0;
    qint32 Typed_Chars = 0;
    bool First_Change = true;
    qint64 Run_Start_Tick = 0;
    qint64 Pause_Start = 0;
    qint64 Pause_Total = 0;
    qint32 Sample_Index = 1;
    // The run's time and characters already handed to the statistics.
    qint64 Counted_Ms = 0;
    qint32 Counted_Chars = 0;
    bool Ctrl_Held = false;
    // The command panel's program buttons: whether each program was found.
    std::function<bool(int button)> Program_Available;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Set_Button_Picture(int i, int picture);
    void Enable_Button(int i, bool on);
    void Clear_Button_Pictures(int from, int to);
    void Free_Buttons_Leave();
    void Hover(int i);
    void Refresh_Panel_Buttons();
    // Pauses a running clock around a dialog; Resume_After_Dialog undoes exactly that.
    bool Pause_For_Dialog();
    void Resume_After_Dialog(bool paused_here);
    void Reset_Run_Figures();
    // Hands the run's typing time and characters since the last call to the statistics (in
    // memory; they reach the store with the next batch).
    void Count_Typing();
    void Close_Speed_Chart();
    void Focus_Box();
    void Run_Panel_Command(int i);
    bool Has_Typed_Text() const;
    int button_picture[17] = {};
    bool own_timer = false;
};
