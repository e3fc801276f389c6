#pragma once
// The captions of the main window's picture buttons and pop-up menu items. The skin draws
// them into the pictures and the program gives them to the controls as accessible names,
// so what a screen reader says is what the learner sees.
#include <array>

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
inline constexpr const char *Other_Menu[] = {"系统设置", "用户记录", "打字教程", "项目主页", "联系我们"};
inline constexpr const char *Wubi_Menu[]
    = {"综合练习", "字根练习", "一级简码", "二级简码", "二字词组", "三字词组", "多字词组", "常用字练习", "识别码练习"};
// Wubi item 1 in the 98 edition.
inline constexpr const char Wubi_98_Roots[] = "码元练习";

inline constexpr std::array<const char *const *, 6> Menus
    = {English_Menu, Chinese_Menu, Game_Menu, Test_Menu, Other_Menu, Wubi_Menu};
inline constexpr std::array<int, 6> Menu_Sizes = {4, 3, 4, 2, 5, 9};

} // namespace Captions
