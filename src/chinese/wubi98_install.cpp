/*
 * Installs the Wubi 98 tables into the user's data folder and registers the method with a running
 * fcitx5 through its D-Bus controller. Install_Wubi98 copies each file whole with Copy_Whole.
 * Enable_In_Fcitx5 then asks fcitx5 to refresh, polls until the method is listed and appends it to
 * the current group. Remove_Wubi98 takes the method out of that group and deletes the files. Both
 * group edits go through Set_Group_Items, which reads the learner's default method first and
 * restores it afterwards; Group_Item must be registered with qDBusRegisterMetaType before any
 * group list is read or sent.
 */
#include "chinese/wubi98_install.h"

#include "app/system_parameter.h"
#include "chinese/input_method.h"
#include "chinese/input_method_dbus.h"
#include "settings/keys.h"

#include <algorithm>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QThread>

namespace {
const QString Fcitx5_Service = QStringLiteral("org.fcitx.Fcitx5");
const QString Fcitx5_Path = QStringLiteral("/controller");
const QString Fcitx5_Interface = QStringLiteral("org.fcitx.Fcitx.Controller1");

// One entry of an fcitx5 group, the method id and its keyboard layout; the operators below marshal
// it as a D-Bus structure of two strings.
struct Group_Item {
    QString Id;
    QString Layout;
};
using Group_Items = QList<Group_Item>;

QDBusArgument &operator<<(QDBusArgument &argument, const Group_Item &item)
{
    argument.beginStructure();
    argument << item.Id << item.Layout;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Group_Item &item)
{
    argument.beginStructure();
    argument >> item.Id >> item.Layout;
    argument.endStructure();
    return argument;
}
} // namespace

Q_DECLARE_METATYPE(Group_Item)
Q_DECLARE_METATYPE(Group_Items)

namespace {
// QSaveFile writes to a temporary file and renames it over the target only on commit, so the
// target is either replaced whole or left as it was. Data is copied in 1 MiB blocks; an empty
// block before the end means a read error.
bool Copy_Whole(const QString &from, const QString &to, QString &error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("找不到 %1").arg(from);
        return false;
    }
    QDir().mkpath(QFileInfo(to).absolutePath());
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("不能写入 %1").arg(to);
        return false;
    }
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty() || target.write(block) != block.size()) {
            error = QStringLiteral("写入 %1 时出错（磁盘满了吗？）").arg(to);
            target.cancelWriting();
            return false;
        }
    }
    if (!target.commit()) {
        error = QStringLiteral("写入 %1 时出错（磁盘满了吗？）").arg(to);
        return false;
    }
    return true;
}

// Every controller call goes over the session bus and waits at most Framework_Switch_Timeout_Ms.
QDBusMessage Fcitx5(const QString &method, const QVariantList &arguments = {})
{
    return Call_Framework(Session_Bus_If_Any(), Fcitx5_Service, Fcitx5_Path, Fcitx5_Interface, method, arguments,
        Framework_Switch_Timeout_Ms);
}

// Error replies and calls that got no answer come back as other message types, so both count as
// failure.
bool Ok(const QDBusMessage &reply)
{
    return reply.type() == QDBusMessage::ReplyMessage;
}

QString First_String(const QDBusMessage &reply)
{
    return Ok(reply) && !reply.arguments().isEmpty() ? reply.arguments().first().toString() : QString();
}

// The default method of a group as fcitx5 last wrote it to the user's profile.
QString Saved_Group_Default(const QString &group)
{
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base-directory rules ask.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    QFile profile(config + QStringLiteral("/fcitx5/profile"));
    if (!profile.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString name, default_method;
    bool group_section = false;
    // The match is checked when the next section starts and again at end of file, because Name and
    // DefaultIM can appear in either order within a section.
    const auto found = [&] { return group_section && name == group && !default_method.isEmpty(); };
    QTextStream in(&profile);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // [Groups/0] has one slash and counts as a group section; [Groups/0/Items/0] has three and
        // does not.
        if (line.startsWith(QLatin1Char('['))) {
            if (found())
                return default_method;
            // a group's own section, not one of its items
            group_section = line.startsWith(QLatin1String("[Groups/")) && line.count(QLatin1Char('/')) == 1;
            name.clear();
            default_method.clear();
        } else if (line.startsWith(QLatin1String("Name="))) {
            name = line.mid(5);
        } else if (line.startsWith(QLatin1String("DefaultIM="))) {
            default_method = line.mid(10);
        }
    }
    return found() ? default_method : QString();
}

// The group's default method as the learner has it now: what an opened input context shows
// while KX has the focus (after KX gave back any method of its own), else what fcitx5 saved.
QString User_Group_Default(const QString &group)
{
    Restore_User_Input_Method();
    bool ok = false;
    const int state = First_String(Fcitx5(QStringLiteral("State"))).toInt(&ok);
    // When State parses as a positive number, any state other than 2 is activated only for the
    // read and deactivated after, so fcitx5 is left as it was found. An id starting with keyboard-
    // is not taken; that case, a failed call or state 0 all fall through to the saved profile.
    if (ok && state > 0) {
        if (state != 2)
            Fcitx5(QStringLiteral("Activate"));
        const QString current = First_String(Fcitx5(QStringLiteral("CurrentInputMethod")));
        if (state != 2)
            Fcitx5(QStringLiteral("Deactivate"));
        if (!current.isEmpty() && !current.startsWith(QLatin1String("keyboard-")))
            return current;
    }
    return Saved_Group_Default(group);
}

// fcitx5 makes the second method of a group its default (and saves that to the user's
// profile) whenever the group's list is set anew; the learner's own default goes back after.
bool Set_Group_Items(const QString &group, const QString &layout, const Group_Items &items)
{
    const QString user_default = User_Group_Default(group);
    if (!Ok(Fcitx5(QStringLiteral("SetInputMethodGroupInfo"), {group, layout, QVariant::fromValue(items)})))
        return false;
    // If the learner's default is not in the new list (for example, the method just removed),
    // nothing is restored and fcitx5's own choice stands. State is read before SetCurrentIM so
    // that the activation SetCurrentIM causes can be undone unless the state was already 2. The
    // result is true once the list is set, whether or not the restore worked.
    const bool listed = std::any_of(
        items.begin(), items.end(), [&](const Group_Item &item) { return item.Id == user_default; });
    if (listed) {
        bool ok = false;
        const int state = First_String(Fcitx5(QStringLiteral("State"))).toInt(&ok);
        Fcitx5(QStringLiteral("SetCurrentIM"), {user_default});
        // Making it current opens a focused context; leave it as it was.
        if (ok && state != 2)
            Fcitx5(QStringLiteral("Deactivate"));
    }
    return true;
}

// Asks a running fcitx5 to read its input methods again and puts the 98 method into the
// current group, after the methods already there. Returns a sentence for the learner.
QString Enable_In_Fcitx5()
{
    const QDBusConnection bus = Session_Bus_If_Any();
    if (!bus.isConnected() || !Name_Has_Owner(bus, Fcitx5_Service))
        return QStringLiteral("fcitx5 没有运行：启动 fcitx5 后，在它的设置里把“%1”加入输入法列表。")
            .arg(QString::fromUtf8(Wubi98_Method_Name));
    qDBusRegisterMetaType<Group_Item>();
    qDBusRegisterMetaType<Group_Items>();
    const QString id = QString::fromUtf8(Wubi98_Method_Id);
    const QString manual
        = QStringLiteral("请在 fcitx5 的设置里把“%1”加入输入法列表。").arg(QString::fromUtf8(Wubi98_Method_Name));
    // Refresh loads input methods installed since fcitx5 started.
    if (!Ok(Fcitx5(QStringLiteral("Refresh"))))
        return manual;
    bool known = false;
    // The new method may not be listed at once, so the list is polled up to 25 times, 200 ms
    // apart, which adds at most about 4.8 s of waiting.
    for (int attempt = 0; attempt < 25 && !known; ++attempt) {
        if (attempt > 0)
            QThread::msleep(200);
        const QDBusMessage all = Fcitx5(QStringLiteral("AvailableInputMethods"));
        if (Ok(all) && !all.arguments().isEmpty()) {
            const QDBusArgument list = qvariant_cast<QDBusArgument>(all.arguments().first());
            list.beginArray();
            // Each entry holds six strings and a bool; every field is read so the argument moves
            // on to the next structure.
            while (!list.atEnd()) {
                QString method, name, native_name, icon, label, language;
                bool configurable = false;
                list.beginStructure();
                list >> method >> name >> native_name >> icon >> label >> language >> configurable;
                list.endStructure();
                if (method == id)
                    known = true;
            }
            list.endArray();
        }
    }
    if (!known)
        return manual;
    // Only the current group is changed, and an id already present there leaves the list
    // untouched.
    const QDBusMessage group_reply = Fcitx5(QStringLiteral("CurrentInputMethodGroup"));
    if (!Ok(group_reply) || group_reply.arguments().isEmpty())
        return manual;
    const QString group = group_reply.arguments().first().toString();
    const QDBusMessage info = Fcitx5(QStringLiteral("InputMethodGroupInfo"), {group});
    if (!Ok(info) || info.arguments().size() < 2)
        return manual;
    const QString layout = info.arguments().at(0).toString();
    Group_Items items;
    qvariant_cast<QDBusArgument>(info.arguments().at(1)) >> items;
    for (const Group_Item &item : items)
        if (item.Id == id)
            return QStringLiteral("fcitx5 的输入法列表里已经有“%1”。").arg(QString::fromUtf8(Wubi98_Method_Name));
    // The method is appended last with an empty layout, so the methods already listed keep their
    // order.
    items.append({id, QString()});
    if (!Set_Group_Items(group, layout, items))
        return manual;
    return QStringLiteral("已把“%1”加入 fcitx5 的输入法列表（组“%2”）。")
        .arg(QString::fromUtf8(Wubi98_Method_Name), group);
}
} // namespace

QString User_Data_Home()
{
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

Wubi98_Install_Result Install_Wubi98(const QString &install_folder, const QString &data_home)
{
    Wubi98_Install_Result result;
    // Each source sits under <install_folder>/Chinese/Wubi98/ and goes to the matching subfolder
    // of data_home; for example, kx-wubi98.conf goes to
    // <data_home>/fcitx5/inputmethod/kx-wubi98.conf.
    const QString from = install_folder + QStringLiteral("/Chinese/Wubi98/");
    const struct {
        const char *File;
        const char *Target;
    } copies[] = {
        {"kx-wubi98.main.dict", "fcitx5/table/kx-wubi98.main.dict"},
        {"kx-wubi98.conf", "fcitx5/inputmethod/kx-wubi98.conf"},
        {"kx-wubi98.db", "ibus-table/tables/kx-wubi98.db"},
    };
    // The first failed copy ends the install with one message and Ok false; files copied before it
    // stay, and fcitx5 is not contacted.
    for (const auto &copy : copies) {
        QString error;
        if (!Copy_Whole(
                from + QLatin1String(copy.File), data_home + QLatin1Char('/') + QLatin1String(copy.Target), error)) {
            result.Messages.append(QStringLiteral("五笔 98 版没有装好：%1。").arg(error));
            return result;
        }
    }
    result.Ok = true;
    // On success three messages follow in this order: where the files went, the fcitx5 outcome,
    // and the IBus steps.
    result.Messages.append(QStringLiteral("五笔 98 版输入法已装入 %1（fcitx5 和 IBus 各一份）。")
                               .arg(QDir::toNativeSeparators(data_home)));
    result.Messages.append(Enable_In_Fcitx5());
    result.Messages.append(QStringLiteral("使用 IBus 时：重新启动 IBus（ibus restart），再在 IBus 首选项里添加“%1”。")
                               .arg(QString::fromUtf8(Wubi98_Method_Name)));
    return result;
}

void Remove_Wubi98(const QString &data_home)
{
    const QDBusConnection bus = Session_Bus_If_Any();
    // With no running fcitx5, only the files are removed. With one, Set_Group_Items runs only when
    // the filter actually dropped an entry, so an unchanged group is never set again.
    if (bus.isConnected() && Name_Has_Owner(bus, Fcitx5_Service)) {
        qDBusRegisterMetaType<Group_Item>();
        qDBusRegisterMetaType<Group_Items>();
        const QDBusMessage group_reply = Fcitx5(QStringLiteral("CurrentInputMethodGroup"));
        if (Ok(group_reply) && !group_reply.arguments().isEmpty()) {
            const QString group = group_reply.arguments().first().toString();
            const QDBusMessage info = Fcitx5(QStringLiteral("InputMethodGroupInfo"), {group});
            if (Ok(info) && info.arguments().size() >= 2) {
                Group_Items items, kept;
                qvariant_cast<QDBusArgument>(info.arguments().at(1)) >> items;
                for (const Group_Item &item : items)
                    if (item.Id != QLatin1String(Wubi98_Method_Id))
                        kept.append(item);
                if (kept.size() != items.size())
                    Set_Group_Items(group, info.arguments().at(0).toString(), kept);
            }
        }
    }
    // The files are removed whether or not fcitx5 was reachable, and the results of the removals
    // are not checked.
    for (const char *file :
        {"fcitx5/table/kx-wubi98.main.dict", "fcitx5/inputmethod/kx-wubi98.conf", "ibus-table/tables/kx-wubi98.db"})
        QFile::remove(data_home + QLatin1Char('/') + QLatin1String(file));
}

int Run_Install_Wubi98(QTextStream &out)
{
    // Messages are printed one per line even on failure; the Wubi settings change only when every
    // file was copied, and the exit status follows Ok.
    const Wubi98_Install_Result result = Install_Wubi98(App_Path, User_Data_Home());
    for (const QString &line : result.Messages)
        out << line << '\n';
    if (result.Ok) {
        // The learner asked for the 98 edition: it becomes the Wubi method KX opens.
        Setting_Keys::Wubi_Code_Value.Write(QString::fromUtf8(Wubi98_Method_Id));
        Setting_Keys::Wubi_Code_Name.Write(QString::fromUtf8(Wubi98_Method_Name));
    }
    return result.Ok ? 0 : 1;
}
