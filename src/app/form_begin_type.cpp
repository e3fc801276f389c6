/*
 * A skinned box titled for starting to type; releasing Return closes it with result 0.
 */
#include "app/form_begin_type.h"

#include "platform/key_codes.h"

Form_Begin_Type::Form_Begin_Type(QWidget *owner) : Skinned_Box(owner, "Form_Begin_Type", QStringLiteral("zbcs"))
{
    setWindowTitle(QStringLiteral("开始打字"));
    Finish_Loading();
}

void Form_Begin_Type::Box_Key_Up(int key_code, int)
{
    if (key_code == Key_Code::Return)
        done(0);
}
