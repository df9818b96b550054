// The controls of the windows as they are laid out: placed in twips (1/1440 inch), converted with
// the screen's logical DPI, in the font the windows use.
#pragma once

#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QTableWidget>
#include <QWidget>
#include <string_view>

#include "ui/layout.h"

namespace mirquet {

// Twips to pixels at the logical DPI of the widget's screen.
int TwipsToPixels(const QWidget& widget, int twips);

using layout::Twips;

// Places the widget in its window.
void PlaceInTwips(QWidget& widget, const Twips& place);

// "MS Sans Serif" at 9.6 points, falling back to a font of like widths, else the desktop's
// sans-serif font.
QFont WindowFont(bool bold = false);

// A label of the window at its place, its text wrapped at word boundaries.
QLabel* MakeLabel(QWidget& window, const char* name, const QString& text, const Twips& place);

// A button of the window at its place, which Enter and Space press when it has the focus.
QPushButton* MakeButton(QWidget& window, const char* name, const QString& caption,
                        const Twips& place);

// A one-line field of the window at its place, holding a file's path.
QLineEdit* MakeField(QWidget& window, const char* name, const Twips& place);

// The list of a sync's conflicts at its place: a table of whole rows, one chosen at a time,
// with the columns layout::kConflictColumns, whose cells may hold several lines. Tab leaves it.
QTableWidget* MakeConflictList(QWidget& window, const char* name, const Twips& place);

// Presses the window's cancel button when the key is Esc. True when it did.
bool PressOnEscape(const QKeyEvent& event, QPushButton& cancelButton);

// The program's icon, from the pictures compiled into the program.
QIcon ProgramIcon();

// Gives the window its name, title, font, icon and size and makes its controls from the layout, the
// buttons, fields and lists in tab order in the layout's order, the buttons above the labels.
void BuildWindow(QWidget& window, const layout::Window& layout);

// UTF-8 text, such as the layout's, as Qt holds it.
inline QString Utf8Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

// The window's control of the name.
template <typename Widget>
Widget& ControlOf(QWidget& window, std::string_view name) {
    return *window.findChild<Widget*>(Utf8Text(name), Qt::FindDirectChildrenOnly);
}

}  // namespace mirquet
