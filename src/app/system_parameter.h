#pragma once
// Program-wide state filled at start-up.
#include <QString>

struct System_Parameter_Record {
    float Scale_Ratio = 1.0f;
    bool Sound_Card_Exist = false;
    QString BG_Music_File;
    QString Picture_Library_File;
    qint16 BG_Music_Flag = 1;
    qint16 Sound_Flag = 1;
    qint16 Music_KB_Flag = 0;
    qint16 Active_KeyCode = 120;
    QString Active_KeyCode_String = QStringLiteral("F9");
    qint16 Active_Shift = 0;
    QString Active_Shift_String;
    qint16 Close_KeyCode = 123;
    QString Close_KeyCode_String = QStringLiteral("F12");
    qint16 Close_Shift = 0;
    QString Close_Shift_String;
    QString English_Font_File = QStringLiteral("Cour.ttf");
    QString Chinese_Font_File = QStringLiteral("Simsun.ttf");
};

extern System_Parameter_Record System_Parameter;

// The installation folder, without a trailing "/".
extern QString App_Path;

// Which font files the program registered itself (only those are removed at exit).
extern bool English_Font_Added;
extern bool Chinese_Font_Added;

// App_Path from the folder of the running program (or a folder given by a test).
void Set_App_Path(const QString &folder);
