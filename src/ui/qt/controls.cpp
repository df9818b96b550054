#include "ui/qt/controls.h"

#include <QHeaderView>
#include <cmath>

// The resource is compiled into the static library, whose initialiser no linker keeps unless
// something names it; a function outside any namespace names it.
static void InitialiseProgramResources() {
    Q_INIT_RESOURCE(mirquet);
}

namespace mirquet {

QIcon ProgramIcon() {
    InitialiseProgramResources();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/mirquet-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

int TwipsToPixels(const QWidget& widget, int twips) {
    return static_cast<int>(std::lround(twips * widget.logicalDpiX() / 1440.0));
}

void PlaceInTwips(QWidget& widget, const Twips& place) {
    const QWidget& window = *widget.window();
    widget.setGeometry(TwipsToPixels(window, place.left), TwipsToPixels(window, place.top),
                       TwipsToPixels(window, place.width), TwipsToPixels(window, place.height));
}

QFont WindowFont(bool bold) {
    QFont font;
    // Where MS Sans Serif is missing, a sans-serif font of like widths keeps the texts within
    // their labels; the desktop's own sans-serif font comes last.
    QStringList families;
    for (const std::string_view family : layout::kFontFamilies) {
        families << Utf8Text(family);
    }
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(layout::kFontPoints);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(QWidget& window, const char* name, const QString& text, const Twips& place) {
    auto* label = new QLabel(text, &window);  // owned by the window
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceInTwips(*label, place);
    return label;
}

QPushButton* MakeButton(QWidget& window, const char* name, const QString& caption,
                        const Twips& place) {
    auto* button = new QPushButton(caption, &window);  // owned by the window
    button->setObjectName(QLatin1String(name));
    // As in a dialog box: Enter presses the focused button, and no button when the focus is
    // elsewhere.
    button->setAutoDefault(true);
    button->setDefault(false);
    PlaceInTwips(*button, place);
    return button;
}

QLineEdit* MakeField(QWidget& window, const char* name, const Twips& place) {
    auto* field = new QLineEdit(&window);  // owned by the window
    field->setObjectName(QLatin1String(name));
    PlaceInTwips(*field, place);
    return field;
}

QTableWidget* MakeConflictList(QWidget& window, const char* name, const Twips& place) {
    auto* list = new QTableWidget(&window);  // owned by the window
    list->setObjectName(QLatin1String(name));
    QStringList headers;
    for (const std::string_view column : layout::kConflictColumns) {
        headers << Utf8Text(column);
    }
    list->setColumnCount(static_cast<int>(headers.size()));
    list->setHorizontalHeaderLabels(headers);
    list->verticalHeader()->hide();
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setTabKeyNavigation(false);
    list->setWordWrap(false);
    list->setTextElideMode(Qt::ElideRight);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The section and the choice at widths of their own; the two versions share the rest.
    QHeaderView& header = *list->horizontalHeader();
    header.setHighlightSections(false);
    header.setSectionResizeMode(QHeaderView::Stretch);
    const int last = list->columnCount() - 1;
    for (const auto& [column, twips] :
         {std::pair{0, layout::kSectionColumnTwips}, std::pair{last, layout::kKeepColumnTwips}}) {
        header.setSectionResizeMode(column, QHeaderView::Fixed);
        header.resizeSection(column, TwipsToPixels(window, twips));
    }
    PlaceInTwips(*list, place);
    return list;
}

bool PressOnEscape(const QKeyEvent& event, QPushButton& cancelButton) {
    if (event.key() != Qt::Key_Escape || event.modifiers() != Qt::NoModifier) {
        return false;
    }
    cancelButton.click();
    return true;
}

void BuildWindow(QWidget& window, const layout::Window& layout) {
    window.setObjectName(Utf8Text(layout.name));
    window.setWindowTitle(Utf8Text(layout.title));
    window.setFont(WindowFont());
    window.setWindowIcon(ProgramIcon());
    window.resize(TwipsToPixels(window, layout.width), TwipsToPixels(window, layout.height));
    QWidget* previous = nullptr;
    for (const layout::Control& control : layout.controls) {
        const std::string name(control.name);
        QWidget* focusable = nullptr;
        switch (control.kind) {
            case layout::Kind::Label: {
                QLabel* label =
                    MakeLabel(window, name.c_str(), Utf8Text(control.text), control.place);
                if (control.bold) {
                    label->setFont(WindowFont(true));
                }
                break;
            }
            case layout::Kind::Button:
                focusable = MakeButton(window, name.c_str(), Utf8Text(control.text), control.place);
                break;
            case layout::Kind::Field:
                focusable = MakeField(window, name.c_str(), control.place);
                break;
            case layout::Kind::ConflictList:
                focusable = MakeConflictList(window, name.c_str(), control.place);
                break;
        }
        if (focusable == nullptr) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, focusable);
        }
        previous = focusable;
    }
    // The buttons lie above the labels, which the twips let overlap a button's edge by a pixel.
    for (QPushButton* button : window.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        button->raise();
    }
}

}  // namespace mirquet
