#pragma once
// The drawing's layers, by name in natural order, each with its colour and a check box that
// shows or hides it in the view at once (in model space and every viewport). Layers that
// are off or frozen in the drawing are unchecked at first; the drawing file is never changed.

#include <QDialog>

class DDVue;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class LayersDialog : public QDialog {
    Q_OBJECT
public:
    LayersDialog(DDVue* view, QWidget* parent = nullptr);

    // The Chinese title, button caption and font.
    void ApplyChineseTexts();

    QListWidget* LayerList = nullptr;
    QPushButton* BtnClose = nullptr;

private:
    void fill();
    void switchLayer(QListWidgetItem* item);

    DDVue* view;
};
