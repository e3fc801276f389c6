#pragma once
// The result window of a speed test: speed, characters, accuracy and the date; the learner
// names the result and saves it to the records, prints the window or closes it.
#include "app/message_boxes.h"
#include "speedtest/speed_test_result.h"

#include <functional>

class QLabel;
class QLineEdit;

class Form_Speed_Test_Result : public Skinned_Box {
    Q_OBJECT
public:
    explicit Form_Speed_Test_Result(const Speed_Test_Result &result, QWidget *owner = nullptr);

    // Stores the shown result under the name in the name box.
    void Save_To_Record();
    // Button 0 save, 1 print, 2 close.
    void Button_Click(int i);
    // The window as shown, for printing.
    QImage Window_Picture();

    QLabel *Label_Speed_Test_Rate = nullptr;
    QLabel *Label_Speed_Test_Char_Num = nullptr;
    QLabel *Label_Speed_Test_RightWrong_Rate = nullptr;
    QLabel *Label_Speed_Test_Type_Time = nullptr;
    QLineEdit *Text_Speed_Test_User_Name = nullptr;
    Image_Control *Image_Speed_Test_Result[3] = {};
    // "已保存" beside the name once the result is stored.
    QLabel *Label_Saved = nullptr;
    bool Result_Hover_Armed = true;
    // The folder of the last PDF written when there is no printer.
    QString Pdf_Folder;

    // Prints the window's picture. By default the print dialog, or a PDF file when the
    // desktop has no printer.
    std::function<bool(const QImage &picture)> Print_Job;

protected:
    void Box_Key_Up(int key_code, int shift) override;
    void System_Close() override { done(0); }
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Name_Changed();
    void Show_Button_Picture(int i, const QString &name);
    void Print_Window();
    Speed_Test_Result result;
    Box_Buttons pictures;
    bool activated = false;
    bool busy = false;
    bool save_dimmed = false;
};
