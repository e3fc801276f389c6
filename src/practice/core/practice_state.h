#pragma once
// The record every typing practice keeps, the flags all practice boxes share, and the
// colours of typed text.
#include <QColor>
#include <QList>
#include <QtGlobal>

// The single character that closes every source line: CR.
inline constexpr QChar Line_End_Marker(13);

// Colours of typed characters.
inline const QColor Color_Right(0, 0, 0);
inline const QColor Color_Wrong(255, 0, 0);
inline const QColor Color_Right_Overwrite(0, 0, 255);
// The ground under a wrong character that red text cannot show (a space, a tab, a
// full-width space): the learner sees the mistake as a light red block.
inline const QColor Color_Wrong_Ground(255, 170, 170);
// Speed bars are thin labels in this colour.
inline const QColor Speed_Bar_Color(128, 128, 255);

// One practice member's position, marks, counters and times. Each member owns one; members
// never share one. Positions are 1-based like the source line they point into.
struct Practice_State {
    int Expected_Pos = 1;
    int User_Len = 0;
    int Line_No = 1;
    int Line_Count = 0;
    int Line_Len = 0;
    // Index 1..Line_Len: -1 where the typed character was right, 0 where wrong or untyped.
    QList<qint16> Char_Marks;
    qint32 Typed_Count = 0;
    qint32 Compared_Count = 0;
    qint32 Right_Count = 0;
    qint32 Score = 0;
    qint32 Line_Start_Score = 0;
    // Seconds (tick count / 1000).
    double Start_Time = 0;
    double Line_Start_Time = 0;
    // Keystrokes per hour now, and the best rate since the line (or group) began.
    double Speed = 0;
    double Max_Speed = 0;
    // Designed width of the speed bar in twips; 0 until the screen is first prepared.
    double Bar_Full_Width = 0;
    qint16 Cursor_Prompt = 1;

    // All marks 0, for positions 1..length.
    void Reset_Marks(int length);
    qint16 Mark(int position) const;
    void Set_Mark(int position, qint16 value);
};

// Flags shared by every practice box and the main window.
struct Practice_Flags_Record {
    // Set while the program itself edits a practice box: its Change events are not compared.
    // The next key press clears it.
    bool Change_Guard = false;
    // An Enter was accepted at a line end; the matching key release finishes the line.
    bool Enter_Pending = false;
    // A practice, game or free-typing run is under way.
    bool Practice_Started = false;
    // The main window passes key presses on to the shown screen (single keys of the key
    // practice, a game waiting for Enter or running).
    bool Single_Key_Phase = false;
};
extern Practice_Flags_Record Practice_Flags;

// The practices' clock: the program's clock less the time it stood still. A window opened
// over a running practice (the settings dialog, the learner's tool windows) stops it, so the
// time the window stood open is left out of every time, speed and count-down, and the
// practice goes on from the very moment it was left. Stops nest; each Stop has its Start.
qint64 Practice_Clock_Ms();
void Stop_Practice_Clock();
void Start_Practice_Clock();
bool Practice_Clock_Stopped();
// Now in seconds, from the practices' clock.
double Now_Seconds();
