#pragma once
// The get-ready banner shown before a timed run starts: it closes when Enter is released.
#include "app/message_boxes.h"

class Form_Begin_Type : public Skinned_Box {
    Q_OBJECT
public:
    explicit Form_Begin_Type(QWidget *owner = nullptr);

protected:
    void Box_Key_Up(int key_code, int shift) override;
};
