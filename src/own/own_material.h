#pragma once
// The learner's own material: article lessons and word lists added from any text file
// (UTF-8 or GBK), kept in the learner's data folder ($XDG_DATA_HOME/KX, never the
// installation folder). Articles are numbered lessons of the category "我的文章" of their
// language; word lists ("word#explanation" lines) are extra word courses.
#include <QList>
#include <QString>
#include <QStringList>

// The category index of the learner's own articles, after the six shipped ones.
inline constexpr int Own_Article_Category = 6;
// The "Lesson" index of a word course from the learner's own lists.
inline constexpr int Own_Word_Lesson = 9;
// The largest file taken (bytes): a book's chapter, not a book.
inline constexpr qint64 Own_File_Max_Bytes = 4 * 1024 * 1024;

// $XDG_DATA_HOME/KX, or ~/.local/share/KX.
QString Own_Material_Folder();
// The folder of the own lessons of a language (0 English, 1 Chinese), with a final "/".
QString Own_Article_Folder(int language_flag);
bool Is_Own_Folder(const QString &folder);
QString Own_Word_Folder();

struct Own_Article {
    int Number = 0;
    QString Title;
};
// The lessons 1, 2, … of a language in order, with their titles.
QList<Own_Article> Own_Articles(int language_flag);
QString Own_Article_Title(int language_flag, int number);
// Names of the own word lists, sorted.
QStringList Own_Word_Lists();
QString Own_Word_List_File(const QString &name);

struct Own_Add_Result {
    bool Ok = false;
    // What the learner is told: what was added, or why nothing was.
    QString Message;
    // The lesson number or the list name given to it.
    int Number = 0;
    QString Name;
};
// Language of a text file: 1 when it holds Chinese characters, else 0.
int Guess_Language(const QString &path);
// Copies the file in as the next lesson of the language, its bytes unchanged.
Own_Add_Result Add_Own_Article(const QString &path, int language_flag);
Own_Add_Result Add_Own_Word_List(const QString &path);
// Removes a lesson; the later lessons move up one number, so the lessons stay 1, 2, ….
bool Remove_Own_Article(int language_flag, int number);
bool Remove_Own_Word_List(const QString &name);
