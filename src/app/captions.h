#pragma once
// The captions of the main window's picture buttons and pop-up menu items. The skin draws
// them into the pictures and the program gives them to the controls as accessible names,
// so what a screen reader says is what the learner sees.
#include <array>
#include <string_view>

namespace Captions {

// Function buttons 0-10 of the upper band (0-5 drop their menus or start free typing,
// 6-10 are the small icon buttons).
inline constexpr std::array<const char *, 11> Function_Buttons = {"英文打字", "中文打字", "自由录入", "打字游戏",
    "速度测试", "其它功能", "功能设置", "系统帮助", "关于妙指键苑", "最小化", "退出系统"};

// Items of the pop-up menus, in menu index order (English, Chinese, games, speed tests,
// other functions, the Wubi submenu).
inline constexpr const char *English_Menu[] = {"键位练习", "单词练习", "文章练习", "听打练习"};
inline constexpr const char *Chinese_Menu[] = {"五笔打字", "拼音练习", "听打练习"};
inline constexpr const char *Game_Menu[] = {"警察抓小偷", "吃苹果", "打地鼠", "青蛙过河"};
inline constexpr const char *Test_Menu[] = {"外部测试", "内部测试"};
// The other functions: the program's own, then (after a divider) the learner tools in the
// order of the right-click menu's "其它功能"; "复习错字" opens its choice of input method.
inline constexpr const char *Other_Menu[] = {"系统设置", "用户记录", "打字教程", "项目主页", "联系我们", "键盘热图",
    "弱键练习", "学习进度", "错词本", "复习错词", "复习错字", "我的材料"};
// Hot keys of the other functions, for their tooltips ("" for none).
inline constexpr const char *Other_Menu_Hot_Keys[]
    = {"Ctrl+T", "Ctrl+R", "Ctrl+F1", "", "", "Ctrl+H", "Ctrl+W", "Ctrl+J", "Ctrl+B", "", "", "Ctrl+L"};
inline constexpr int Other_Tools_First = 5;
inline constexpr int Other_Character_Review = 10;
inline constexpr const char *Wubi_Menu[]
    = {"综合练习", "字根练习", "一级简码", "二级简码", "二字词组", "三字词组", "多字词组", "常用字练习", "识别码练习"};
// Wubi item 1 in the 98 edition.
inline constexpr const char Wubi_98_Roots[] = "码元练习";

inline constexpr std::array<const char *const *, 6> Menus
    = {English_Menu, Chinese_Menu, Game_Menu, Test_Menu, Other_Menu, Wubi_Menu};
inline constexpr std::array<int, 6> Menu_Sizes = {4, 3, 4, 2, 12, 9};

// The buttons of the program's own boxes, as their pictures show them.
struct Box_Button {
    const char *Form;
    const char *Name;
    int Index;
    const char *Caption;
};
inline constexpr Box_Button Box_Buttons[] = {
    {"Form_Yes", "Image_Yes", -1, "确定"},
    {"Form_YesNo", "Image_YesNo", 0, "重练"},
    {"Form_YesNo", "Image_YesNo", 1, "结束"},
    {"Form_YesRetryNo", "Image_YesRetryNo", 0, "继续"},
    {"Form_YesRetryNo", "Image_YesRetryNo", 1, "重练"},
    {"Form_YesRetryNo", "Image_YesRetryNo", 2, "结束"},
    {"Form_Control_Set_Change", "Image_YesNo", 0, "是"},
    {"Form_Control_Set_Change", "Image_YesNo", 1, "否"},
    {"Form_WubiPin", "Image_Yes", -1, "知道了"},
    {"Form_Game_YesNo", "Image_YesNo", 0, "继续"},
    {"Form_Game_YesNo", "Image_YesNo", 1, "结束"},
    {"Form_Game_YesRetryNo", "Image_YesRetryNo", 0, "下一关"},
    {"Form_Game_YesRetryNo", "Image_YesRetryNo", 1, "重玩"},
    {"Form_Game_YesRetryNo", "Image_YesRetryNo", 2, "结束"},
};

// The caption of a box button, or nullptr.
inline const char *Box_Button_Caption(const char *form, const char *name, int index)
{
    for (const Box_Button &b : Box_Buttons)
        if (std::string_view(b.Form) == form && std::string_view(b.Name) == name && b.Index == index)
            return b.Caption;
    return nullptr;
}

} // namespace Captions
