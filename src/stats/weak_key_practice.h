#pragma once
// Practising the weak keys: the lesson is made from the learner's statistics and handed to
// the key practice, which practises it like a shipped lesson.
#include "practice/key/key_lesson.h"

#include <QWidget>

// The lesson the next key practice opened with Key_Practice::Generated_Lesson_Item takes.
void Give_Generated_Lesson(const Key_Lesson &lesson);
Key_Lesson Take_Generated_Lesson();

// Makes the weak-key lesson and opens it in the key practice. Without weak keys yet the
// learner is told what to practise first, and false is returned.
bool Start_Weak_Key_Practice();
