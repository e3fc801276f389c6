#pragma once
// The Wubi courses' material: the course table, the code dictionaries behind the hint
// label, the fixed lessons and the generator of the word-group lessons. Every file lies in
// App_Path + "/Chinese/Wubi/", GBK with CR LF lines, in an 86 and (where they differ) a
// 98 edition.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

inline constexpr int Wubi_Course_Count = 9;
// Columns kept of a read line and of a generated one; characters beyond are dropped.
inline constexpr int Wubi_Read_Columns = 400;
inline constexpr int Wubi_Generated_Columns = 300;

struct Wubi_Course_Info {
    const char *Caption; // the menu caption
    const char *Caption_98; // the 98 edition's caption
    const char *Lesson_86; // lesson file, or nullptr for a lesson generated from the dictionary
    const char *Lesson_98;
    const char *Dictionary_86;
    const char *Dictionary_98;
    const char *Line_Title; // title of generated lines
    const char *Remember_Flag_Default;
};
extern const Wubi_Course_Info Wubi_Courses[Wubi_Course_Count];

bool Wubi_Course_Is_Generated(int course);
QString Wubi_Course_Caption(int course, bool wubi98);
// The folder of the Wubi files, with a trailing "/".
QString Wubi_Folder();
// The path of a file of the folder, its name matched without regard to case ("Wbx.dic"
// finds "wbx.dic"); the plain path when no file matches.
QString Find_Wubi_File(const QString &name);
QString Wubi_Lesson_Path(int course, bool wubi98);
QString Wubi_Dictionary_Path(int course, bool wubi98);

// A code dictionary: each entry's word and its code text. Lookups find whole entries only
// (a character never gets the codes of a longer word that contains it).
class Wubi_Dictionary {
public:
    // False when the file is missing or holds no entry.
    bool Load(const QString &path);
    void Clear();
    // The codes of the word or character, upper case, separated by blanks ("X XC XCAG");
    // empty when the dictionary lacks it.
    QString Find_Wubi_Code(const QString &text) const;
    bool Is_Empty() const { return codes.isEmpty(); }
    int Size() const { return int(codes.size()); }
    const QString &Path() const { return path; }

private:
    QHash<QString, QString> codes;
    QString path;
};

// A lesson in memory: per line the text to type (a "title#" prefix is not part of it),
// its title and, for generated lines, where each word begins (0-based) and how long it is.
struct Wubi_Word_Span {
    int Start = 0;
    int Length = 0;
};
struct Wubi_Lesson {
    QStringList Lines;
    QStringList Titles;
    QList<QList<Wubi_Word_Span>> Words;
    // Characters to type in the whole lesson, line ends excluded.
    qint32 Total_Chars = 0;
    int Line_Count() const { return int(Lines.size()); }
    void Clear();
};

// Reads a lesson file: one line per non-empty file line; a line may start with a title
// followed by "#". Returns the number of lines (0 for a missing or empty file).
int Read_Wubi_Lesson(const QString &path, Wubi_Lesson &lesson);

// Words per generated line and number of lines for a dictionary of word_count words whose
// first entry has k characters (k ≤ 3: every word is cut to k characters; k > 3: words of
// varying length). Halves round to the even neighbour; more than 99 lines become 100.
int Word_Group_Words_Per_Line(int k);
int Word_Group_Line_Count(int word_count, int k);

// Builds a random lesson from a word-group dictionary: each line is the words chosen by
// the generator, titled title. random gives numbers in [0, 1). Returns the number of
// lines (0 when the dictionary is missing or too small to give a line).
int Make_Word_Group_Lesson(
    const QString &dictionary_path, const QString &title, Wubi_Lesson &lesson, const std::function<double()> &random);
