#pragma once
// The About window: the program's picture with its music, a link to the project's web
// page and one to its support mail. Any click elsewhere or the usual keys close it.
#include "app/message_boxes.h"

class Form_About : public Skinned_Box {
    Q_OBJECT
public:
    explicit Form_About(QWidget *owner = nullptr);
    ~Form_About() override;

    Image_Control *ImageMail = nullptr;
    Image_Control *ImageWebSite = nullptr;
    // "版本 1.2.3": the version of this program.
    class QLabel *Label_Version = nullptr;

    void done(int result) override;

protected:
    void Box_Key_Up(int key_code, int shift) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Close_With_Click();
    bool closing_done = false;
    bool police_timer_was_running = false;
};

// Function button 8 and Alt+F1: the music, "About Flag", the police game held, the window.
void Show_About();
