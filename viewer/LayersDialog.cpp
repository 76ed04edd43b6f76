#include "viewer/LayersDialog.h"

#include "platform/InterfaceTexts.h"
#include "platform/NaturalOrder.h"
#include "viewer/DDVue.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

const TextRow kChineseTexts[] = {
    {"FrmLayers", TextProperty::Font, nullptr},
    {"FrmLayers", TextProperty::Caption, "图层"},
    {"BtnClose", TextProperty::Caption, "关闭(&C)"},
};

// A square of the layer's colour with a grey edge, which shows on light and dark lists.
QIcon colourSwatch(const QColor& color) {
    QPixmap swatch(12, 12);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 11, 11);
    return QIcon(swatch);
}

} // namespace

LayersDialog::LayersDialog(DDVue* shownIn, QWidget* parent) : QDialog(parent), view(shownIn) {
    setObjectName(QStringLiteral("FrmLayers"));
    setWindowTitle(QStringLiteral("Layers"));
    LayerList = new QListWidget(this);
    LayerList->setObjectName(QStringLiteral("LayerList"));
    BtnClose = new QPushButton(QStringLiteral("&Close"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(BtnClose, QDialogButtonBox::RejectRole);
    auto* column = new QVBoxLayout(this);
    column->addWidget(LayerList);
    column->addWidget(buttons);
    resize(260, 340);
    fill();
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(LayerList, &QListWidget::itemChanged, this, &LayersDialog::switchLayer);
}

void LayersDialog::ApplyChineseTexts() {
    ApplyTextRows(this, kChineseTexts);
}

void LayersDialog::fill() {
    const auto layers = view->layers();
    std::vector<int> order(layers.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return naturalCompare(layers[std::size_t(a)].name, layers[std::size_t(b)].name) < 0;
    });
    for (const int index : order) {
        const DDVue::LayerEntry& layer = layers[std::size_t(index)];
        auto* item = new QListWidgetItem(colourSwatch(layer.color), layer.name, LayerList);
        item->setData(Qt::UserRole, index);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(layer.shown ? Qt::Checked : Qt::Unchecked);
    }
}

void LayersDialog::switchLayer(QListWidgetItem* item) {
    view->setLayerShown(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
}
