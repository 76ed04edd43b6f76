/*
 * Fills the combo box with sixteen standard colour swatches, at most one custom swatch after them
 * and a last "More Colors..." entry, and keeps `value_` as the colour of the chosen swatch. A
 * selection change goes through `takeSelection`, which emits `colorChanged` only when the value
 * really differs. Activating "More Colors..." asks `chooser_` for a colour and either selects it
 * through `setColorValue` or returns quietly to the previous entry. `resizeEvent` stretches every
 * swatch to the width of the box.
 */
#include "options/ColorComboBox.h"

#include "platform/Colors.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {

// Black, maroon, green, olive, navy, purple, teal, grey, silver, red, lime, yellow, blue,
// fuchsia, aqua and white, red in the lowest byte.
constexpr quint32 kStandardColors[] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};
constexpr int kStandardCount = int(std::size(kStandardColors));
constexpr int kValueRole = Qt::UserRole;
constexpr int kSwatchHeight = 12;
// Room the drop-down arrow and the frame take beside a swatch.
constexpr int kArrowRoom = 30;

// The dialog returns an invalid colour when it is cancelled, and that becomes an empty answer.
std::optional<QColor> askDesktop(const QColor& initial, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace

ColorComboBox::ColorComboBox(QWidget* parent) : QComboBox(parent), chooser_(askDesktop) {
    for (int i = 0; i < kStandardCount; ++i)
        addSwatch(i, kStandardColors[i]);
    addItem(tr("More Colors..."));
    setCurrentIndex(0);
    // These connections come after `setCurrentIndex(0)`, so selecting the first entry during
    // construction emits nothing.
    connect(this, &QComboBox::currentIndexChanged, this, &ColorComboBox::takeSelection);
    connect(this, &QComboBox::activated, this, &ColorComboBox::chooseMoreColors);
}

QIcon ColorComboBox::swatch(quint32 value) const {
    // The width is kept at least 1 pixel, because an icon size of zero width would give an empty
    // pixmap.
    QPixmap picture(std::max(1, iconSize().width()), kSwatchHeight);
    picture.fill(colorFromValue(value));
    // The outline is drawn one pixel inside the right and bottom edges so that all of it stays on
    // the pixmap. The painter is a temporary and finishes before the icon is made from the pixmap.
    QPainter(&picture).drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return QIcon(picture);
}

void ColorComboBox::addSwatch(int index, quint32 value) {
    insertItem(index, swatch(value), QString(), QVariant::fromValue(value));
}

void ColorComboBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    // The swatch width follows the box; for example, a box 150 pixels wide gives 120 x 12
    // swatches, and the width never falls below 12.
    const QSize size(std::max(kSwatchHeight, width() - kArrowRoom), kSwatchHeight);
    if (size != iconSize()) {
        setIconSize(size);
        refreshSwatches();
    }
}

void ColorComboBox::refreshSwatches() {
    for (int i = 0; i < moreColorsIndex(); ++i)
        setItemIcon(i, swatch(itemData(i, kValueRole).value<quint32>()));
}

// The search covers the standard entries and the custom entry, and returns the first match.
int ColorComboBox::indexOfValue(quint32 value) const {
    for (int i = 0; i < moreColorsIndex(); ++i)
        if (itemData(i, kValueRole).value<quint32>() == value)
            return i;
    return -1;
}

// The entry of a colour outside the standard ones, between them and "More Colors...".
int ColorComboBox::customIndex() const {
    return moreColorsIndex() > kStandardCount ? kStandardCount : -1;
}

void ColorComboBox::setColorValue(quint32 value) {
    int index = indexOfValue(value);
    // Only one custom entry exists at a time: the old one is removed before the new one goes in at
    // position 16.
    if (index < 0) {
        if (customIndex() >= 0)
            removeItem(customIndex());
        addSwatch(kStandardCount, value);
        index = kStandardCount;
    }
    setCurrentIndex(index);
    // This is called directly because `setCurrentIndex` signals nothing when the index stays the
    // same; the equality check in `takeSelection` keeps a value from being reported twice.
    takeSelection(index);
}

void ColorComboBox::takeSelection(int index) {
    // An index of -1 (no selection) and the "More Colors..." entry carry no colour value.
    if (index < 0 || index == moreColorsIndex())
        return;
    const quint32 value = itemData(index, kValueRole).value<quint32>();
    if (value == value_)
        return;
    value_ = value;
    emit colorChanged();
}

void ColorComboBox::chooseMoreColors(int index) {
    // `activated` fires for every pick the user makes, but only the "More Colors..." entry opens
    // the chooser.
    if (index != moreColorsIndex())
        return;
    const std::optional<QColor> chosen = chooser_(colorFromValue(value_), this);
    if (chosen) {
        setColorValue(valueFromColor(*chosen));
    } else {
        // When the chooser is cancelled, selection returns to the entry holding the current value
        // without any signal.
        const QSignalBlocker quiet(this);
        setCurrentIndex(indexOfValue(value_));
    }
}
