#pragma once
// The "复习错字" course: the Chinese characters of the mistake notebook practised again. A
// Wubi learner types them on the Wubi practice screen, whose hint shows each character's
// codes; a Pinyin learner types them on the article screen, each with real words that hold
// it (taken from the word lists of the Wubi dictionaries), so the right character is picked
// from its sounds-alike.
#include <QHash>
#include <QString>
#include <QStringList>

enum class Character_Review_Method { Pinyin, Wubi };

// Most recently missed characters one review takes.
inline constexpr int Character_Review_Max = 40;
// Characters per line of the Wubi review.
inline constexpr int Wubi_Review_Line_Chars = 10;
// Words shown with each character in the Pinyin review.
inline constexpr int Pinyin_Review_Words = 2;
// The caption of the course, in menus, buttons and the screens' course labels.
inline const QString Character_Review_Caption = QStringLiteral("复习错字");
// What a review with an empty notebook shows, one line.
inline const QString Character_Review_Empty_Text
    = QStringLiteral("错词本里还没有汉字：拼音和五笔练习中打错的字会记在错词本里，之后可以在这里复习。");

// The next start of the Wubi practice (or of the Pinyin article practice) is the review:
// taken by that start only.
inline bool Wubi_Review_For_Next_Start = false;
inline bool Pinyin_Review_For_Next_Start = false;

// The notebook's characters a review practises, the most recently missed first.
QStringList Review_Characters();

// The words of the word lists (two-, three- and longer words, in that order and each in its
// list's order), for the Pinyin review.
QStringList Review_Word_List();
// For each character up to Pinyin_Review_Words words of the list that hold it, shorter lists
// first.
QHash<QString, QStringList> Words_Holding(const QStringList &characters, const QStringList &words);

// The Wubi review's lines: the characters, Wubi_Review_Line_Chars to a line.
QStringList Wubi_Review_Lines(const QStringList &characters);
// The Pinyin review's lines: each character followed by its words, blank-separated
// ("明 明天 明白"); a character no word holds stands alone.
QStringList Pinyin_Review_Lines(const QStringList &characters, const QStringList &words);

// What is left after a review, for the learner: how many of the characters practised left
// the notebook and how many are still in it.
QString Character_Review_Result(const QStringList &practised);
