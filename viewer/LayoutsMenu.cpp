#include "viewer/LayoutsMenu.h"

#include "viewer/DDVue.h"

#include <QActionGroup>

LayoutsMenu::LayoutsMenu(DDVue* shownIn, QWidget* parent)
    : QMenu(QStringLiteral("Layouts"), parent), view(shownIn), spaces(new QActionGroup(this)) {
    model = addAction(QStringLiteral("Model"));
    model->setObjectName(QStringLiteral("PM_Model"));
    model->setCheckable(true);
    model->setData(DDVue::kModelSpace);
    spaces->addAction(model);
    connect(this, &QMenu::aboutToShow, this, &LayoutsMenu::fill);
    connect(spaces, &QActionGroup::triggered, this,
            [this](QAction* chosen) { view->showLayout(chosen->data().toInt()); });
}

void LayoutsMenu::fill() {
    for (QAction* entry : actions())
        if (entry != model) {
            removeAction(entry);
            delete entry;
        }
    const QStringList names = view->layoutNames();
    if (!names.isEmpty())
        addSeparator();
    for (int i = 0; i < names.size(); ++i) {
        // An ampersand in a name is a character, not the mark of an access key.
        QAction* layout = addAction(QString(names[i]).replace(u'&', QStringLiteral("&&")));
        layout->setCheckable(true);
        layout->setData(i);
        spaces->addAction(layout);
    }
    for (QAction* entry : spaces->actions())
        entry->setChecked(entry->data().toInt() == view->shownLayout());
}
