/*
 * Gives the learner's windows one look. Style_Learner_Window sets the shared style sheet, the
 * title, and a vertical layout holding a title band and a hint label. Learner_Button makes buttons
 * whose properties the style sheet matches. Callers add their own rows to that layout and fill the
 * returned hint.
 */
#include "notebook/learner_style.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Rules are picked by object name (Title_Band, Title_Hint, set below) and by the buttons' dynamic
// properties primary and has_menu; a widget without that name or property gets the plain rule for
// its type.
const char *const Window_Style
    = "QDialog { background: #eaf4f7; }"
      "QLabel { color: #2b3a42; font-size: 10.5pt; }"
      "QLabel#Title_Band { background: #26a69a; color: white; font-size: 15pt; font-weight: bold;"
      " padding: 10px 18px; }"
      "QLabel#Title_Hint { color: #4b5d66; padding: 6px 18px 2px 18px; }"
      "QTabWidget::pane { border: 1px solid #b9d3dc; background: white; border-radius: 4px; }"
      "QTabBar::tab { background: #d7e9ef; color: #2b3a42; padding: 6px 18px; margin-right: 2px;"
      " border-top-left-radius: 4px; border-top-right-radius: 4px; font-size: 10.5pt; }"
      "QTabBar::tab:selected { background: white; color: #167c72; font-weight: bold; }"
      "QTableWidget, QListWidget { background: white; border: 1px solid #b9d3dc; gridline-color: #e3eef2;"
      " color: #2b3a42; font-size: 10.5pt; selection-background-color: #26a69a; selection-color: white; }"
      "QHeaderView::section { background: #f1f8fa; color: #4b5d66; border: none;"
      " border-bottom: 1px solid #b9d3dc; padding: 4px 6px; font-size: 10pt; }"
      "QPushButton { background: white; color: #167c72; border: 1px solid #26a69a; border-radius: 4px;"
      " padding: 6px 16px; font-size: 10.5pt; min-width: 64px; }"
      "QPushButton:hover { background: #e0f2f0; }"
      "QPushButton:disabled { color: #9aa8b0; border-color: #c8d6dc; }"
      "QPushButton[primary=\"true\"] { background: #26a69a; color: white; }"
      "QPushButton[primary=\"true\"]:hover { background: #2bb5a8; }"
      "QPushButton[primary=\"true\"]:disabled { background: #b5d9d5; }"
      "QPushButton[has_menu=\"true\"] { padding-right: 30px; }"
      "QPushButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: right center; right: 10px;"
      " width: 9px; height: 9px; }"
      "QMenu { background: white; border: 1px solid #b9d3dc; padding: 4px; font-size: 10.5pt; }"
      "QMenu::item { padding: 6px 26px 6px 18px; color: #2b3a42; border-radius: 4px; }"
      "QMenu::item:selected { background: #26a69a; color: white; }"
      "QLineEdit, QComboBox { background: white; border: 1px solid #b9d3dc; border-radius: 3px; padding: 3px 6px;"
      " font-size: 10.5pt; color: #2b3a42; }"
      "QCheckBox { color: #2b3a42; font-size: 10.5pt; }";
} // namespace

QLabel *Style_Learner_Window(QDialog *window, const QString &title)
{
    window->setStyleSheet(QString::fromLatin1(Window_Style));
    window->setWindowTitle(title);
    auto *layout = new QVBoxLayout(window);
    // No side margins, so the title band runs the full width; content added later sets its own
    // side margins.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(6);
    auto *band = new QLabel(title, window);
    band->setObjectName(QStringLiteral("Title_Band"));
    layout->addWidget(band);
    auto *hint = new QLabel(window);
    // Word wrap lets a long hint take several lines instead of widening the window.
    hint->setObjectName(QStringLiteral("Title_Hint"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    return hint;
}

QPushButton *Learner_Button(QWidget *parent, const QString &caption, bool primary)
{
    auto *button = new QPushButton(caption, parent);
    // Read by the style sheet's primary rules; it is set here at creation, before the button is
    // first shown.
    button->setProperty("primary", primary);
    button->setCursor(Qt::PointingHandCursor);
    // Off, so a focused button does not become the dialog's default button for the Enter key.
    button->setAutoDefault(false);
    return button;
}
