#pragma once
// Sections, keys and defaults of every stored setting. Every read supplies its default,
// since a fresh or reset store holds no keys at all.
#include <QString>

struct Setting_Key {
    const char *Section;
    const char *Key;
    const char *Default;
    QString Read() const;
    bool Write(const QString &value) const;
};

// Sections whose keys are built at run time (an index, a lesson number, a text key).
namespace Setting_Section {
inline constexpr const char *Root = "Setting";
inline constexpr const char *System = "Setting\\System";
inline constexpr const char *Active_System = "Setting\\System\\Active System";
inline constexpr const char *Close_System = "Setting\\System\\Close System";
inline constexpr const char *Font = "Setting\\System\\Font";
inline constexpr const char *English_Char = "Setting\\English\\Char";
inline constexpr const char *English_Char_Remember = "Setting\\English\\Char\\Remember";
inline constexpr const char *English_Char_Line_Num = "Setting\\English\\Char\\Remember\\Line Num";
inline constexpr const char *English_Char_Count_Num = "Setting\\English\\Char\\Remember\\Count Num";
inline constexpr const char *English_Word = "Setting\\English\\Word";
inline constexpr const char *English_Word_Remember = "Setting\\English\\Word\\Remember";
inline constexpr const char *English_Word_Studyed_Num = "Setting\\English\\Word\\Remember\\Studyed Num";
inline constexpr const char *English_Word_Begin_Pos = "Setting\\English\\Word\\Remember\\Begin Pos";
inline constexpr const char *English_Article = "Setting\\English\\Article";
inline constexpr const char *English_Article_Remember = "Setting\\English\\Article\\Remember";
inline constexpr const char *Article = "Setting\\Article";
inline constexpr const char *Article_Lession_Index = "Setting\\Article\\Remember\\Lession Index";
inline constexpr const char *Article_TextLen_Index = "Setting\\Article\\Remember\\TextLen Index";
inline constexpr const char *Article_Last_Lines_Char_Num = "Setting\\Article\\Remember\\Last Lines Char Num";
inline constexpr const char *PinYin = "Setting\\Chinese\\PinYin";
inline constexpr const char *PinYin_Remember = "Setting\\Chinese\\PinYin\\Remember";
inline constexpr const char *PinYin_Code = "Setting\\Chinese\\PinYin\\Code";
inline constexpr const char *Audition = "Setting\\Audition";
inline constexpr const char *Audition_Remember = "Setting\\Audition\\Remember";
inline constexpr const char *Audition_Lession_Index = "Setting\\Audition\\Remember\\Lession Index";
inline constexpr const char *Wubi = "Setting\\Chinese\\Wubi";
inline constexpr const char *Wubi_Remember = "Setting\\Chinese\\Wubi\\Remember";
// + practice type number t; key "2"
inline constexpr const char *Wubi_Line_Num_Prefix = "Setting\\Chinese\\Wubi\\Remember\\Line Num";
inline constexpr const char *Wubi_Last_Some_Lines_Char_Num_Prefix
    = "Setting\\Chinese\\Wubi\\Remember\\Last_Some_Lines_Char_Num";
inline constexpr const char *Wubi_Code = "Setting\\Chinese\\Wubi\\Code";
inline constexpr const char *Game_Police = "Setting\\Game\\Police";
inline constexpr const char *Game_Police_Remember = "Setting\\Game\\Police\\Remember";
inline constexpr const char *Game_Apple = "Setting\\Game\\Apple";
inline constexpr const char *Game_Mouse = "Setting\\Game\\Mouse";
inline constexpr const char *Game_Frog = "Setting\\Game\\Frog";
inline constexpr const char *Game_Frog_Remember = "Setting\\Game\\Frog\\Remember";
inline constexpr const char *Game_Frog_Begin_Position = "Setting\\Game\\Frog\\Remember\\Begin Position";
inline constexpr const char *Test = "Setting\\Test";
inline constexpr const char *Test_Remember = "Setting\\Test\\Remember";
// + "0\" (internal test) or "1\" (external test), then the record number
inline constexpr const char *Test_Record_Prefix = "Setting\\Test\\Remember\\Record\\";
inline constexpr const char *Free_Type = "Setting\\Free Type";
// the mail window's address book: one key per address used before
inline constexpr const char *Mail_Address_Book = "Setting\\Free Type\\Mail\\Address Book";
} // namespace Setting_Section

namespace Setting_Keys {
using S = Setting_Key;
// System
inline constexpr S BG_Music{"Setting\\System", "BG Music", "1"};
inline constexpr S Sound{"Setting\\System", "Sound", "1"};
inline constexpr S Music_KB{"Setting\\System", "Music KB", "0"};
inline constexpr S About_Flag{"Setting\\System", "About Flag", ""};
// The reset marker this user's store was last wiped for, when the marker could not be
// rewritten (a read-only installation): its time stamp and size. Kept outside "Setting",
// which the wipe forgets.
inline constexpr S Reset_Marker_Applied{"Reset Marker", "Applied", ""};
inline constexpr S Active_KeyCode{"Setting\\System\\Active System", "KeyCode", "120"};
inline constexpr S Active_Shift{"Setting\\System\\Active System", "Shift", "0"};
inline constexpr S Active_KeyCode_String{"Setting\\System\\Active System", "KeyCode String", "F9"};
inline constexpr S Active_Shift_String{"Setting\\System\\Active System", "Shift String", ""};
inline constexpr S Close_KeyCode{"Setting\\System\\Close System", "KeyCode", "123"};
inline constexpr S Close_Shift{"Setting\\System\\Close System", "Shift", "0"};
inline constexpr S Close_KeyCode_String{"Setting\\System\\Close System", "KeyCode String", "F12"};
inline constexpr S Close_Shift_String{"Setting\\System\\Close System", "Shift String", ""};
inline constexpr S English_Font{"Setting\\System\\Font", "0", "Courier New"};
inline constexpr S Chinese_Font{"Setting\\System\\Font", "1", "宋体"};
// Key-position practice; the remembered line and points are keyed by keyboard type "0"/"1"
inline constexpr S Char_Type_Method{"Setting\\English\\Char", "Type Method", "0"};
inline constexpr S Char_Cursor_Prompt{"Setting\\English\\Char", "Cursor Prompt", "1"};
inline constexpr S Char_Remember_Flag{"Setting\\English\\Char\\Remember", "Flag", "1"};
inline constexpr const char *Char_Line_Num_Default = "1";
inline constexpr const char *Char_Count_Num_Default = "0";
// Word practice; remembered values keyed by course index
inline constexpr S Word_Lesson{"Setting\\English\\Word", "Lesson", "3"};
// Words per line: the settings field offers 1-4, so the stored default is one it can show
// (and the one its Default button gives).
inline constexpr S Word_Words_Num{"Setting\\English\\Word", "Words Num", "4"};
inline constexpr S Word_Lines_Num{"Setting\\English\\Word", "Lines Num", "4"};
inline constexpr S Word_Cursor_Prompt{"Setting\\English\\Word", "Cursor Prompt", "1"};
// The learner's own word list practised when "Lesson" names the own course.
inline constexpr S Word_Own_Course{"Setting\\English\\Word", "Own Course", ""};
// Every practice, test, game and free-typing run is counted for the keyboard heatmap and
// the progress window ("1") or nothing is recorded ("0").
inline constexpr S Stats_Record{"Setting\\Statistics", "Record", "1"};
// Word practice says each word aloud ("1") or not.
inline constexpr S Word_Speak{"Setting\\English\\Word", "Speak", "1"};
inline constexpr S Word_Remember_Flag{"Setting\\English\\Word\\Remember", "Flag", "1"};
inline constexpr const char *Word_Studyed_Num_Default = "0";
inline constexpr const char *Word_Begin_Pos_Default = "1";
// Articles
inline constexpr S English_Article_Type_Method{"Setting\\English\\Article", "Type Method", "0"};
inline constexpr S English_Article_Remember_Flag{"Setting\\English\\Article\\Remember", "Flag", "0"};
inline constexpr S Article_Lesson{"Setting\\Article", "Lesson", "5"};
inline constexpr S Article_Cursor_Prompt{"Setting\\Article", "Cursor Prompt", "1"};
inline constexpr S PinYin_Type_Method{"Setting\\Chinese\\PinYin", "Type Method", "0"};
inline constexpr S PinYin_Remember_Flag{"Setting\\Chinese\\PinYin\\Remember", "Flag", "0"};
inline constexpr const char *Article_Lession_Index_Default = "1";
// "0" in the multi-line and overwrite layouts, "1" in the single-line layout
inline constexpr const char *Article_TextLen_Index_Default = "0";
inline constexpr const char *Article_TextLen_Index_Default_Single_Line = "1";
inline constexpr const char *Article_Last_Lines_Char_Num_Default = "0";
// Listen-and-type
inline constexpr S Audition_Index{"Setting\\Audition", "Index", "1"};
inline constexpr S Audition_Show_Source{"Setting\\Audition", "Show Source", "1"};
inline constexpr S Audition_Remember_Flag{"Setting\\Audition\\Remember", "Flag", "0"};
inline constexpr const char *Audition_Lession_Index_Default = "1";
// Wubi and input methods
inline constexpr S Wubi_Type_Method{"Setting\\Chinese\\Wubi", "Type Method", "2"};
inline constexpr S Wubi_Cursor_Prompt{"Setting\\Chinese\\Wubi", "Cursor Prompt", "1"};
inline constexpr S Wubi_Info{"Setting\\Chinese\\Wubi", "Info", "1"};
inline constexpr S Wubi_Remember_Flag{"Setting\\Chinese\\Wubi\\Remember", "Flag", "0"};
// The root, simple-code, common-character and identification-code practices default to 1.
inline constexpr const char *Wubi_Remember_Flag_Default_Drills = "1";
inline constexpr const char *Wubi_Line_Num_Key = "2";
inline constexpr const char *Wubi_Line_Num_Default = "1";
inline constexpr const char *Wubi_Last_Some_Lines_Char_Num_Default = "0";
inline constexpr S Wubi_Code_Index{"Setting\\Chinese\\Wubi\\Code", "Index", "0"};
inline constexpr S Wubi_Code_Value{"Setting\\Chinese\\Wubi\\Code", "Value", ""};
inline constexpr S Wubi_Code_Name{"Setting\\Chinese\\Wubi\\Code", "Name", ""};
inline constexpr S PinYin_Code_Index{"Setting\\Chinese\\PinYin\\Code", "Index", "0"};
inline constexpr S PinYin_Code_Value{"Setting\\Chinese\\PinYin\\Code", "Value", ""};
inline constexpr S PinYin_Code_Name{"Setting\\Chinese\\PinYin\\Code", "Name", ""};
// Games
inline constexpr const char *Game_Speed_Num_Default = "50";
inline constexpr S Police_Speed_Num{"Setting\\Game\\Police", "Speed Num", "50"};
inline constexpr S Police_Wait_Time{"Setting\\Game\\Police", "Police Wait Time", "5"};
inline constexpr S Police_Balk_Wait_Time{"Setting\\Game\\Police", "Balk Wait Time", "3"};
inline constexpr S Police_Remember_Flag{"Setting\\Game\\Police\\Remember", "Flag", "1"};
inline constexpr S Police_Begin_Position{"Setting\\Game\\Police\\Remember", "Begin Position", "1"};
inline constexpr S Apple_Speed_Num{"Setting\\Game\\Apple", "Speed Num", "50"};
inline constexpr S Apple_Balloon_Num{"Setting\\Game\\Apple", "Balloon Num", "6"};
inline constexpr S Apple_Game_Time{"Setting\\Game\\Apple", "Game Time", "1"};
inline constexpr S Mouse_Speed_Num{"Setting\\Game\\Mouse", "Speed Num", "50"};
inline constexpr S Mouse_Mouse_Num{"Setting\\Game\\Mouse", "Mouse Num", "4"};
inline constexpr S Mouse_Game_Time{"Setting\\Game\\Mouse", "Game Time", "1"};
inline constexpr S Mouse_Disappear_Time{"Setting\\Game\\Mouse", "Disappear Time", "6"};
inline constexpr S Frog_Lesson{"Setting\\Game\\Frog", "Lesson", "3"};
inline constexpr S Frog_Speed_Num{"Setting\\Game\\Frog", "Speed Num", "50"};
inline constexpr S Frog_Remember_Flag{"Setting\\Game\\Frog\\Remember", "Flag", "1"};
inline constexpr const char *Frog_Begin_Position_Default = "1";
// Speed tests and records
inline constexpr S Test_Max_Record{"Setting\\Test", "Max Record", "100"};
inline constexpr S Test_Remember_Flag{"Setting\\Test\\Remember", "Flag", "1"};
inline constexpr S Test_Result_Name{"Setting\\Test\\Remember", "Result Name", ""};
inline constexpr const char *Record_Total_Key = "Total";
inline constexpr const char *Record_Last_Time_Key = "Last Time";
// Free typing
// 1 forbids pasting into the editor. A fresh store allows it, and so does the settings
// dialog's Default button (it restores these stored defaults, never a value of its own).
inline constexpr S Free_Type_Paste{"Setting\\Free Type", "Paste", "0"};
inline constexpr S Free_Type_Open{"Setting\\Free Type", "Open", "0"};
inline constexpr S Free_Type_PaintPicture_Coefficient{"Setting\\Free Type", "PaintPicture Coefficient", "1"};
// The mail account (the password is never stored here); Security 0 STARTTLS, 1 TLS.
inline constexpr S Mail_Server{"Setting\\Free Type\\Mail", "Server", ""};
inline constexpr S Mail_Port{"Setting\\Free Type\\Mail", "Port", "587"};
inline constexpr S Mail_Security{"Setting\\Free Type\\Mail", "Security", "0"};
inline constexpr S Mail_User{"Setting\\Free Type\\Mail", "User", ""};
inline constexpr S Mail_Sender{"Setting\\Free Type\\Mail", "Sender", ""};
inline constexpr S Mail_Ca_File{"Setting\\Free Type\\Mail", "CA File", ""};
} // namespace Setting_Keys
