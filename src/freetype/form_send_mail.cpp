/*
 * Carries the mail window, its address book and its desktop dialogs. The address book is a
 * settings section keyed by address, whose value is the send time in milliseconds. The window asks
 * the learner everything through std::function hooks (address picks, account, password, messages),
 * which the constructor fills with the dialogs defined here. Send_Mail gathers the recipients,
 * makes sure the account is complete, gets a password from the keyring or from the learner, and
 * sends one message per recipient. Accepted recipients go to the address book and leave their box.
 * Mail_Document keeps at most one window open and fills in the attachment.
 */
#include "freetype/form_send_mail.h"

#include "app/form_clavora.h"
#include "app/layout.h"
#include "freetype/mail_password.h"
#include "freetype/smtp_mail.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "practice/core/keyboard_rules.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

// ---------------------------------------------------------------------------------------
// The address book

QStringList Address_Book()
{
    // Each pair is (address, send time in milliseconds since the epoch, as text).
    Setting_Pairs pairs = Get_All_Settings(QString::fromUtf8(Setting_Section::Mail_Address_Book));
    // A stable sort on the time, descending, puts the newest first; pairs whose time parses to the
    // same number keep their stored order.
    std::stable_sort(
        pairs.begin(), pairs.end(), [](const QPair<QString, QString> &a, const QPair<QString, QString> &b) {
            return a.second.toLongLong() > b.second.toLongLong();
        });
    QStringList addresses;
    // Keys from which Mail_Address_Of extracts nothing are left out of the list.
    for (const auto &p : pairs)
        if (!Mail_Address_Of(p.first).isEmpty())
            addresses.append(p.first);
    return addresses;
}

void Add_To_Address_Book(const QString &address)
{
    // Only the extracted address is stored, in lower case, so the same address in differing case
    // ends up under one key.
    const QString a = Mail_Address_Of(address).toLower();
    // The value is the current time, which Address_Book sorts by.
    if (!a.isEmpty())
        Save_Setting(QString::fromUtf8(Setting_Section::Mail_Address_Book), a,
            QString::number(QDateTime::currentMSecsSinceEpoch()));
}

void Remove_From_Address_Book(const QString &address)
{
    const QString section = QString::fromUtf8(Setting_Section::Mail_Address_Book);
    const Setting_Pairs pairs = Get_All_Settings(section);
    // The section is emptied and every other pair written back. The comparison ignores case, so
    // "A@x" and "a@x" are both dropped.
    Delete_Setting(section);
    for (const auto &p : pairs)
        if (p.first.compare(address, Qt::CaseInsensitive) != 0)
            Save_Setting(section, p.first, p.second);
}

namespace {
// The dialog's 确定 and 取消 buttons at the bottom of its layout.
void Add_Ok_Cancel(QDialog &dialog, QVBoxLayout *layout)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(box);
}

// The layout form name that every Layout_Pixel_Rect lookup in this window uses.
constexpr const char *Form = "Form_SendMail";

// The address book window: pick addresses into the To, Cc and Bcc fields.
QList<QPair<int, QString>> Desktop_Address_Book(QWidget *parent)
{
    // Picks accumulate over every button press while the dialog is open; pressing a field button
    // twice adds the selected addresses twice.
    QList<QPair<int, QString>> picks;
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("通讯簿"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *hint = new QLabel(QStringLiteral("以前发送过的地址。选中地址，再选择要放入的栏："), &dialog);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto *list = new QListWidget(&dialog);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->addItems(Address_Book());
    if (list->count() == 0)
        hint->setText(QStringLiteral("通讯簿还是空的：邮件成功发送后，收件人的地址会自动记在这里。"));
    layout->addWidget(list);
    auto *chosen = new QLabel(&dialog);
    chosen->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    const char *const fields[3] = {"收件人 →", "抄送 →", "密送 →"};
    for (int f = 0; f < 3; ++f) {
        auto *b = new QPushButton(QString::fromUtf8(fields[f]), &dialog);
        // The lambda captures locals by reference, which holds because exec() below keeps them
        // alive until the dialog closes. f + 1 gives the field numbers 1 To, 2 Cc, 3 Bcc that
        // Get_Name_From_Message_Note expects.
        QObject::connect(b, &QPushButton::clicked, &dialog, [&, f] {
            for (QListWidgetItem *item : list->selectedItems())
                picks.append({f + 1, item->text()});
            QStringList shown;
            static const char *const names[3] = {"收件人", "抄送", "密送"};
            // The label is rebuilt from all picks so far, e.g. "收件人：a@x；抄送：b@y".
            for (const auto &p : std::as_const(picks))
                shown.append(QString::fromUtf8(names[p.first - 1]) + QStringLiteral("：") + p.second);
            chosen->setText(shown.join(QStringLiteral("；")));
        });
        buttons->addWidget(b);
    }
    auto *remove = new QPushButton(QStringLiteral("删除地址"), &dialog);
    // Addresses are removed from the stored book straight away, so cancelling the dialog does not
    // bring them back.
    QObject::connect(remove, &QPushButton::clicked, &dialog, [&] {
        for (QListWidgetItem *item : list->selectedItems()) {
            Remove_From_Address_Book(item->text());
            delete item;
        }
    });
    buttons->addWidget(remove);
    layout->addLayout(buttons);
    layout->addWidget(chosen);
    Add_Ok_Cancel(dialog, layout);
    dialog.resize(420, 360);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return picks;
}

// Edits account in place and returns true only on OK; on cancel the account is left as it was.
bool Desktop_Account_Dialog(QWidget *parent, Mail_Account &account)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("邮件帐户"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *hint = new QLabel(QStringLiteral("填写您的邮箱服务商提供的发信（SMTP）服务器。密码不会写入设置，"
                                           "只在发送时询问，也可以选择保存在桌面的密钥环中。"),
        &dialog);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto *form = new QFormLayout;
    auto *server = new QLineEdit(account.Server, &dialog);
    server->setPlaceholderText(QStringLiteral("例如 smtp.example.com"));
    auto *security = new QComboBox(&dialog);
    security->addItem(QStringLiteral("STARTTLS（通常用端口 587）"));
    security->addItem(QStringLiteral("TLS/SSL（通常用端口 465）"));
    // Combo index 1 is TLS/SSL; any other stored value shows STARTTLS.
    security->setCurrentIndex(account.Security == 1 ? 1 : 0);
    auto *port = new QSpinBox(&dialog);
    port->setRange(1, 65535);
    port->setValue(account.Port);
    // The port follows the encryption choice only while it still holds one of the two usual ports,
    // so a port the learner typed in is kept.
    QObject::connect(security, &QComboBox::currentIndexChanged, port, [port](int i) {
        if (port->value() == 587 || port->value() == 465)
            port->setValue(i == 1 ? 465 : 587);
    });
    auto *user = new QLineEdit(account.User, &dialog);
    user->setPlaceholderText(QStringLiteral("登录名，通常是邮件地址"));
    auto *sender = new QLineEdit(account.Sender, &dialog);
    sender->setPlaceholderText(QStringLiteral("name@example.com"));
    form->addRow(QStringLiteral("发信服务器："), server);
    form->addRow(QStringLiteral("加密方式："), security);
    form->addRow(QStringLiteral("端口："), port);
    form->addRow(QStringLiteral("用户名："), user);
    form->addRow(QStringLiteral("发件人地址："), sender);
    layout->addLayout(form);
    auto *forget = new QPushButton(QStringLiteral("忘记保存的密码"), &dialog);
    // Forgets the saved password at once, even if the dialog is cancelled later; the button then
    // greys out.
    QObject::connect(forget, &QPushButton::clicked, &dialog, [&account, forget] {
        Mail_Password::Forget(account);
        forget->setEnabled(false);
    });
    layout->addWidget(forget);
    Add_Ok_Cancel(dialog, layout);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Text fields are trimmed before being stored; port and security are taken as they are.
    account.Server = server->text().trimmed();
    account.Security = security->currentIndex();
    account.Port = port->value();
    account.User = user->text().trimmed();
    account.Sender = sender->text().trimmed();
    return true;
}

// Fills password and remember only when the learner presses OK.
bool Desktop_Password_Dialog(QWidget *parent, const Mail_Account &account, QString &password, bool &remember)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("邮件密码"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *hint = new QLabel(QStringLiteral("请输入 %1 在 %2 的密码：").arg(account.User, account.Server), &dialog);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto *edit = new QLineEdit(&dialog);
    edit->setEchoMode(QLineEdit::Password);
    layout->addWidget(edit);
    auto *keep = new QCheckBox(QStringLiteral("记住密码（保存在桌面的密钥环中）"), &dialog);
    // Without a keyring the box is disabled and left unchecked, so remember comes back false.
    if (!Mail_Password::Keyring_Available()) {
        keep->setEnabled(false);
        keep->setText(QStringLiteral("记住密码：没有可用的桌面密钥环，密码只在本次运行中保留"));
    }
    layout->addWidget(keep);
    Add_Ok_Cancel(dialog, layout);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The password is not trimmed: spaces are kept as typed.
    password = edit->text();
    remember = keep->isChecked();
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------
// The window

Form_SendMail::Form_SendMail(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form_SendMail"));
    // The window is kept alive when closed; Mail_Document turns deletion on for the windows it
    // opens.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("妙指键苑 - 发送邮件"));
    // The window takes its designed size from the layout table.
    resize(Layout_Pixel_Rect(Form, "Form_SendMail").size());

    // Indexed like RichText_Name: 0 To, 1 Cc, 2 attachment, 3 subject, 4 text, 5 Bcc.
    static const char *const tips[6] = {"键入收件人的姓名，用分号或逗号分隔开", "键入抄送人的姓名，用分号或逗号分隔开",
        "邮件附件", "键入该邮件的主题", "邮件正文", "键入密送人的姓名，用分号或逗号分隔开"};
    for (int i = 0; i < 6; ++i) {
        auto *box = new Rich_Text_Box(this);
        box->setObjectName(QStringLiteral("RichText_Name(%1)").arg(i));
        box->setGeometry(Layout_Pixel_Rect(Form, "RichText_Name", i));
        box->Set_ToolTipText(QString::fromUtf8(tips[i]));
        box->setAccessibleName(QString::fromUtf8(tips[i]));
        box->setFrameShape(QFrame::StyledPanel);
        // Every box except the message text is one line long, and Tab leaves it instead of being
        // typed.
        if (i != 4) {
            Make_Single_Line(box);
            box->setTabChangesFocus(true);
        }
        QFont f = box->font();
        f.setPointSizeF(11);
        box->Set_Box_Font(f);
        // The filter lets Ctrl+Y, Ctrl+N and Alt+F4 act while a box has the focus.
        box->installEventFilter(this);
        RichText_Name[i] = box;
    }
    // The attachment is the program's own private copy: shown, not edited.
    RichText_Name[2]->setReadOnly(true);
    RichText_Name[2]->Set_Locked(true);

    static const char *const captions[7]
        = {"收件人(&T)…", "抄送(&C)…", "密送(&B)…", "附件", "发送(&S)", "关闭", "邮件帐户…"};
    for (int i = 0; i < 7; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(QStringLiteral("Option_Click(%1)").arg(i));
        const QRect r = Layout_Pixel_Rect(Form, "Option_Click", i);
        b->setGeometry(r);
        b->setCursor(Hand_Cursor());
        b->installEventFilter(this);
        // Each button passes its own index, which Option_Click_Of dispatches on.
        connect(b, &QPushButton::clicked, this, [this, i] { Option_Click_Of(i); });
        Option_Click[i] = b;
    }
    Option_Click[3]->setFlat(true);
    Option_Click[3]->setToolTip(QStringLiteral("自由录入的文档作为附件发送"));
    Option_Click[0]->setToolTip(QStringLiteral("从通讯簿选择地址"));
    Option_Click[1]->setToolTip(QStringLiteral("从通讯簿选择地址"));
    Option_Click[2]->setToolTip(QStringLiteral("从通讯簿选择地址"));
    Option_Click[4]->setToolTip(QStringLiteral("发送 (Ctrl+Y)"));
    Option_Click[5]->setToolTip(QStringLiteral("关闭 (Ctrl+N)"));
    Option_Click[6]->setToolTip(QStringLiteral("发信服务器、用户名和发件人地址"));
    Option_Click[4]->setDefault(true);

    Image_Subject = new QLabel(QStringLiteral("主题："), this);
    Image_Subject->setObjectName(QStringLiteral("Image_Subject"));
    Image_Subject->setGeometry(Layout_Pixel_Rect(Form, "Image_Subject"));
    Image_Subject->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_Status = new QLabel(this);
    Label_Status->setObjectName(QStringLiteral("Label_Status"));
    Label_Status->setGeometry(Layout_Pixel_Rect(Form, "Label_Status"));
    Label_Status->setWordWrap(true);
    Label_Status->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The desktop dialogs are the default answers; code that replaces a hook changes what the
    // window asks.
    Pick_Addresses = Desktop_Address_Book;
    Edit_Account = Desktop_Account_Dialog;
    Ask_Password = Desktop_Password_Dialog;
    Message = [](QWidget *parent, const QString &text, const QString &title) {
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
        box.exec();
    };

    // Records every direct child's rectangle at the designed size; resizeEvent scales from these.
    // This must come after all the controls have been created.
    designed_size = size();
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        designed_layout.append({w, w->geometry()});
    // Centres the window on the primary screen when there is one.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Form_SendMail::~Form_SendMail() = default;

void Form_SendMail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // An empty designed size would mean dividing by zero.
    if (designed_size.isEmpty())
        return;
    // Each child scales on its own axis, e.g. designed 400 wide and now 600 gives fx 1.5, so a
    // child at x 100, width 80 moves to x 150, width 120.
    const double fx = double(width()) / designed_size.width();
    const double fy = double(height()) / designed_size.height();
    for (const auto &[w, r] : std::as_const(designed_layout))
        w->setGeometry(qRound(r.x() * fx), qRound(r.y() * fy), qRound(r.width() * fx), qRound(r.height() * fy));
}

bool Form_SendMail::Shortcut(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::ControlModifier && key == Qt::Key_Y) {
        // Goes through the button's click, so it behaves the same as pressing Send.
        Option_Click[4]->click();
        return true;
    }
    if ((modifiers == Qt::ControlModifier && key == Qt::Key_N) || (modifiers == Qt::AltModifier && key == Qt::Key_F4)) {
        close();
        return true;
    }
    return false;
}

bool Form_SendMail::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only Ctrl, Alt and Shift count, so a key with extra modifiers such as Meta is not
        // treated as a shortcut.
        const Qt::KeyboardModifiers mods
            = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        const bool ours = (mods == Qt::ControlModifier && (key->key() == Qt::Key_Y || key->key() == Qt::Key_N))
            || (mods == Qt::AltModifier && key->key() == Qt::Key_F4);
        if (ours) {
            // Accepting ShortcutOverride asks for the key to arrive as a KeyPress instead of
            // firing another shortcut; the KeyPress then runs Shortcut.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            Shortcut(key->key(), mods);
            // Returning true keeps these keys from the text box, so Ctrl+Y is never typed into it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form_SendMail::closeEvent(QCloseEvent *event)
{
    // The window cannot be closed while messages are going out; Send_Mail clears the flag before
    // its own close().
    if (sending) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // Brings back the main window that Mail_Document minimised.
    if (Form_Clavora *main = Main_Window()) {
        main->showNormal();
        main->raise();
        main->activateWindow();
    }
}

void Form_SendMail::Option_Click_Of(int i)
{
    switch (i) {
    case 0:
    case 1:
    // All three address buttons open the same book; the learner picks the field inside it.
    case 2: Get_Name_From_Message_Note(i); break;
    // Send and close return early because the window may already be closed, and focus is not
    // moved.
    case 4: Send_Mail(); return;
    case 5: close(); return;
    case 6: {
        Mail_Account account = Load_Mail_Account();
        // The account is saved only when the editor returns true.
        if (Edit_Account && Edit_Account(this, account))
            Save_Mail_Account(account);
        break;
    }
    default: break;
    }
    // Every other button returns the focus to the To box.
    RichText_Name[0]->setFocus(Qt::OtherFocusReason);
}

// The button index is not used: each pick carries its own field.
void Form_SendMail::Get_Name_From_Message_Note(int)
{
    if (!Pick_Addresses)
        return;
    const QList<QPair<int, QString>> picks = Pick_Addresses(this);
    for (const auto &[field, address] : picks) {
        switch (field) {
        // Field 1 goes to box 0 (To), 2 to box 1 (Cc), 3 to box 5 (Bcc); other field numbers are
        // ignored.
        case 1: Deal_With_Multiple_Name(RichText_Name[0], address); break;
        case 2: Deal_With_Multiple_Name(RichText_Name[1], address); break;
        case 3: Deal_With_Multiple_Name(RichText_Name[5], address); break;
        default: break;
        }
    }
}

void Form_SendMail::Deal_With_Multiple_Name(Rich_Text_Box *box, const QString &address)
{
    const QString a = Single_Line(address).trimmed();
    if (a.isEmpty())
        return;
    const QString text = box->Text().trimmed();
    // Appends with ';', e.g. box "a@x" and address "b@y" give "a@x;b@y"; an empty box takes the
    // address alone.
    box->Set_Text(text.isEmpty() ? a : text + QLatin1Char(';') + a);
}

bool Form_SendMail::Send_Mail()
{
    // Guards against a second send starting while one is still running.
    if (sending)
        return false;
    Rich_Text_Box *lists[3] = {RichText_Name[0], RichText_Name[1], RichText_Name[5]};
    QStringList names[3];
    int count = 0;
    for (int k = 0; k < 3; ++k) {
        // The text of each box is split into addresses by Get_Receiver_Name; count totals all
        // three boxes for the progress text.
        names[k] = Get_Receiver_Name(lists[k]->Text());
        count += int(names[k].size());
    }
    if (count == 0) {
        Message(this, QStringLiteral("没有收件人邮件地址！"), QStringLiteral("No Address"));
        RichText_Name[0]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Mail_Account account = Load_Mail_Account();
    if (!account.Complete()) {
        // An incomplete account opens the editor, is saved if accepted, and is checked again
        // before any mail goes.
        if (!Edit_Account || !Edit_Account(this, account))
            return false;
        Save_Mail_Account(account);
        if (!account.Complete()) {
            Message(
                this, QStringLiteral("邮件帐户没有填写完整：需要发信服务器和发件人地址。"), QStringLiteral("邮件帐户"));
            return false;
        }
    }
    QString password;
    // A password is looked up or asked for only when the account has a user name; with none, an
    // empty password is passed on.
    if (!account.User.isEmpty()) {
        password = Mail_Password::Remembered(account);
        if (password.isEmpty()) {
            bool remember = false;
            if (!Ask_Password || !Ask_Password(this, account, password, remember))
                return false;
            // A warning appears only when keeping the password failed although the learner asked
            // to remember it.
            if (!Mail_Password::Keep(account, password, remember) && remember)
                Message(this, QStringLiteral("密码无法保存到桌面的密钥环，只在本次运行中保留。"),
                    QStringLiteral("邮件密码"));
        }
    }

    // Send is disabled and closing is refused until the loop below ends.
    sending = true;
    Option_Click[4]->setEnabled(false);
    Mail_Message message;
    message.Subject = Single_Line(RichText_Name[3]->Text());
    message.Text = RichText_Name[4]->Text();
    message.Attachment = RichText_Name[2]->Text().trimmed();
    QStringList failures;
    bool login_refused = false;
    int done = 0;
    for (int k = 0; k < 3; ++k) {
        QStringList kept;
        for (const QString &name : std::as_const(names[k])) {
            ++done;
            Label_Status->setText(QStringLiteral("正在发送 %1/%2：%3").arg(done).arg(count).arg(name));
            // Every recipient, including Cc and Bcc ones, gets a message of their own, with only
            // that address in To.
            message.To = name;
            Mail_Result r;
            // Once the server has refused the login, the recipients left over are not tried and
            // get this reason instead.
            if (login_refused) {
                r.Reason = QStringLiteral("没有发送（服务器拒绝了登录）");
            } else {
                r = Send_Mail_Message_Waiting(account, password, message);
            }
            if (r.Accepted) {
                Add_To_Address_Book(name);
                continue;
            }
            // A refused login drops the remembered password, so the next Send asks again.
            if (r.Authentication_Failed) {
                login_refused = true;
                Mail_Password::Forget(account);
            }
            failures.append(name + QStringLiteral("：") + r.Reason);
            kept.append(name);
        }
        // What was accepted leaves its box, so trying again sends only what is left.
        lists[k]->Set_Text(kept.join(QLatin1Char(';')));
    }
    sending = false;
    Option_Click[4]->setEnabled(true);
    // Only a run with no failures sets Sent_Flag and closes the window.
    if (failures.isEmpty()) {
        Label_Status->setText(QStringLiteral("已全部发送。"));
        Sent_Flag = true;
        close();
        return true;
    }
    Label_Status->setText(QStringLiteral("%1 封邮件没有发出。").arg(failures.size()));
    QString text = QStringLiteral("下列邮件没有发送成功：\n\n") + failures.join(QLatin1Char('\n'));
    if (login_refused)
        text += QStringLiteral("\n\n服务器拒绝了用户名或密码，下次发送时会重新询问密码。");
    Message(this, text, QStringLiteral("发送邮件"));
    return false;
}

void Mail_Document(const QString &path)
{
    // A QPointer becomes null once its window is deleted, so a window that already closed and
    // deleted itself is skipped.
    static QPointer<Form_SendMail> window;
    if (window) {
        // Any earlier window is closed and deleted before the new one opens, so there is never
        // more than one.
        window->close();
        delete window;
    }
    window = new Form_SendMail;
    // This window deletes itself when closed, unlike the constructor's default.
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    // Box 2 holds the attachment path, which the constructor made read-only and locked.
    window->RichText_Name[2]->Set_Text(path);
    window->RichText_Name[4]->Set_Text(QStringLiteral("自由录入文档已作该邮件的附件。"));
    if (Form_Clavora *main = Main_Window())
        main->showMinimized();
    window->show();
    window->raise();
    window->activateWindow();
    window->RichText_Name[0]->setFocus(Qt::OtherFocusReason);
}
