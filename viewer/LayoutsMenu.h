#pragma once
// The drawing view's "Layouts" menu: "Model" and the drawing's layouts in tab order, the
// space shown checked; choosing one shows it in the view. It fills itself anew each time it
// opens, from the drawing the view holds then.

#include <QMenu>

class DDVue;
class QActionGroup;

class LayoutsMenu : public QMenu {
    Q_OBJECT
public:
    LayoutsMenu(DDVue* view, QWidget* parent = nullptr);

    // The entry of model space (object name "PM_Model"), there whether a drawing is or not.
    QAction* modelEntry() const { return model; }

private:
    void fill();

    DDVue* view;
    QAction* model;
    QActionGroup* spaces;
};
